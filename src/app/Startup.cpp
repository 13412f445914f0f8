// Start-up and shut-down of the main window: FormCreate does all start-up
// work in a fixed order, FormDestroy is the whole shut-down.
#include <string>

#include "app/MainForm.h"
#include "app/ProgramWindows.h"
#include "app/ShellState.h"
#include "app/SplashPause.h"
#include "app/StartupTime.h"
#include "app/ui/ImageFile.h"
#include "engine/FileErrorText.h"
#include "engine/Global.h"
#include "engine/LanguageFile.h"
#include "engine/SmileyGuard.h"
#include "engine/TextFile.h"
#include "input/InputState.h"
#include "input/KeyPathLock.h"
#include "input/KeyboardHook.h"
#include "input/LanguageMode.h"
#include "input/output/ClusterApps.h"
#include "input/output/CompletingFields.h"
#include "settings/Settings.h"

namespace tivolen {

HANDLE OwnProcessHandle = nullptr;
MainForm* Form1 = nullptr;

void MainForm::FormCreate() {
  // An error in any step ends start-up there; the program runs with what
  // the steps before it set up.
  DWORD processId = 0;
  GetWindowThreadProcessId(Handle(), &processId);
  OwnProcessHandle = OpenProcess(PROCESS_ALL_ACCESS, FALSE, processId);

  ProgramWindows& windows = TheProgramWindows();
  HelperWindow = windows.CreateSplashWindow();
  HelperForm& splash = *windows.Helper(HelperWindow);

  const std::wstring designText = splash.LabelText();
  splash.SetLabelText(L"Loading...please wait.");
  splash.RepaintNow();  // seen while loading, and behind the settings' messages

  EmittedLength = 0;
  SetDefaultSettings();
  StartSpelling();  // its model loads while the rest starts
  LoadSettings();
  const Text languageFile = AnsiToText(LanguageFileToLoad());
  NamingFileInErrors(languageFile, [&] { LoadLanguageFile(languageFile); });
  NamingFileInErrors(u"smileys.txt", [] { LoadSmileys(); });
  // A missing or damaged list means the built-in one.
  LoadClusterApps(ClusterAppsFileName);
  LoadCompletingFields(CompletingFieldsFileName);
  ApplyStartMode();

  // The hooks go in last, when everything else of start-up is done, or has
  // failed with its error (a missing picture still leaves a program that
  // types).
  const auto installHooks = [] {
    InstallHook();
    MarkHookInstalled();
    WriteStartupReport();
  };
  try {
    LoadSettingsGUI();
    img->SetIcon(ui::LoadIconFile(L"si", img->IconSize()));
    splash.SetPictureBitmap(ui::LoadBitmapFile(L"mx"));
    splash.RepaintNow();  // the message loop does not run yet

    PauseServingSentMessages(500);
    windows.HideHelper(HelperWindow);
    splash.SetLabelText(designText);
    splash.DestroyPicture();
    splash.FitHeightToLabel();
    windows.PrepareHelperWindow();
    xKey->SetText(std::to_wstring(SettingsRecord.ShifterKey));
    // No trimming here: it would page out the hook's code and engine table
    // right before the user's first key (see docs/benchmarks.md).
  } catch (...) {
    installHooks();
    throw;
  }
  installHooks();
}

void MainForm::FormDestroy() {
  // The hooks go first: no key may wait for a program that is saving.
  RemoveHook();
  {
    // The last word teaches before what was learned is written.
    const KeyPathLock lock;
    WordStyles.everyday.Settle();
  }
  StopMemoryWriter();
  SaveSettings();
}

}  // namespace tivolen
