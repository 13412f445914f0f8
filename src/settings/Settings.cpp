#include "settings/Settings.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/Os.h"
#include "settings/BuildSettings.h"
#include "settings/PlainFileName.h"

namespace tivolen {

TSettingsRecord SettingsRecord{};

namespace {

constexpr std::string_view DefaultLanguageFile = "code.txt";
bool settingsFileCreated = false;

// Set when the file exists but could not be read: the record then holds
// defaults, and saving them would destroy the user's settings.
bool KeepUnreadFile = false;

std::vector<std::uint8_t> RecordBytes() {
  std::vector<std::uint8_t> bytes(SettingsFileSize);
  std::memcpy(bytes.data(), &SettingsRecord, SettingsFileSize);
  return bytes;
}

Text FolderOf(const Text& path) { return path.substr(0, path.rfind(u'\\')); }

// A damaged file can hold any length; the field has room for 20 bytes.
void ClampLanguageFileLength() {
  auto& length = SettingsRecord.LanguageFile[0];
  length = static_cast<std::uint8_t>(std::min<std::size_t>(length, MaxLanguageFileLength));
}

Text FirstRunText() {
  return u"Seems like you are running tivolen for the first time, use SCROLL LOCK key to "
         u"activate Sinhala mode.\r\n\r\nIf you are using a laptop that doesn't have a "
         u"seperate SCROLL lock key refer to the Documentation(at " +
         Text(DocumentationSiteAddress) + u") on how to change language shifting key.";
}

}  // namespace

void SetDefaultSettings() {
  KeepUnreadFile = false;  // nothing has been read over a fresh record yet
  SettingsRecord.StartSinhala = 0;
  SettingsRecord.ShowHelper = 1;
  SettingsRecord.LanguageFile[0] = static_cast<std::uint8_t>(DefaultLanguageFile.size());
  std::copy(DefaultLanguageFile.begin(), DefaultLanguageFile.end(),
            SettingsRecord.LanguageFile.begin() + 1);
  SettingsRecord.OutputEngine = 1;
  SettingsRecord.StartMinimized = 1;
  SettingsRecord.ShifterKey = 144;  // Num Lock
  SettingsRecord.SmartSwitch = 0;
}

Text SettingsPath() {
  const Text folder = TheOs().CommonAppDataFolder();
  if (folder.empty()) throw OsError("The common application data folder cannot be found.");
  return folder + u"\\tivolen\\settings.ini";
}

void LoadSettings() {
  Os& os = TheOs();
  settingsFileCreated = false;
  KeepUnreadFile = false;
  const Text path = SettingsPath();

  if (!os.FileExists(path)) {
    os.ShowMessage(FirstRunText(), u"Info");
    // A fresh machine has no folder of ours yet; without it the program
    // could never keep its settings.
    os.CreateFolder(FolderOf(path));
    os.WriteFileReplacing(path, RecordBytes());
    settingsFileCreated = true;
    return;
  }

  std::vector<std::uint8_t> bytes;
  try {
    bytes = os.ReadFileBytes(path, SettingsFileSize);
  } catch (const OsError& error) {
    KeepUnreadFile = true;
    throw OsError(std::string(error.what()) +
                  " The settings file is kept as it is: this run does not save over it.");
  }
  const std::size_t count = std::min(bytes.size(), SettingsFileSize);
  if (count > 0) std::memcpy(&SettingsRecord, bytes.data(), count);
  ClampLanguageFileLength();
  if (count == SettingsFileSize) return;

  // Short file: the bytes that arrived stay over the defaults.
  os.ShowMessage(u"The settings file doesn't match with the type structure, it will be replaced.",
                 u"Error");
  // The damaged file goes only when the new one is complete: a full disk
  // must not leave no file at all.
  os.WriteFileReplacing(path, RecordBytes());
}

bool SettingsFileCreated() { return settingsFileCreated; }

void SaveSettings() {
  if (KeepUnreadFile) return;
  try {
    Os& os = TheOs();
    const Text path = SettingsPath();
    os.CreateFolder(FolderOf(path));
    os.WriteFileReplacing(path, RecordBytes());
  } catch (...) {
    // Saving is best effort by design: the user is never troubled with it.
  }
}

std::string LanguageFileName() {
  const std::size_t length =
      std::min<std::size_t>(SettingsRecord.LanguageFile[0], MaxLanguageFileLength);
  return std::string(SettingsRecord.LanguageFile.begin() + 1,
                     SettingsRecord.LanguageFile.begin() + 1 + length);
}

std::string LanguageFileToLoad() {
  std::string name = LanguageFileName();
  return IsPlainFileName(name) ? name : std::string(DefaultLanguageFile);
}

void SetLanguageFileName(std::string_view ansiName) {
  const std::size_t length = std::min(ansiName.size(), MaxLanguageFileLength);
  SettingsRecord.LanguageFile[0] = static_cast<std::uint8_t>(length);
  std::copy_n(ansiName.begin(), length, SettingsRecord.LanguageFile.begin() + 1);
}

}  // namespace tivolen
