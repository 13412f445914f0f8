// The main window (TForm1): the program's small control panel. From it the
// user turns the hook off and on, hides the program to the notification
// area, picks the language file for the next start, the output route, the
// options and the spelling, captures a new shifter key, and opens help and
// credits. Closing it ends the program.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/CreditsForm.h"
#include "app/EverydayLoader.h"
#include "app/ShifterKeyBox.h"
#include "app/ui/Button.h"
#include "app/ui/CheckBox.h"
#include "app/ui/FileListBox.h"
#include "app/ui/Form.h"
#include "app/ui/GroupBox.h"
#include "app/ui/Label.h"
#include "app/ui/Memo.h"
#include "app/ui/Picture.h"
#include "app/ui/RadioButton.h"
#include "app/ui/TrayIcon.h"
#include "engine/learning/MemoryWriter.h"
#include "engine/learning/WriterMemory.h"
#include "settings/Options.h"
#include "settings/UserLearning.h"

namespace tivolen {

class MainForm : public ui::Form {
 public:
  // The main window of a running copy, by its class and caption (as the
  // uninstaller finds it too); nullptr when there is none.
  static HWND FindRunning();

  // Creates the window, its controls and the tray icon, then runs FormCreate;
  // an error there is shown and ends FormCreate, the window still comes up.
  MainForm();
  // Runs FormDestroy.
  ~MainForm() override;
  // Shows the window for the first time, centred on the screen.
  void ShowFirstTime();

  // Start-up and shut-down (Startup.cpp).
  void FormCreate();
  void FormDestroy();

  void LoadSettingsGUI();
  void btnOpenClick();
  void btnHideClick();
  void btnHelpClick();
  void btnCreditsClick();
  void btnSetClick();
  void fListClick();
  void tryIcoClick();
  void xKeyEnter();
  void xKeyExit();
  void opt1Click();
  void opt2Click();
  void optSinClick();
  void optHlpClick();
  void optMinClick();
  void optSmtClick();
  void optExactClick();
  void optEverydayClick();
  void optLearnClick();
  void optCompleteClick();
  void btnForgetClick();

  std::optional<ui::Picture> img;
  std::optional<ui::Button> btnOpen;
  std::optional<ui::Button> btnHelp;
  std::optional<ui::Button> btnCredits;
  std::optional<ui::Button> btnHide;
  std::optional<ui::GroupBox> GroupBox1;
  std::optional<ui::FileListBox> fList;
  std::optional<ui::Label> Label1;
  std::optional<ui::GroupBox> GroupBox2;
  std::optional<ui::RadioButton> opt1;
  std::optional<ui::RadioButton> opt2;
  std::optional<ui::GroupBox> GroupBox3;
  std::optional<ui::CheckBox> optSin;
  std::optional<ui::CheckBox> optMin;
  std::optional<ui::CheckBox> optHlp;
  std::optional<ui::CheckBox> optSmt;
  std::optional<ui::GroupBox> GroupBox4;
  std::optional<ShifterKeyBox> xKey;
  std::optional<ui::Button> btnSet;
  std::optional<ui::GroupBox> GroupBox5;
  std::optional<ui::RadioButton> optExact;
  std::optional<ui::RadioButton> optEveryday;
  std::optional<ui::CheckBox> optLearn;
  std::optional<ui::CheckBox> optComplete;
  std::optional<ui::Button> btnForget;
  ui::TrayIcon tryIco;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateControls();
  void HideSplashAfterFailedStart();
  // The spelling of options.ini, for the keyboard and the radio buttons;
  // everyday spelling starts loading its model.
  void StartSpelling();
  // The user's choice: kept in options.ini and typed with from the next word.
  void ChooseSpelling(Spelling spelling);
  // The model has loaded, or failed to.
  void EverydayLoaded();
  // Starts loading the model, and the first time what the writer taught.
  void StartEverydayLoad();
  // Once learned.txt is read: its writer starts, and the writer hears what
  // became of the file.
  void StartMemoryWriter();
  // Writes what is still unwritten of the memory and stops its writer.
  void StopMemoryWriter() { memoryWriter_.reset(); }
  // Forgets every pick and word learned, and deletes learned.txt, whether
  // or not it was read this run.
  void ForgetWhatWasTaught();
  // The tray icon's right-click menu at (x, y) on the screen, and its choice.
  void ShowTrayMenu(HWND owner, int x, int y);
  Spelling spelling_ = Spelling::Exact;
  bool completeWords_ = true;  // as options.ini's Complete says
  std::unique_ptr<EverydayLoader> everydayLoader_;
  // What the everyday spelling learned of the writer, shared with the
  // keyboard path, and its files in the writer's folder (none when Windows
  // names no such folder). The files are read on the loading thread, then
  // written only by the memory's writer, on a thread of its own.
  std::shared_ptr<WriterMemory> memory_ = std::make_shared<WriterMemory>();
  std::unique_ptr<UserLearningFiles> learningFiles_;
  std::shared_ptr<LearningFolder::LoadReport> learnedReport_ =
      std::make_shared<LearningFolder::LoadReport>();
  std::unique_ptr<MemoryWriter> memoryWriter_;
  bool forgetOnceLoaded_ = false;
  bool learningLoadStarted_ = false;
  bool learningLoaded_ = false;
  bool destroyed_ = false;
  std::vector<std::unique_ptr<CreditsForm>> credits_;
};

}  // namespace tivolen
