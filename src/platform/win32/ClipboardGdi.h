// Clipboard formats whose data is a GDI object rather than memory: enhanced
// metafiles, metafile pictures, palettes, and the private GDI object formats
// (CF_GDIOBJFIRST..CF_GDIOBJLAST), whose objects the system deletes when the
// clipboard is emptied. To keep such content across a paste, the object is
// read into bytes and made again when it goes back.
#pragma once

#include <optional>

#include "platform/ClipboardContent.h"
#include "platform/win32/WinApi.h"

namespace tivolen::win32 {

// Whether the format's data is a GDI object (or, for a metafile picture,
// memory that holds one).
bool IsGdiFormat(UINT format);

// The object of an open clipboard's format as bytes; none when it is of a
// kind that cannot be made again (a bitmap pattern brush, an extended pen).
std::optional<ClipboardItem> KeepGdiFormat(UINT format, HANDLE data);

// A new object (or metafile picture block) for SetClipboardData, or nullptr.
HANDLE MakeGdiHandle(const ClipboardItem& item);
// Frees what MakeGdiHandle made, when SetClipboardData did not take it.
void FreeGdiHandle(const ClipboardItem& item, HANDLE handle);

}  // namespace tivolen::win32
