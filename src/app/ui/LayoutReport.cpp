/*
 * Walks the form's controls and writes each one's client size beside the need it measures for that
 * width, skipping controls without a window or without any need.
 */
#include "app/ui/LayoutReport.h"

#include <windows.h>

#include <fstream>
#include <string>

#include "app/ui/Control.h"
#include "app/ui/Form.h"
#include "app/ui/WideText.h"

namespace tivolen::ui {

void WriteLayoutReport(const Form& form) {
  wchar_t path[MAX_PATH];
  const DWORD n = GetEnvironmentVariableW(L"TIVOLEN_LAYOUT_REPORT", path, MAX_PATH);
  // Zero means unset or empty; MAX_PATH or more means the path did not fit the buffer, so no
  // report is written then either.
  if (!n || n >= MAX_PATH) return;
  std::ofstream out(path, std::ios::trunc | std::ios::binary);
  for (const Control* c : form.Controls()) {
    if (!c->Handle()) continue;
    RECT client{};
    GetClientRect(c->Handle(), &client);
    const SIZE need = c->TextNeed(client.right);
    if (need.cx <= 0 && need.cy <= 0) continue;
    wchar_t className[64] = {};
    GetClassNameW(c->Handle(), className, 64);
    std::wstring text = c->GetText();
    for (wchar_t& unit : text) {
      if (unit == L'\t' || unit == L'\r' || unit == L'\n') unit = L' ';
    }
    out << WideToUtf8(className) << '\t' << WideToUtf8(text) << '\t' << client.right << '\t'
        << client.bottom << '\t' << need.cx << '\t' << need.cy << '\n';
  }
}

}  // namespace tivolen::ui
