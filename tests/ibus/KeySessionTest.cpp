// The Linux engine's key session with the shipped code.txt and a stand-in
// dictionary: what each run of keys commits to the application, what stays
// as preedit, and which keys reach the application untouched.
#include "ibus/KeySession.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/EngineTestSupport.h"
#include "engine/LanguageFile.h"
#include "engine/Utf8.h"
#include "engine/learning/WriterMemory.h"
#include "input/FakeDecoder.h"

namespace tivolen::ibus {
namespace {

using test::Hex;

struct Case {
  const char* name;
  Spelling spelling;
  bool password;
  // Characters are keys; \b Backspace, \x1b Escape, \n Enter, ^x Ctrl+x.
  std::string keys;
  // What the application gets: the commits, a key the engine forwards after
  // its commit as <key>, a key that passes untouched as [key].
  std::u16string application;
  std::u16string preedit;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class KeySessionTest : public test::EngineTest, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LoadLanguageFile(Utf8ToText(TIVOLEN_SOURCE_DIR "/data/code.txt"));
    decoder->Add(u"mama", {u"මම", u"මාමා", u"මාම"});
    styles.everyday.SetDecoder(decoder);
    styles.everyday.SetMemory(memory);
  }

  // Presses the keys and returns what the application got.
  Text Type(const std::string& keys) {
    Text application;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      Key key;
      char c = keys[i];
      if (c == '^' && i + 1 < keys.size()) {
        key.commandModifier = true;
        c = keys[++i];
      }
      key.character = static_cast<char16_t>(c);
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        key.kind = Key::Kind::Letter;
      } else if (c >= '0' && c <= '9') {
        key.kind = Key::Kind::Digit;
      } else if (c == ' ') {
        key.kind = Key::Kind::Space;
      } else if (c == '\n') {
        key.kind = Key::Kind::Enter;
      } else if (c == '\b') {
        key.kind = Key::Kind::Backspace;
      } else if (c == '\x1b') {
        key.kind = Key::Kind::Escape;
      } else {
        key.kind = Key::Kind::Printable;
      }
      const KeyResult result = session.Press(key);
      application += result.commit;
      const Text name = key.commandModifier ? u"^" + Text(1, key.character)
                        : c == '\n'         ? Text(u"Enter")
                        : c == '\b'         ? Text(u"BS")
                                            : Text(1, key.character);
      if (!result.handled) application += u"[" + name + u"]";
      if (result.forward) application += u"<" + name + u">";
    }
    return application;
  }

  std::shared_ptr<test::FakeDecoder> decoder = std::make_shared<test::FakeDecoder>();
  std::shared_ptr<WriterMemory> memory = std::make_shared<WriterMemory>();
  TypingStyles styles;
  KeySession session{styles};
};

TEST_P(KeySessionTest, CommitsWhatTheKeysType) {
  const Case& c = GetParam();
  styles.spelling = c.spelling;
  session.SetPasswordField(c.password);
  EXPECT_EQ(Hex(Type(c.keys)), Hex(c.application));
  EXPECT_EQ(Hex(session.Preedit()), Hex(c.preedit));
}

const Case cases[] = {
    {"exact_word_stays_preedit", Spelling::Exact, false, "mama", u"", u"මම"},
    {"exact_space_commits_word_and_space", Spelling::Exact, false, "mama ", u"මම ", u""},
    {"punctuation_is_committed_with_the_word", Spelling::Exact, false, "mama,", u"මම,", u""},
    {"backspace_edits_the_word", Spelling::Exact, false, "mamaa\b", u"", u"මම"},
    {"backspace_of_every_letter_leaves_nothing", Spelling::Exact, false, "ma\b\b ", u"[ ]", u""},
    {"escape_commits_the_letters_as_typed", Spelling::Exact, false, "mama\x1b", u"mama", u""},
    {"enter_commits_then_goes_on", Spelling::Exact, false, "mama\n", u"මම<Enter>", u""},
    {"ctrl_key_commits_the_word_then_goes_on", Spelling::Exact, false, "mama^a", u"මම<^a>", u""},
    {"keys_between_words_pass", Spelling::Exact, false, " 1,^a\b\n", u"[ ][1][,][^a][BS][Enter]",
     u""},
    {"digit_ends_an_exact_word", Spelling::Exact, false, "mama2", u"මම2", u""},
    {"everyday_space_commits_the_first_candidate", Spelling::Everyday, false, "mama ", u"මම ", u""},
    {"everyday_digit_picks", Spelling::Everyday, false, "mama2", u"මාමා", u""},
    {"everyday_digit_past_the_list_ends_the_word", Spelling::Everyday, false, "mama9", u"මම9", u""},
    {"password_field_has_no_list_to_pick_from", Spelling::Everyday, true, "mama2", u"මම2", u""},
};

INSTANTIATE_TEST_SUITE_P(Keys, KeySessionTest, ::testing::ValuesIn(cases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(KeySessionTest, EverydayListsCandidatesButNotInAPasswordField) {
  styles.spelling = Spelling::Everyday;
  Type("mama");
  ASSERT_GE(session.List().size(), 3u);
  EXPECT_EQ(Hex(session.List()[1]), Hex(u"මාමා"));
  Type(" ");
  EXPECT_TRUE(session.List().empty());

  session.SetPasswordField(true);
  Type("mama");
  EXPECT_TRUE(session.List().empty());
}

TEST_F(KeySessionTest, PasswordFieldTeachesNothing) {
  styles.spelling = Spelling::Everyday;
  session.SetPasswordField(true);
  Type("mama2 mama ");
  styles.everyday.Settle();
  EXPECT_EQ(memory->Changes(), 0u);

  session.SetPasswordField(false);
  Type("mama2 mama ");
  styles.everyday.Settle();
  EXPECT_NE(memory->Changes(), 0u);
}

}  // namespace
}  // namespace tivolen::ibus
