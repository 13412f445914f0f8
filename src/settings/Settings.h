// The settings record: 27 bytes that live in memory for the whole run and are
// mirrored byte for byte in one file under the common application-data folder.
// The other parts of the program read and write its fields directly.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Text.h"

namespace tivolen {

struct TSettingsRecord {
  std::uint8_t StartSinhala;  // 1: Sinhala mode at start
  std::uint8_t ShowHelper;    // 1: switching Sinhala mode on opens the helper window
  // Short string: [0] is the length in bytes (0..20), [1..20] the name's bytes
  // in the ANSI code page. Bytes behind the length carry no meaning.
  std::array<std::uint8_t, 21> LanguageFile;
  std::uint8_t OutputEngine;    // 1: Unicode key events, 2: clipboard and Ctrl+V
  std::uint8_t StartMinimized;  // 1: start with the windows hidden
  std::uint8_t ShifterKey;      // virtual key that toggles like Scroll Lock
  std::uint8_t SmartSwitch;     // 1: the mode is remembered per window
};

inline constexpr std::size_t SettingsFileSize = 27;
inline constexpr std::size_t MaxLanguageFileLength = 20;

// The file is the record's memory image, so the layout must not have gaps.
static_assert(std::is_standard_layout_v<TSettingsRecord>);
static_assert(std::is_trivially_copyable_v<TSettingsRecord>);
static_assert(sizeof(TSettingsRecord) == SettingsFileSize);
static_assert(offsetof(TSettingsRecord, StartSinhala) == 0);
static_assert(offsetof(TSettingsRecord, ShowHelper) == 1);
static_assert(offsetof(TSettingsRecord, LanguageFile) == 2);
static_assert(offsetof(TSettingsRecord, OutputEngine) == 23);
static_assert(offsetof(TSettingsRecord, StartMinimized) == 24);
static_assert(offsetof(TSettingsRecord, ShifterKey) == 25);
static_assert(offsetof(TSettingsRecord, SmartSwitch) == 26);

// All zero when the process starts.
extern TSettingsRecord SettingsRecord;

// Stores the defaults into every field; of LanguageFile only the length and
// "code.txt" are written, its other 12 bytes stay as they are.
void SetDefaultSettings();

// "<common application-data folder>\tivolen\settings.ini", built anew at each
// call. Throws OsError when the system names no common application-data folder.
Text SettingsPath();

// Reads the file over the record. A missing file is created from the record
// after the first-run "Info" message (its folder too); a file shorter than the
// record keeps the bytes that arrived, shows the "Error" message and is
// replaced in one step (the old file stays until the new one is complete).
// Any other failure (folder or file cannot be created, file cannot be opened
// or read) throws OsError to the caller; when the file exists but could not
// be read, its text says that the file is kept, and SaveSettings leaves the
// file alone for the rest of the run.
void LoadSettings();
// Whether the last LoadSettings created the file: this is the first run.
bool SettingsFileCreated();

// Writes the record to the file, replacing the old one in one step. Never
// reports anything and never throws. Does nothing after LoadSettings failed
// to read an existing file: the record then holds defaults, not the user's
// settings.
void SaveSettings();

// The language file's name as stored: the ANSI bytes that the length counts.
std::string LanguageFileName();
// The name start-up loads: the stored one when it is a plain file name,
// otherwise (a damaged record) "code.txt".
std::string LanguageFileToLoad();
// Stores an ANSI name: the length byte and at most 20 bytes of the name; the
// bytes behind them keep whatever they held.
void SetLanguageFileName(std::string_view ansiName);

}  // namespace tivolen
