/*
 * Lists file names in an owner-drawn list box and draws each row itself: background, icon, name,
 * focus frame. Fill reads the current directory, keeps it in folder_ and adds the sorted names as
 * the box's strings; DrawItem and SelectedPath read them back from the box, so there is no second
 * list to keep in step. The icon is fetched while the first row is painted and then shared by all
 * rows. The row height follows the DPI through Relayout.
 */
#include "app/ui/FileListBox.h"

#include <shellapi.h>

#include <algorithm>

#include "app/FileMask.h"
#include "app/ui/Form.h"
#include "app/ui/WideText.h"

namespace tivolen::ui {
namespace {

constexpr int RowHeight = 16;  // at 96 DPI
constexpr int IconSize = 16;

std::vector<std::wstring> MatchingFiles(const std::wstring& folder, const std::wstring& mask) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileExW((folder + L"\\" + mask).c_str(), FindExInfoBasic, &data,
                                 FindExSearchNameMatch, nullptr, 0);
  // A missing folder and a mask without matches both end here, as an empty list.
  if (find == INVALID_HANDLE_VALUE) return names;
  const DWORD excluded = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  do {
    // The system also matches the mask against short 8.3 names, so that
    // "codebook.txt1" (CODEBO~1.TXT) would come along; check the real name.
    if (!(data.dwFileAttributes & excluded) &&
        MatchesMask(FromWide(data.cFileName), FromWide(mask))) {
      names.emplace_back(data.cFileName);
    }
  } while (FindNextFileW(find, &data));
  FindClose(find);
  // The box has no LBS_SORT style, so this order is the one shown. The comparison ignores case and
  // does not depend on the user's locale.
  std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_LESS_THAN;
  });
  return names;
}

}  // namespace

FileListBox::FileListBox(Form& parent, const Bounds& bounds)
    : Control(parent, L"LISTBOX", L"",
              LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL |
                  WS_TABSTOP | WS_GROUP,
              WS_EX_CLIENTEDGE, bounds) {
  // The row height asked for during creation went to the base class.
  Relayout();
}

FileListBox::~FileListBox() {
  if (fileIcon_) DestroyIcon(fileIcon_);
}

void FileListBox::Fill(const std::wstring& mask) {
  DWORD size = GetCurrentDirectoryW(0, nullptr);
  // The first call counts the terminator and the second does not, so the resize cuts it off: for
  // C:\Work they return 8 and 7.
  std::wstring folder(size, L'\0');
  folder.resize(GetCurrentDirectoryW(size, folder.data()));
  if (!folder.empty() && folder.back() == L'\\') folder.pop_back();  // a drive's root
  // Kept because the names in the box carry no folder: SelectedPath stays right even if the
  // current directory changes later.
  folder_ = folder;
  SendMessageW(Handle(), LB_RESETCONTENT, 0, 0);
  for (const std::wstring& name : MatchingFiles(folder_, mask)) {
    SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
}

std::wstring FileListBox::SelectedPath() const {
  const LRESULT index = SendMessageW(Handle(), LB_GETCURSEL, 0, 0);
  if (index == LB_ERR) return {};
  const LRESULT length = SendMessageW(Handle(), LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  // LB_GETTEXTLEN leaves out the terminator that LB_GETTEXT writes, hence one character more here
  // and the cut afterwards.
  std::wstring name(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(Handle(), LB_GETTEXT, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(name.data()));
  name.resize(static_cast<size_t>(length));
  return folder_ + L"\\" + name;
}

void FileListBox::Command(WORD notification) {
  if (notification == LBN_SETFOCUS) Parent().ControlGotFocus(this);
  if (notification == LBN_SELCHANGE && onClick) onClick();
}

// Asked for at the first paint, not at start-up: the shell's icons take the
// system a long while to set up the first time (a fifth of a second under
// Wine), and start-up should have the keyboard hook in as soon as it can.
HICON FileListBox::FileIcon() {
  // A flag of its own, not a test of fileIcon_, so that a failed lookup is not repeated for every
  // row painted.
  if (!fileIconLooked_) {
    fileIconLooked_ = true;
    SHFILEINFOW info{};
    // With SHGFI_USEFILEATTRIBUTES the shell goes by the extension, and file.txt need not exist.
    // The icon returned is ours to destroy, which the destructor does.
    if (SHGetFileInfoW(L"file.txt", FILE_ATTRIBUTE_NORMAL, &info, sizeof(info),
                       SHGFI_ICON | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES)) {
      fileIcon_ = info.hIcon;
    }
  }
  return fileIcon_;
}

void FileListBox::MeasureItem(MEASUREITEMSTRUCT& item) {
  item.itemHeight = static_cast<UINT>(Scale(RowHeight, Dpi()));
}

void FileListBox::Relayout() {
  // A list box with fixed-height rows asks for their height once, at creation, so a new DPI has to
  // be sent to it: 16 becomes 24 at 144 DPI.
  SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, Scale(RowHeight, Dpi()));
}

bool FileListBox::DrawItem(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  const bool selected = item.itemState & ODS_SELECTED;
  FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  // The item is -1 when an empty list has the focus; then there is just the background and the
  // focus frame to draw.
  if (item.itemID != static_cast<UINT>(-1)) {
    const int icon = Scale(IconSize, Dpi());
    const int top = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - icon) / 2;
    if (HICON fileIcon = FileIcon()) {
      DrawIconEx(dc, item.rcItem.left + Scale(2, Dpi()), top, fileIcon, icon, icon, 0, nullptr,
                 DI_NORMAL);
    }
    const LRESULT length = SendMessageW(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0);
    std::wstring name(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
    SendMessageW(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(name.data()));
    name.resize(static_cast<size_t>(std::max<LRESULT>(length, 0)));
    RECT text = item.rcItem;
    // Of these 6 pixels 2 lie before the icon and 4 after it: at 96 DPI the icon covers 2 to 18
    // and the name starts at 22.
    text.left += icon + Scale(6, Dpi());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    HGDIOBJ old = SelectObject(dc, FontHandle());
    DrawTextW(dc, name.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SelectObject(dc, old);
  }
  // DrawFocusRect inverts pixels, so drawing it twice would erase it; it goes last, over a row
  // filled anew.
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
  return true;
}

}  // namespace tivolen::ui
