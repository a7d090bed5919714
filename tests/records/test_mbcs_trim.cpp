// Trimming of blanks around multibyte text, as border records store their texts.
#include <gtest/gtest.h>

#include "records/mbcs_trim.h"

namespace {

TEST(MbcsTrim, BlanksGoAtBothEndsOnlyAndCharactersStayWhole) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"  图框 1\t", "图框 1"},
      {"\t\r\n\v\f ", ""},
      {"", ""},
      {"A", "A"},
      {" 边 界 ", "边 界"},
      // A lead byte without a trail is a character of its own; the blank after it goes.
      {" 名\x81 ", "名\x81"},
      // Double-byte characters whose trail bytes look like ASCII ('@', '|', '\\').
      {"\x81\x40\x81\x7c ", "\x81\x40\x81\x7c"},
      {" \x95\x5c", "\x95\x5c"},
  };
  for (const Case& c : cases) EXPECT_EQ(TrimMbcsSpace(c.in), CString(c.out)) << c.in;
}

}  // namespace
