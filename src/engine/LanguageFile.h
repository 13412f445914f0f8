// The language file: direct entries, consonants, vowel signs and exclusions.
#pragma once

#include "Global.h"
#include "LanguageTable.h"

namespace tivolen {

// Appends the file's entries and generated combinations to SinhalaTable, then
// runs CheckDuplicates, SortTable and BuildLetterIndex. Throws FileError when
// the file cannot be opened or read, or when it breaks one of the limits (the
// text names the line and the reason); nothing is appended then.
void LoadLanguageFile(const Text& fileName, const LanguageLimits& limits = DefaultLanguageLimits);

// The end of loading, for a table built from source: sets ConsonantSuffix,
// appends the entries, then runs CheckDuplicates, SortTable and
// BuildLetterIndex.
void InstallLanguageTable(const LanguageSource& source, LanguageTable&& table);

}  // namespace tivolen
