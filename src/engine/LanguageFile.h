// The language file: direct entries, consonants, vowel signs and exclusions.
#pragma once

#include "Global.h"

namespace tivolen {

// Appends the file's entries and generated combinations to SinhalaTable, then
// runs CheckDuplicates, SortTable and BuildLetterIndex. Throws FileError when
// the file cannot be opened or read; entries appended before stay.
void LoadLanguageFile(const Text& fileName);

// The UTF-16 text a list of decimal code points stands for.
Text DecodeCodePoints(const Text& text);

}  // namespace tivolen
