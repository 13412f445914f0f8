#include "engine/LanguageFile.h"

#include <utility>

#include "engine/LanguageSource.h"
#include "engine/MappingTable.h"
#include "engine/TextFile.h"

namespace tivolen {

void LoadLanguageFile(const Text& fileName, const LanguageLimits& limits) {
  // Reading and checking the whole file first means a failed read or a
  // refused file appends nothing: start-up sees the error and an unindexed
  // table either way.
  const LanguageSource source = ParseLanguageSource(ReadTextLines(fileName));
  LanguageTable table = BuildLanguageTable(source, limits);
  if (!table.problems.empty()) throw FileError(RefusalText(table));
  InstallLanguageTable(source, std::move(table));
}

void InstallLanguageTable(const LanguageSource& source, LanguageTable&& table) {
  ConsonantSuffix = source.suffix;
  SinhalaTable.reserve(SinhalaTable.size() + table.entries.size());
  for (TSinhalaRec& rec : table.entries) SinhalaTable.push_back(std::move(rec));

  CheckDuplicates();
  SortTable();
  BuildLetterIndex();
}

}  // namespace tivolen
