/*
 * Checks how hatch pattern text becomes named patterns, both through the parser directly and
 * through the catalogue that hatches look names up in. The parser turns one text into a list of
 * patterns or an error with its place; the catalogue adds a file's patterns to its built-in ones.
 * tzHatchPatternCatalogue() hands every test the same object, so a test that loads a file must
 * have it reset afterwards. Refusals are checked twice over: for the message, and for leaving the
 * earlier contents alone.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include "platform/db/hatch_pattern_catalogue.h"

namespace {

TEST(DbHatchPatterns, BuiltInCatalogueHasTheCommonNamesIgnoringCase) {
  TzHatchPatternCatalogue& cat = tzHatchPatternCatalogue();
  EXPECT_EQ(cat.lastError(), "");
  for (const char* name :
       {"SOLID", "ANSI31", "ANSI32", "ANSI33", "ANSI34", "ANSI35", "ANSI36", "ANSI37", "ANSI38",
        "ANGLE", "BOX",    "BRICK",  "CROSS",  "DASH",   "DOTS",   "EARTH",  "GRASS",  "GRAVEL",
        "HEX",   "HONEY",  "LINE",   "NET",    "NET3",   "SQUARE", "STARS",  "TRIANG", "ZIGZAG"}) {
    const TzHatchPattern* p = cat.find(name);
    ASSERT_NE(p, nullptr) << name;
    // SOLID has a line definition here too, though a hatch set to it reports none.
    EXPECT_FALSE(p->lines.empty()) << name;
  }
  const TzHatchPattern* p = cat.find("ansi31");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->name, "ANSI31");
  ASSERT_EQ(p->lines.size(), 1u);
  // Catalogue angles are in degrees, while the hatch entity takes and returns radians.
  EXPECT_DOUBLE_EQ(p->lines[0].angle, 45.0);
  EXPECT_DOUBLE_EQ(p->lines[0].offsetY, 3.175);
  EXPECT_EQ(cat.find("NOSUCHPATTERN"), nullptr);
  EXPECT_EQ(cat.find(nullptr), nullptr);
}

TEST(DbHatchPatterns, ParsesHeadersLinesDashesAndComments) {
  const std::string text =
      "; a comment line\r\n"
      "*Dashy, two families ; trailing comment\r\n"
      "  0, 0,0, .5,2, 1.5,-0.5, 0,-0.5 \r\n"
      "90, 1,-1, 0, +3\r\n"
      "\r\n"
      "*PLAIN\r\n"
      "45,0,0,0,1\r\n";
  std::vector<TzHatchPattern> out;
  std::string error;
  ASSERT_TRUE(tzParseHatchPatterns(text, "t.pat", out, error)) << error;
  ASSERT_EQ(out.size(), 2u);
  // Names are stored in upper case, which is how lookups can ignore case.
  EXPECT_EQ(out[0].name, "DASHY");
  EXPECT_EQ(out[0].description, "two families");
  ASSERT_EQ(out[0].lines.size(), 2u);
  // The numbers run angle, base x, base y, offset x, offset y, then dashes. The first line thus
  // has offset (0.5, 2) and four dashes: a pen-down 1.5, a gap of 0.5, a dot (0) and another gap.
  const TzHatchPatternLine& l = out[0].lines[0];
  EXPECT_DOUBLE_EQ(l.offsetX, 0.5);
  EXPECT_DOUBLE_EQ(l.offsetY, 2.0);
  EXPECT_EQ(l.dashes, (std::vector<double>{1.5, -0.5, 0.0, -0.5}));
  EXPECT_DOUBLE_EQ(out[0].lines[1].baseY, -1.0);
  EXPECT_TRUE(out[0].lines[1].dashes.empty());
  EXPECT_EQ(out[1].description, "");
}

struct BadText {
  const char* text;
  const char* where;  // expected "source:line:" prefix
  const char* what;   // a word of the message
};

TEST(DbHatchPatterns, RefusesMalformedTextsSayingWhereAndWhy) {
  const BadText cases[] = {
      {"0, 0,0, 0,1\n", "bad.pat:1:", "before any"},
      {"*A\n0, 0,0, 0\n", "bad.pat:2:", "expected angle"},
      {"*A\n0, 0,0, 0,x\n", "bad.pat:2:", "'x' is not a number"},
      {"*A\n0, 0,0, 0,1,\n", "bad.pat:2:", "'' is not a number"},
      {"*A\n0, 0,0, 1,0\n", "bad.pat:2:", "delta-y is zero"},
      {"*A\n0, 0,0, 0,1, 0,0\n", "bad.pat:2:", "no length"},
      {"*A\n0, 0,0, 0,1, nan\n", "bad.pat:2:", "not a number"},
      {"*, nameless\n0, 0,0, 0,1\n", "bad.pat:1:", "without a name"},
      {"*A\n0,0,0,0,1\n; x\n*a\n0,0,0,0,1\n", "bad.pat:4:", "defined twice"},
      {"*A\n*B\n0,0,0,0,1\n", "bad.pat:1:", "no line definitions"},
      {"*A, last one empty\n", "bad.pat:1:", "no line definitions"},
      {"; nothing but a comment\n", "bad.pat:", "no pattern"},
  };
  for (const BadText& c : cases) {
    // One placeholder element shows whether a refused parse cleared the list or added to it.
    std::vector<TzHatchPattern> out(1);  // must stay as it was
    std::string error;
    EXPECT_FALSE(tzParseHatchPatterns(c.text, "bad.pat", out, error)) << c.text;
    // Searching backwards from position 0 can only match at the start, so this tests a prefix.
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.text << " -> " << error;
    EXPECT_NE(error.find(c.what), std::string::npos) << c.text << " -> " << error;
    EXPECT_EQ(out.size(), 1u);
  }
}

// Gives tests temporary pattern files, and undoes both the files and what they loaded into the
// shared catalogue.
class DbHatchPatternFiles : public ::testing::Test {
 protected:
  void TearDown() override {
    tzHatchPatternCatalogue().reset();
    for (const std::string& p : m_paths) std::remove(p.c_str());
  }
  std::string write(const char* text) {
    std::string path = ::testing::TempDir() + "tz_pat_" + std::to_string(::getpid()) + "_" +
                       std::to_string(m_paths.size()) + ".pat";
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // path is returned. Binary mode keeps the line ends as written.
    std::ofstream(path, std::ios::binary) << text;
    m_paths.push_back(path);
    return path;
  }
  std::vector<std::string> m_paths;
};

TEST_F(DbHatchPatternFiles, LoadsAFileAddingAndReplacingPatterns) {
  TzHatchPatternCatalogue& cat = tzHatchPatternCatalogue();
  const std::size_t before = cat.names().size();
  std::string path = write("*MYPAT, mine\n30, 0,0, 0,2\n*ansi31, replaced\n0, 0,0, 0,7\n");
  ASSERT_EQ(cat.loadFile(path.c_str()), Acad::eOk) << cat.lastError();
  // Two patterns were loaded but ansi31 took the place of the built-in ANSI31, so the count grows
  // by one.
  EXPECT_EQ(cat.names().size(), before + 1);
  ASSERT_NE(cat.find("mypat"), nullptr);
  EXPECT_DOUBLE_EQ(cat.find("ANSI31")->lines[0].offsetY, 7.0);
  // Resetting drops MYPAT and also brings back the built-in ANSI31 with its spacing of 3.175.
  cat.reset();
  EXPECT_EQ(cat.find("MYPAT"), nullptr);
  EXPECT_DOUBLE_EQ(cat.find("ANSI31")->lines[0].offsetY, 3.175);
}

TEST_F(DbHatchPatternFiles, ABadFileIsRefusedAndTheCatalogueStaysAsItWas) {
  TzHatchPatternCatalogue& cat = tzHatchPatternCatalogue();
  const std::vector<std::string> before = cat.names();
  // The first pattern is good; the second line of the second is not.
  std::string path = write("*GOOD\n0,0,0,0,1\n*BROKEN\n45, 0,0, 0,1\n45, zero, 0, 0, 1\n");
  EXPECT_EQ(cat.loadFile(path.c_str()), Acad::eInvalidInput);
  EXPECT_EQ(cat.lastError(), path + ":5: 'zero' is not a number");
  EXPECT_EQ(cat.names(), before);
  EXPECT_EQ(cat.find("GOOD"), nullptr);

  const std::string missing = ::testing::TempDir() + "tz_no_such_dir/none.pat";
  EXPECT_EQ(cat.loadFile(missing.c_str()), Acad::eFileNotFound);
  EXPECT_NE(cat.lastError().find(missing), std::string::npos);
  EXPECT_EQ(cat.loadFile(nullptr), Acad::eFileNotFound);
  EXPECT_EQ(cat.names(), before);
}

}  // namespace
