#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "template/block_template_reader.h"

namespace {

std::vector<std::string> Pieces(const CStringArray& a) {
  std::vector<std::string> out;
  for (const CString& s : a) out.push_back(s.str());
  return out;
}

struct SplitCase {
  const char* text;
  char sep;
  int result;
  std::vector<std::string> pieces;
};

TEST(SplitString, CutsTrimsAndKeepsEmptyPieces) {
  const SplitCase cases[] = {
      {"20, 30,,15", ',', 1, {"20", "30", "", "15"}},
      {"A, B", ',', 1, {"A", " B"}},  // the last piece is not trimmed again
      {"1,2,", ',', 1, {"1", "2", ""}},
      {",a", ',', 1, {"", "a"}},
      {"   ", ',', 0, {}},
      {"", ',', 0, {}},
      {"a", ',', 1, {"a"}},
      {"  a , b", ',', 1, {"a", " b"}},
      {" \t x \r\n", ',', 1, {"x"}},  // the whole text is trimmed first
      {" a\t,\tb ,\vc\f", ',', 1, {"a", "b", "\vc"}},
      {",", ',', 1, {"", ""}},
      {"a;b,c", ';', 1, {"a", "b,c"}},
      // A double-byte character whose trail byte is the separator is one character.
      {"\x81[x[y", '[', 1, {"\x81[x", "y"}},
      {"\x81]]", ']', 1, {"\x81]", ""}},
      // A lead byte without a valid trail is a byte of its own; the comma after it cuts.
      {"\x81,x", ',', 1, {"\x81", "x"}},
      // The ideographic space is no blank.
      {"\xA1\xA1"
       "a",
       ',',
       1,
       {"\xA1\xA1"
        "a"}},
  };
  CBlockTemplateReader mgr;
  for (const SplitCase& c : cases) {
    CStringArray pieces;
    pieces.Add("stale");
    EXPECT_EQ(mgr.SplitString(c.text, c.sep, pieces), c.result) << c.text;
    EXPECT_EQ(Pieces(pieces), c.pieces) << c.text;
  }
}

TEST(SplitString, LongListIsCutWhole) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += std::to_string(i % 10) + ",";
  CStringArray pieces;
  CBlockTemplateReader mgr;
  ASSERT_EQ(mgr.SplitString(CString(text), ',', pieces), 1);
  ASSERT_EQ(pieces.GetSize(), 100001);
  EXPECT_EQ(pieces[99999], "9");
  EXPECT_EQ(pieces[100000], "");
}

}  // namespace
