// options.ini in the common application-data folder, beside the 27-byte
// settings record (engine/OptionsText.h has the file's text and its keys).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/OptionsText.h"
#include "engine/Text.h"

namespace tivolen {

// "<common application-data folder>\tivolen\options.ini". Throws OsError
// when the system names no common application-data folder.
Text OptionsPath();

// The spelling options.ini names. A missing, unreadable or too large file,
// or a bad value, is exact; nothing is reported.
Spelling LoadSpelling();
// Writes the spelling into options.ini, keeping the file's other lines;
// creates the file (and its folder) when there is none. A file that cannot
// be read whole is left alone. True when the file now names spelling; never
// throws.
bool SaveSpelling(Spelling spelling);

// The Learn option of options.ini; on when the file cannot say.
bool LoadLearning();
// Writes the Learn option as SaveSpelling writes the spelling.
bool SaveLearning(bool on);

// The Complete option of options.ini; on when the file cannot say.
bool LoadCompletion();
// Writes the Complete option as SaveSpelling writes the spelling.
bool SaveCompletion(bool on);

}  // namespace tivolen
