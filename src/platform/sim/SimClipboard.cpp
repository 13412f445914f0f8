// The clipboard of the simulated desktop: its owners, readers and clipboard
// managers, delayed rendering and the formats that keep content out of
// history.
#include "platform/sim/SimDesktop.h"

#include <algorithm>

namespace tivolen::sim {

namespace {

bool IsMarker(std::uint32_t format) {
  return format == SimCfExcludeFromMonitors || format == SimCfCanIncludeInHistory ||
         format == SimCfCanUploadToCloud || format == SimCfClipboardViewerIgnore;
}

std::vector<std::uint8_t> TextBytes(const Text& text) {
  std::vector<std::uint8_t> bytes;
  for (const char16_t unit : text + u'\0') {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return bytes;
}

Text BytesText(const std::vector<std::uint8_t>& bytes) {
  Text text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (unit == u'\0') break;
    text.push_back(unit);
  }
  return text;
}

}  // namespace

bool SimDesktop::ClipboardHeld() const {
  return clipboardHold != ClipboardHold::None || tick < clipboardHeldUntil;
}

void SimDesktop::OpenClipboard() {
  if (thread_ == Thread::Hook) ++clipboardCallsOnHookThread;
  ++clipboardOpens;
  if (!ClipboardHeld()) return;
  if (clipboardHold == ClipboardHold::Once) clipboardHold = ClipboardHold::None;
  throw OsError("Cannot open clipboard: Access denied.");
}

void SimDesktop::ClearClipboard() {
  clipboard.clear();
  clipboardHasText = false;
  clipboardOther.clear();
  clipboardTextPromised = false;
  clipboardPromise.clear();
  clipboardRequest_ = nullptr;
  clipboardSlowOwner.reset();
}

void SimDesktop::AddProgramMarkers() {
  const std::vector<std::uint8_t> zero(4, 0);
  clipboardOther.push_back({SimCfExcludeFromMonitors, zero});
  clipboardOther.push_back({SimCfCanIncludeInHistory, zero});
  clipboardOther.push_back({SimCfCanUploadToCloud, zero});
  clipboardOther.push_back({SimCfClipboardViewerIgnore, zero});
  clipboardOwnedByProgram = true;
}

void SimDesktop::ClipboardChanged() {
  ++clipboardSequence;
  const bool excluded =
      std::any_of(clipboardOther.begin(), clipboardOther.end(),
                  [](const ClipboardItem& item) { return IsMarker(item.format); });
  if (!excluded) clipboardHistory.push_back(ClipboardNow());
  if (clipboardManager) managerReadsDue_.push_back(tick + clipboardManager->delayMs);
}

ClipboardContent SimDesktop::ClipboardNow() const {
  ClipboardContent content;
  if (clipboardHasText) content.push_back({CfUnicodeText, TextBytes(clipboard)});
  content.insert(content.end(), clipboardOther.begin(), clipboardOther.end());
  return content;
}

void SimDesktop::Copy(const ClipboardContent& content, std::optional<SlowClipboardOwner> owner) {
  ClearClipboard();
  clipboardOwnedByProgram = false;
  for (const ClipboardItem& item : content) {
    if (item.format == CfUnicodeText) {
      clipboard = BytesText(item.bytes);
      clipboardHasText = true;
    } else {
      clipboardOther.push_back(item);
    }
  }
  ClipboardChanged();
  clipboardSlowOwner = owner;
}

void SimDesktop::CopyText(const Text& text) { Copy({{CfUnicodeText, TextBytes(text)}}); }

Text SimDesktop::ReadClipboardText() {
  OpenClipboard();
  if (clipboardTextPromised) return RequestPromise(0) ? clipboard : Text();
  if (clipboardSlowOwner && clipboardHasText) {
    tick += clipboardSlowOwner->rendersNever ? RenderTimeoutMs : clipboardSlowOwner->renderMs;
    if (clipboardSlowOwner->rendersNever) return Text();
  }
  return clipboardHasText ? clipboard : Text();
}

void SimDesktop::WriteClipboardText(const Text& text) {
  OpenClipboard();
  ClearClipboard();
  clipboard = text;
  clipboardHasText = true;
  AddProgramMarkers();
  ClipboardChanged();
}

// Each format of a slow owner costs its render time; one that never comes
// costs the system's time-out, and the formats after it are not asked for.
ClipboardContent SimDesktop::ReadClipboard() {
  OpenClipboard();
  ClipboardContent content;
  for (ClipboardItem& item : ClipboardNow()) {
    if (IsMarker(item.format)) continue;
    if (clipboardSlowOwner) {
      if (clipboardSlowOwner->rendersNever) {
        tick += RenderTimeoutMs;
        return content;
      }
      tick += clipboardSlowOwner->renderMs;
    }
    content.push_back(std::move(item));
  }
  clipboardSlowOwner.reset();  // all rendered now
  return content;
}

void SimDesktop::WriteClipboard(const ClipboardContent& content) {
  OpenClipboard();
  ClearClipboard();
  for (const ClipboardItem& item : content) {
    if (item.format == CfUnicodeText) {
      clipboard = BytesText(item.bytes);
      clipboardHasText = true;
    } else if (!IsMarker(item.format)) {
      clipboardOther.push_back(item);
    }
  }
  AddProgramMarkers();
  ClipboardChanged();
}

void SimDesktop::OfferClipboardText(const Text& text, RenderRequest request) {
  OpenClipboard();
  ClearClipboard();
  clipboardTextPromised = true;
  clipboardPromise = text;
  clipboardRequest_ = std::move(request);
  AddProgramMarkers();
  ClipboardChanged();
}

bool SimDesktop::RequestPromise(std::uint32_t process) {
  if (!clipboardTextPromised || !clipboardRequest_) return false;
  // The system asks the program's clipboard window, on the window thread,
  // while the reader holds the clipboard open.
  bool render = false;
  {
    const ProgramCall call(*this, Thread::Window);
    render = clipboardRequest_(process);
  }
  if (!render) return false;
  clipboard = clipboardPromise;
  clipboardHasText = true;
  clipboardTextPromised = false;
  ++clipboardRenders;
  if (clipboardHeldAfterRender != 0) clipboardHeldUntil = tick + clipboardHeldAfterRender;
  return true;
}

void SimDesktop::ManagerReads() {
  ClipboardReader& reader = *clipboardManager;
  const bool marked = std::any_of(clipboardOther.begin(), clipboardOther.end(),
                                  [](const ClipboardItem& item) { return IsMarker(item.format); });
  if ((marked && reader.honoursMarkers) || ClipboardHeld()) return;
  RequestPromise(reader.process);
  reader.texts.push_back(clipboardHasText ? clipboard : Text());
}

}  // namespace tivolen::sim
