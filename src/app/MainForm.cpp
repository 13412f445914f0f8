#include "app/MainForm.h"

#include <shellapi.h>

#include "app/CenteredWindow.h"
#include "app/LanguageFileChoice.h"
#include "app/ProgramWindows.h"
#include "app/Resources.h"
#include "app/ShellState.h"
#include "app/ShifterKeyText.h"
#include "app/SingleInstance.h"
#include "app/TrimWorkingSet.h"
#include "app/ui/Application.h"
#include "app/ui/HandlerError.h"
#include "app/ui/LayoutReport.h"
#include "app/ui/WideText.h"
#include "engine/TextFile.h"
#include "engine/Utf8.h"
#include "input/InputState.h"
#include "input/KeyPathLock.h"
#include "input/KeyboardHook.h"
#include "input/LanguageMode.h"
#include "input/TypingStyles.h"
#include "platform/Os.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"

namespace tivolen {
namespace {

// The typing styles belong to the hook thread, like the rest of the
// keyboard path's state.
void SetSpellingOnHookThread(Spelling spelling) {
  RunOnHookThread([spelling] { SetSpelling(spelling); });
}

constexpr wchar_t ClassName[] = L"TForm1";
constexpr wchar_t Caption[] = L"Tivolen v2.01";
constexpr int ClientWidth = 288;
constexpr int ClientHeight = 439;
constexpr UINT EverydayLoadedMessage = WM_APP + 20;
constexpr wchar_t TurnOn[] = L"Turn On";
constexpr wchar_t TurnOff[] = L"Turn Off";

// The tray shows the program file's name while the program sets no tooltip.
std::wstring ProgramFileTitle() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring name(path);
  if (const size_t slash = name.find_last_of(L"\\/"); slash != std::wstring::npos) {
    name.erase(0, slash + 1);
  }
  if (const size_t dot = name.find_last_of(L'.'); dot != std::wstring::npos) name.erase(dot);
  return name;
}

ui::IconImage ProgramIcon(int size) {
  return ui::IconImage(static_cast<HICON>(LoadImageW(
      GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON, size, size, 0)));
}

}  // namespace

MainForm::MainForm() : Form(ui::FontStyle{L"Tahoma", -11, false}) {
  Form1 = this;
  RegisterClassOnce(ClassName, nullptr, IDI_PROGRAM);
  CreateForm(ClassName, Caption, WS_POPUP | WS_CAPTION | WS_SYSMENU,
             WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, ui::App().Handle());
  AcceptComeForward(Handle());
  everydayLoader_ = std::make_unique<EverydayLoader>(Handle(), EverydayLoadedMessage);
  CenterWithClientSize(Handle(), ClientWidth, ClientHeight, Dpi());
  CreateControls();
  // The design is the smallest layout; larger fonts and DPIs grow it.
  FitControlsToText(ClientWidth, ClientHeight);
  tryIco.onClick = [this] { tryIcoClick(); };
  tryIco.onMenu = [this](HWND owner, int x, int y) {
    ui::RunHandler([&] { ShowTrayMenu(owner, x, y); });
  };
  tryIco.Create(ProgramIcon(GetSystemMetrics(SM_CXSMICON)), ProgramFileTitle());
  ui::RunHandler([this] {
    try {
      FormCreate();
    } catch (...) {
      HideSplashAfterFailedStart();
      throw;
    }
  });
  ui::WriteLayoutReport(*this);
}

HWND MainForm::FindRunning() { return FindWindowW(ClassName, Caption); }

void MainForm::HideSplashAfterFailedStart() {
  // Left on screen it would cover the bottom of the screen, topmost, until
  // the program ends.
  HelperWindowId splash = NoHelperWindow;
  {
    const KeyPathLock lock;
    splash = HelperWindow;
  }
  TheProgramWindows().HideHelper(splash);
}

MainForm::~MainForm() {
  if (!destroyed_) {
    destroyed_ = true;
    ui::RunHandler([this] { FormDestroy(); });
  }
  credits_.clear();
  tryIco.Destroy();
  Destroy();
  Form1 = nullptr;
}

void MainForm::CreateControls() {
  // Created in tab order: the dialog keys walk the controls in creation order.
  using ui::Bounds;
  btnOpen.emplace(*this, TurnOff, Bounds{47, 8, 75, 25});
  btnCredits.emplace(*this, L"Credits", Bounds{173, 8, 50, 25});

  GroupBox1.emplace(*this, L"Language File", Bounds{8, 39, 273, 136});
  fList.emplace(*this, GroupBox1->Inside({11, 19, 254, 86}));
  Label1.emplace(*this,
                 L"Select the language file you want to use, tivolen needs to be restarted "
                 L"inorder to apply this setting",
                 // One pixel below the list's bottom edge, which it would paint over.
                 GroupBox1->Inside({11, 105, 251, 28}));

  GroupBox2.emplace(*this, L"Output Engine", Bounds{8, 178, 130, 79});
  opt1.emplace(*this, L"SendInput API", GroupBox2->Inside({12, 23, 89, 17}), true);
  opt2.emplace(*this, L"Clipboard", GroupBox2->Inside({12, 46, 81, 17}), false);

  GroupBox3.emplace(*this, L"Options", Bounds{144, 178, 137, 132});
  optSin.emplace(*this, L"Start with සිංහල on", GroupBox3->Inside({7, 22, 113, 17}));
  optMin.emplace(*this, L"Start minimized", GroupBox3->Inside({7, 48, 97, 17}));
  optHlp.emplace(*this, L"Helper", GroupBox3->Inside({7, 74, 97, 17}));
  optSmt.emplace(*this, L"Smart language switch", GroupBox3->Inside({7, 100, 126, 17}));

  btnHide.emplace(*this, L"Hide", Bounds{242, 8, 39, 25});
  btnHide->SetFont(ui::FontStyle{L"Tahoma", -11, true});

  GroupBox4.emplace(*this, L"Language shifter key", Bounds{8, 263, 130, 49});
  xKey.emplace(*this, L"0\r\n", GroupBox4->Inside({12, 21, 61, 21}));
  xKey->SetBackground(COLOR_WINDOW);
  btnSet.emplace(*this, L"Set", GroupBox4->Inside({79, 18, 45, 23}));

  GroupBox5.emplace(*this, L"Spelling", Bounds{8, 316, 273, 115});
  optExact.emplace(*this, L"Exact keys (language file)", GroupBox5->Inside({12, 21, 200, 17}),
                   true);
  optEveryday.emplace(*this, L"Everyday (dictionary)", GroupBox5->Inside({12, 44, 200, 17}), false);
  optLearn.emplace(*this, L"Learn from my picks", GroupBox5->Inside({12, 67, 124, 17}));
  btnForget.emplace(*this, L"Forget what I taught\u2026", GroupBox5->Inside({140, 63, 124, 23}));
  optComplete.emplace(*this, L"Complete words", GroupBox5->Inside({12, 90, 124, 17}));

  btnHelp.emplace(*this, L"Help", Bounds{128, 8, 39, 25});
  img.emplace(*this, Bounds{8, 0, 33, 33});

  btnOpen->onClick = [this] { btnOpenClick(); };
  btnCredits->onClick = [this] { btnCreditsClick(); };
  btnHide->onClick = [this] { btnHideClick(); };
  btnHelp->onClick = [this] { btnHelpClick(); };
  btnSet->onClick = [this] { btnSetClick(); };
  fList->onClick = [this] { fListClick(); };
  opt1->onClick = [this] { opt1Click(); };
  opt2->onClick = [this] { opt2Click(); };
  optSin->onClick = [this] { optSinClick(); };
  optMin->onClick = [this] { optMinClick(); };
  optHlp->onClick = [this] { optHlpClick(); };
  optSmt->onClick = [this] { optSmtClick(); };
  optExact->onClick = [this] { optExactClick(); };
  optEveryday->onClick = [this] { optEverydayClick(); };
  optLearn->onClick = [this] { optLearnClick(); };
  btnForget->onClick = [this] { btnForgetClick(); };
  optComplete->onClick = [this] { optCompleteClick(); };
  xKey->onEnter = [this] { xKeyEnter(); };
  xKey->onExit = [this] { xKeyExit(); };

  fList->Fill(L"code*.txt");
}

void MainForm::ShowFirstTime() {
  ShowWindow(Handle(), SW_SHOWNORMAL);
  UpdateWindow(Handle());
}

void MainForm::LoadSettingsGUI() {
  if (SettingsRecord.OutputEngine == 1) opt1->SetChecked(true);
  if (SettingsRecord.OutputEngine == 2) opt2->SetChecked(true);
  // Each box whose state changes runs its click handler, which writes 0 or 1 back.
  optSin->SetChecked(SettingsRecord.StartSinhala != 0);
  optHlp->SetChecked(SettingsRecord.ShowHelper != 0);
  optMin->SetChecked(SettingsRecord.StartMinimized != 0);
  optSmt->SetChecked(SettingsRecord.SmartSwitch != 0);
  (spelling_ == Spelling::Everyday ? optEveryday : optExact)->SetChecked(true);
  optLearn->SetChecked(memory_->Learning());
  optComplete->SetChecked(completeWords_);
}

// The hook thread reads the settings as it types: changes are made under
// the keyboard path's lock.
void MainForm::opt1Click() {
  const KeyPathLock lock;
  SettingsRecord.OutputEngine = 1;
}
void MainForm::opt2Click() {
  const KeyPathLock lock;
  SettingsRecord.OutputEngine = 2;
}
void MainForm::optSinClick() {
  const KeyPathLock lock;
  SettingsRecord.StartSinhala = optSin->Checked() ? 1 : 0;
}
void MainForm::optHlpClick() {
  const KeyPathLock lock;
  SettingsRecord.ShowHelper = optHlp->Checked() ? 1 : 0;
}
void MainForm::optMinClick() {
  const KeyPathLock lock;
  SettingsRecord.StartMinimized = optMin->Checked() ? 1 : 0;
}
void MainForm::optSmtClick() {
  const KeyPathLock lock;
  SettingsRecord.SmartSwitch = optSmt->Checked() ? 1 : 0;
}
void MainForm::optExactClick() { ChooseSpelling(Spelling::Exact); }
void MainForm::optEverydayClick() { ChooseSpelling(Spelling::Everyday); }

void MainForm::StartSpelling() {
  spelling_ = LoadSpelling();
  memory_->SetLearning(LoadLearning());
  completeWords_ = LoadCompletion();
  RunOnHookThread([on = completeWords_] { SetCompleteWords(on); });
  if (const Text folder = UserDataFolder(); !folder.empty())
    learningFiles_ = std::make_unique<UserLearningFiles>(folder);
  SetSpellingOnHookThread(spelling_);
  RunOnHookThread([memory = memory_] { WordStyles.everyday.SetMemory(memory); });
  if (spelling_ == Spelling::Everyday) StartEverydayLoad();
}

void MainForm::ChooseSpelling(Spelling spelling) {
  if (spelling == spelling_) return;  // the radio button showing the file's choice
  spelling_ = spelling;
  SaveSpelling(spelling);  // best effort, as the settings record
  SetSpellingOnHookThread(spelling);
  if (spelling == Spelling::Everyday) StartEverydayLoad();
}

void MainForm::StartEverydayLoad() {
  if (learningLoadStarted_ || !learningFiles_) {
    everydayLoader_->Start();
    return;
  }
  learningLoadStarted_ = true;
  everydayLoader_->Start([files = learningFiles_.get(), memory = memory_, report = learnedReport_] {
    // Read here, told on the window thread once the load is over.
    *report = files->Folder().Load(*memory);
  });
}

void MainForm::StartMemoryWriter() {
  if (!learningLoaded_ || !learningFiles_ || memoryWriter_) return;
  memoryWriter_ = std::make_unique<MemoryWriter>(learningFiles_->Folder(), memory_);
  TellWriterAboutLearnedFile(*learnedReport_);
  if (forgetOnceLoaded_) {
    forgetOnceLoaded_ = false;
    ForgetWhatWasTaught();
  }
}

void MainForm::ShowTrayMenu(HWND owner, int x, int y) {
  enum : UINT { Sinhala = 1, English, Exact, Everyday, Learn, Show, Exit };
  bool sinhala = false;
  {
    const KeyPathLock lock;
    sinhala = SinhalaMode == 1;
  }
  const HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING | (sinhala ? MF_CHECKED : 0u), Sinhala, L"Sinhala");
  AppendMenuW(menu, MF_STRING | (sinhala ? 0u : MF_CHECKED), English, L"English");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING | (spelling_ == Spelling::Exact ? MF_CHECKED : 0u), Exact,
              L"Exact keys");
  AppendMenuW(menu, MF_STRING | (spelling_ == Spelling::Everyday ? MF_CHECKED : 0u), Everyday,
              L"Everyday");
  AppendMenuW(menu, MF_STRING | (memory_->Learning() ? MF_CHECKED : 0u), Learn,
              L"Learn from my picks");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, Show, L"Show Tivolen");
  AppendMenuW(menu, MF_STRING, Exit, L"Exit");
  const UINT choice = static_cast<UINT>(TrackPopupMenu(
      menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, x, y, 0, owner, nullptr));
  DestroyMenu(menu);
  switch (choice) {
    case Sinhala:
    case English: {
      const bool want = choice == Sinhala;
      // The mode is the hook thread's, switched as the toggle key does.
      RunOnHookThread([want] {
        if ((SinhalaMode == 1) != want) ToggleSinhalaMode();
      });
      break;
    }
    case Exact:
    case Everyday:
      // The radio button's handler makes the choice.
      (choice == Everyday ? optEveryday : optExact)->SetChecked(true);
      ChooseSpelling(choice == Everyday ? Spelling::Everyday : Spelling::Exact);
      break;
    case Learn:
      optLearn->SetChecked(!memory_->Learning());
      optLearnClick();
      break;
    case Show:
      tryIcoClick();
      break;
    case Exit:
      PostMessageW(Handle(), WM_CLOSE, 0, 0);
      break;
    default:
      break;
  }
}

void MainForm::optCompleteClick() {
  const bool on = optComplete->Checked();
  if (on == completeWords_) return;
  completeWords_ = on;
  SaveCompletion(on);  // best effort, as the spelling
  RunOnHookThread([on] { SetCompleteWords(on); });
}

void MainForm::optLearnClick() {
  const bool on = optLearn->Checked();
  if (on == memory_->Learning()) return;
  memory_->SetLearning(on);
  SaveLearning(on);  // best effort, as the spelling
}

void MainForm::btnForgetClick() {
  const int answer = MessageBoxW(Handle(),
                                 L"Forget every spelling and word Tivolen learned from your "
                                 L"picks?\n\nYour own words in words.txt stay.",
                                 L"Tivolen", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
  if (answer != IDYES) return;
  {
    // The word just picked teaches nothing either.
    const KeyPathLock lock;
    WordStyles.everyday.TakeBackPick();
  }
  ForgetWhatWasTaught();
}

void MainForm::ForgetWhatWasTaught() {
  const auto couldNotDelete = [] {
    throw ui::UiError("What Tivolen learned could not be deleted from " +
                      TextToUtf8(UserDataFolder()) + ".");
  };
  if (memoryWriter_) {
    // The writer's thread deletes the file; a failure comes back here.
    memoryWriter_->ForgetAll([couldNotDelete](bool deleted) {
      if (!deleted)
        TheOs().PostToWindowThread([couldNotDelete] { ui::RunHandler(couldNotDelete); });
    });
    return;
  }
  memory_->ForgetAll();
  if (learningLoadStarted_) {
    // Being read now: forgotten again, file and all, once it is read.
    forgetOnceLoaded_ = true;
  } else if (learningFiles_ && !learningFiles_->Folder().ForgetAll(*memory_)) {
    // Not read this run (exact keys): the file goes all the same, or the
    // next run in everyday spelling would bring it back.
    couldNotDelete();
  }
}

void MainForm::EverydayLoaded() {
  EverydayLoader::Result result = everydayLoader_->Take();
  learningLoaded_ = learningLoadStarted_;
  StartMemoryWriter();
  if (result.decoder) {
    // The typing styles belong to the hook thread, like the rest of the
    // keyboard path's state.
    RunOnHookThread([decoder = std::move(result.decoder), took = result.milliseconds] {
      SetEverydayDecoder(decoder);
      RunOnWindowThread([took] { EverydayLoader::Report(took, std::string()); });
    });
    return;
  }
  EverydayLoader::Report(result.milliseconds, result.error);
  // A later choice of everyday spelling tries again (the files may be back).
  everydayLoader_ = std::make_unique<EverydayLoader>(Handle(), EverydayLoadedMessage);
  throw ui::UiError("Everyday spelling cannot be used: " + result.error +
                    "\nThe exact keys of the language file type instead.");
}

void MainForm::btnOpenClick() {
  // The caption is the only record of whether the hook is installed.
  if (btnOpen->GetText() == TurnOn) {
    btnOpen->SetText(TurnOff);
    InstallHook();
  } else {
    btnOpen->SetText(TurnOn);
    RemoveHook();
  }
}

void MainForm::btnHideClick() {
  ShowWindow(Handle(), SW_MINIMIZE);
  ShowWindow(Handle(), SW_HIDE);
  // Hidden to the tray: a task-bar button would lead to no window.
  ui::App().HideButton();
  TrimWorkingSet(OwnProcessHandle);
}

void MainForm::tryIcoClick() {
  ui::App().ShowButton();  // the shown window comes with its task-bar button
  ShowWindow(Handle(), SW_SHOW);
  BringWindowToTop(Handle());
  ShowWindow(Handle(), SW_SHOWNORMAL);
  // Above every other window without staying topmost.
  const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
  SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, flags);
  SetWindowPos(Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, flags);
}

void MainForm::xKeyEnter() {
  const KeyPathLock lock;
  CaptureShifterKey = 1;
}
void MainForm::xKeyExit() {
  const KeyPathLock lock;
  CaptureShifterKey = 0;
}

void MainForm::btnSetClick() {
  {
    const KeyPathLock lock;
    SettingsRecord.ShifterKey = ShifterKeyFromText(ui::FromWide(xKey->GetText()));
  }
  SaveSettings();  // a file: not under the lock
}

void MainForm::fListClick() {
  const std::optional<Text> name = LanguageFileNameFromPath(ui::FromWide(fList->SelectedPath()));
  if (!name) return;
  const KeyPathLock lock;
  SetLanguageFileName(TextToAnsi(*name));
}

void MainForm::btnHelpClick() {
  const std::wstring address = ui::ToWide(Text(HelpPageAddress));
  ShellExecuteW(Handle(), L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void MainForm::btnCreditsClick() {
  credits_.push_back(std::make_unique<CreditsForm>());
  credits_.back()->Show();
}

LRESULT MainForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      ui::App().Terminate();
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case EverydayLoadedMessage:
      ui::RunHandler([this] { EverydayLoaded(); });
      return 0;
    case WM_ENDSESSION:
      // Windows is ending the session: shut down as if the window had been closed.
      if (wParam && !destroyed_) {
        destroyed_ = true;
        ui::RunHandler([this] { FormDestroy(); });
      }
      return 0;
    default:
      if (message == ComeForwardMessage()) {
        // A second start: the user wants this window, in front.
        ui::RunHandler([this] { tryIcoClick(); });
        SetForegroundWindow(Handle());
        return 0;
      }
      return Form::HandleMessage(message, wParam, lParam);
  }
}

}  // namespace tivolen
