// The font service: real metrics from an installed CJK-capable font, and the fallback.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cmath>
#include "platform/db/text_metrics.h"

namespace {

struct Metrics {
  double width = 0, ascent = 0, descent = 0;
};

Metrics measure(const char* text, double height = 10, double widthFactor = 1, const TextStyleFont& font = {}) {
  Metrics m;
  EXPECT_TRUE(tzMeasureText(text, font, height, widthFactor, m.width, m.ascent, m.descent)) << text;
  return m;
}

// Runs each check with the installed font and with the fallback forced.
class TextMetricsTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { m_previous = tzForceTextMetricsFallback(GetParam()); }
  void TearDown() override { tzForceTextMetricsFallback(m_previous); }

 private:
  bool m_previous = false;
};

TEST_P(TextMetricsTest, WidthGrowsWithTheString) {
  const Metrics two = measure("ab"), three = measure("abc"), spaced = measure("ab ");
  EXPECT_GT(two.width, 0);
  EXPECT_GT(three.width, two.width);
  EXPECT_GT(spaced.width, two.width);  // a space takes room
}

TEST_P(TextMetricsTest, EverythingDoublesWithTheHeight) {
  for (const char* s : {"Hg", "中文", "A1中"}) {
    SCOPED_TRACE(s);
    const Metrics one = measure(s, 2.5), two = measure(s, 5);
    EXPECT_NEAR(two.width, 2 * one.width, 1e-12 * one.width);
    EXPECT_NEAR(two.ascent, 2 * one.ascent, 1e-12);
    EXPECT_NEAR(two.descent, 2 * one.descent, 1e-12);
  }
}

TEST_P(TextMetricsTest, WidthFactorScalesOnlyTheWidth) {
  const Metrics plain = measure("中文ab", 4, 1), narrow = measure("中文ab", 4, 0.5);
  EXPECT_NEAR(narrow.width, plain.width / 2, 1e-12);
  EXPECT_EQ(narrow.ascent, plain.ascent);
  EXPECT_EQ(narrow.descent, plain.descent);
}

TEST_P(TextMetricsTest, DoubleByteCharactersAreWiderThanSingleByteOnes) {
  // Two ideographs (four bytes) against two Latin letters.
  EXPECT_GT(measure("中文").width, measure("ab").width);
  EXPECT_GT(measure("中").width, measure("W").width);
}

TEST_P(TextMetricsTest, BrokenDoubleByteCharacterStillTakesRoom) {
  // A lead byte with no trail at the end of the string.
  const Metrics whole = measure("ab"), broken = measure("ab\xD6");
  EXPECT_GT(broken.width, whole.width);
}

TEST_P(TextMetricsTest, BadHeightOrWidthFactorIsRefused) {
  const double bad[] = {0, -1, NAN, INFINITY};
  for (double v : bad) {
    double w = 1, a = 1, d = 1;
    EXPECT_FALSE(tzMeasureText("ab", {}, v, 1, w, a, d)) << v;
    EXPECT_EQ(w + a + d, 0);
    w = a = d = 1;
    EXPECT_FALSE(tzMeasureText("ab", {}, 2.5, v, w, a, d)) << v;
    EXPECT_EQ(w + a + d, 0);
  }
}

TEST_P(TextMetricsTest, EmptyStringHasNoWidth) { EXPECT_EQ(measure("").width, 0); }

INSTANTIATE_TEST_SUITE_P(FontAndFallback, TextMetricsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Fallback" : "Font";
                         });

TEST(TextMetricsFallback, DocumentedValues) {
  const bool previous = tzForceTextMetricsFallback(true);
  // One single-byte character at 0.6 height and one double-byte at 1.0, times the width factor.
  const Metrics m = measure("a中", 10, 0.5);
  EXPECT_DOUBLE_EQ(m.width, (6 + 10) * 0.5);
  EXPECT_DOUBLE_EQ(m.ascent, 10);
  EXPECT_DOUBLE_EQ(m.descent, 2);
  EXPECT_EQ(tzTextFontFile({}), "");
  tzForceTextMetricsFallback(previous);
}

TEST(TextMetricsFont, CjkFontIsFoundForShapeFontStyles) {
  // The project's dependency fonts-wqy-microhei: styles with shape fonts measure in it.
  TextStyleFont shx;
  shx.shapeFile = "txt.shx";
  shx.bigFontFile = "hztxt.shx";
  const std::string file = tzTextFontFile(shx);
  ASSERT_NE(file, "") << "no CJK-capable font installed";
  EXPECT_EQ(tzTextFontFile({}), file);
  TextStyleFont missing;
  missing.typeface = "No Such Typeface 9x";
  EXPECT_EQ(tzTextFontFile(missing), file);
}

TEST(TextMetricsFont, CapitalsAreTheTextHeight) {
  // TrueType text is scaled so that its capitals stand as high as the text height; a
  // descender reaches below the baseline.
  const Metrics h = measure("H", 10), g = measure("g", 10);
  EXPECT_NEAR(h.ascent, 10, 0.5);
  EXPECT_NEAR(h.descent, 0, 1e-9);
  EXPECT_GT(g.descent, 1);
}

TEST(TextMetricsFont, InstalledTypefaceOrFontFileIsPreferred) {
  const char* dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (access(dejavu, R_OK) != 0) GTEST_SKIP() << "DejaVu Sans not installed";
  TextStyleFont byName;
  byName.typeface = "DejaVu Sans";
  EXPECT_EQ(tzTextFontFile(byName), dejavu);
  TextStyleFont byFile;
  byFile.shapeFile = "C:\\Windows\\Fonts\\DEJAVUSANS.TTF";  // matched by its file name, any case
  EXPECT_EQ(tzTextFontFile(byFile), dejavu);
  // The measures differ from the CJK font's.
  double w1 = 0, w2 = 0, a = 0, d = 0;
  tzMeasureText("abc", byName, 10, 1, w1, a, d);
  tzMeasureText("abc", {}, 10, 1, w2, a, d);
  EXPECT_NE(w1, w2);
}

}  // namespace
