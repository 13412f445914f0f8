// The program's entry: one copy per session, the application and main
// windows, the start-hidden decision and the message loop.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <functional>
#include <memory>
#include <optional>

#include "app/EnterProgramFolder.h"
#include "app/FirstRunBalloon.h"
#include "app/HookWatchdogTimer.h"
#include "app/MainForm.h"
#include "app/ProgramWindows.h"
#include "app/SingleInstance.h"
#include "app/StartHidden.h"
#include "app/ui/Application.h"
#include "app/ui/WideText.h"
#include "engine/MessageBox.h"
#include "input/KeyPathEnd.h"
#include "input/output/OutputRoutes.h"
#include "platform/win32/HookTiming.h"
#include "platform/win32/Win32Os.h"
#include "settings/Settings.h"

namespace {

std::optional<tivolen::Text> FirstArgument() {
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  std::optional<tivolen::Text> first;
  if (args && count > 1) first = tivolen::ui::FromWide(args[1]);
  if (args) LocalFree(args);
  return first;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  using namespace tivolen;
  // A second start brings the running copy forward instead: what the user
  // started Tivolen for is its window.
  if (!FirstCopyInSession()) return 0;
  EnterProgramFolder();  // before any file is read

  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_STANDARD_CLASSES;
  InitCommonControlsEx(&controls);

  Win32Os os(TheProgramWindows());
  SetOs(&os);
  SetMessageBoxHandler([](const Text& text, const Text& caption) {
    MessageBoxW(nullptr, ui::ToWide(text).c_str(), ui::ToWide(caption).c_str(), MB_OK);
  });
  InstallInjectionOutput();

  ui::App().Initialize(L"tivolen");
  auto mainForm = std::make_unique<MainForm>();  // runs FormCreate
  ui::App().SetMainForm(mainForm.get());
  ui::App().ShowButton();
  mainForm->ShowFirstTime();
  ui::App().SetTitle(L"tivolen");

  if (StartsHidden(FirstArgument(), SettingsRecord.StartMinimized)) {
    ShowWindow(ui::App().Handle(), SW_MINIMIZE);
    ShowWindow(ui::App().Handle(), SW_HIDE);
  }

  StartHookWatchdog();
  ShowFirstRunBalloon(mainForm->tryIco);
  ui::App().Run();
  EndKeyPath([](const std::function<bool()>& busy) { ui::App().ServeWhile(busy, 3000); });
  os.StopHookThread();  // after the work posted to it

  mainForm.reset();  // FormDestroy: save the settings
  WriteHookTimingReport();
  TheProgramWindows().ReleaseAll();
  ui::App().Destroy();
  SetOs(nullptr);
  return 0;
}
