// User text in messages: quoted, escaped and cut at a whole character.
#include "engine/log/Quote.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(QuoteTest, QuotesEscapesAndCutsAtAWholeCharacter) {
  struct Case {
    std::string text;
    std::string quoted;
  };
  const std::string a79(79, 'a');
  const Case cases[] = {
      {"Escape", "\"Escape\""},
      {"", "\"\""},
      {"two\nlines\x7f", "\"two\\x0alines\\x7f\""},
      {"say \"hi\" \\", "\"say \\\"hi\\\" \\\\\""},
      {std::string(80, 'a'), "\"" + std::string(80, 'a') + "\""},
      {std::string(100, 'a'), "\"" + std::string(80, 'a') + "...\" (100 bytes)"},
      // A two-byte character across the limit is left out whole.
      {a79 + "\xC3\xA9" + "b", "\"" + a79 + "...\" (82 bytes)"},
      {"\xE6\x97\xA5" + a79, "\"\xE6\x97\xA5" + std::string(77, 'a') + "...\" (82 bytes)"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::Quote(c.text), c.quoted) << c.text;
  EXPECT_EQ(engine::Printable("a\tb"), "a\\x09b");
  EXPECT_EQ(engine::Printable("abcdef", 3), "abc... (6 bytes)");
}

}  // namespace
