// The portable decisions behind the main window's keyboard use and start-up
// errors: which key numbers the shifter-key box leaves out, and how a file
// error names its file.
#include <gtest/gtest.h>

#include <string>

#include "app/TabMoveKeys.h"
#include "engine/FileErrorText.h"
#include "engine/TextFile.h"

namespace tivolen {
namespace {

TEST(TabMoveKeys, AreTabAndShiftOnly) {
  for (const Text text : {u"9", u"16", u"160", u"161"}) EXPECT_TRUE(IsTabMoveKeyText(text));
  // Escape, Enter, F9, Scroll Lock, Num Lock; numbers that merely start alike.
  for (const Text text : {u"27", u"13", u"120", u"145", u"144", u"90", u"1600", u""}) {
    EXPECT_FALSE(IsTabMoveKeyText(text)) << std::string(text.begin(), text.end());
  }
}

TEST(FileErrorText, NamesTheFileOnce) {
  struct Case {
    std::string error;
    Text file;
    std::string expected;
  };
  const Case cases[] = {
      {"File not found.", u"code.txt", "File not found: code.txt"},
      {"Access denied.", u"smileys.txt", "Access denied: smileys.txt"},
      {"I/O error 5.", u"code.txt", "I/O error 5: code.txt"},
      {"Cannot open file \"C:\\tivolen\\si\". Gone.", u"si",
       "Cannot open file \"C:\\tivolen\\si\". Gone."},
      {"File not found.", u"codeසිංහල.txt", "File not found: codeසිංහල.txt"},
      {"File not found.", u"", "File not found."},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorTextNamingFile(c.error, c.file), c.expected);
}

TEST(FileErrorText, LoadErrorsComeOutNamingTheFile) {
  try {
    NamingFileInErrors(u"code.txt", [] { throw FileError("File not found."); });
    FAIL() << "the error was swallowed";
  } catch (const FileError& e) {
    EXPECT_STREQ(e.what(), "File not found: code.txt");
  }
  EXPECT_NO_THROW(NamingFileInErrors(u"code.txt", [] {}));
}

}  // namespace
}  // namespace tivolen
