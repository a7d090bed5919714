/*
 * Checks how ReadTemplateParams turns a list of key texts into the fields of a CTemplateParam. A
 * text is trimmed, matched by its keyword, stripped of that keyword and of its last character,
 * then split at commas or read as a number. List keywords append to what is there, while the
 * others overwrite fields or set and clear a flag. Most tests are tables of ValueCase run by
 * TemplateValues::Run, which gives each case a new CTemplateParam; texts within one case act on
 * the same object in order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "template/block_template_reader.h"
#include "template/template_param.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"

namespace {

std::vector<std::string> Strings(const CStringArray& a) {
  std::vector<std::string> out;
  for (const CString& s : a) out.push_back(s.str());
  return out;
}
std::vector<double> Doubles(const AcArray<double>& a) { return std::vector<double>(a.begin(), a.end()); }

CStringArray List(const std::vector<std::string>& texts) {
  CStringArray list;
  for (const std::string& t : texts) list.Add(CString(t));
  return list;
}

// The texts go into one call, in this order, so a later text can build on or override an earlier
// one; check then looks at the final state.
struct ValueCase {
  std::vector<std::string> texts;
  std::function<void(const CTemplateParam&)> check;
};

class TemplateValues : public DbTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because addBlock needs the drawing db.
    DbTest::SetUp();
    block = tzt::addBlock(db, "TPL");
  }
  void Run(const std::vector<ValueCase>& cases) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
      // The checks run inside lambdas, so a failure there would not tell which case it belongs to
      // without this trace.
      SCOPED_TRACE("case " + std::to_string(i) + ": " + (cases[i].texts.empty() ? "" : cases[i].texts[0]));
      CTemplateParam p;
      // The result is 1 for all the tables here, including malformed texts: bad input shows in the
      // fields, not in the return value.
      EXPECT_EQ(mgr.ReadTemplateParams(block, List(cases[i].texts), p), 1);
      cases[i].check(p);
    }
  }
  AcDbObjectId block;
  CBlockTemplateReader mgr;
};

TEST_F(TemplateValues, EmptyListLeavesTheDefaults) {
  Run({{{}, [](const CTemplateParam& p) {
          EXPECT_EQ(p.m_fontKind, "TTF");
          EXPECT_EQ(p.m_textStyleName, "BGYHZ");
          EXPECT_EQ(p.m_columnWidths.length(), 0);
          EXPECT_EQ(p.m_columnWidths.growLength(), 8);
          EXPECT_EQ(p.m_hasPosWindow + p.m_hasPosHatch + p.m_hasFontType + p.m_hasLegendParams +
                        p.m_hasFontHeight + p.m_hasLegendStartPoint + p.m_tableType + p.m_legendParam4,
                    0);
          EXPECT_TRUE(p.m_posHatchColor.isByLayer());
          EXPECT_TRUE(p.m_minPoint.isEqualTo(AcGePoint3d::kOrigin));
        }}});
}

// These keywords are matched by exact case and need both "[" and "=", so the last case adds
// nothing. An empty value adds no item, with or without the closing bracket.
TEST_F(TemplateValues, ListKeywords) {
  Run({
      {{"[LIEKUAN=20,30,15]", "[LIEKUAN=5]"},
       [](const CTemplateParam& p) {
         // The second text appends its 5 to the three widths of the first.
         EXPECT_EQ(Doubles(p.m_columnWidths), (std::vector<double>{20, 30, 15, 5}));
       }},
      {{"[LIEKUAN=20,abc]"},
       [](const CTemplateParam& p) {
         // A piece that is no number becomes 0 and keeps its place, so later widths stay with
         // their columns.
         EXPECT_EQ(Doubles(p.m_columnWidths), (std::vector<double>{20, 0}));
       }},
      {{"[LIEKUAN=]", "[LIEKUAN="}, [](const CTemplateParam& p) { EXPECT_EQ(p.m_columnWidths.length(), 0); }},
      // Every occurrence of the keyword is cut out before the last character goes.
      {{"[LIEKUAN=1,2[LIEKUAN=3]"},
       [](const CTemplateParam& p) {
         EXPECT_EQ(Doubles(p.m_columnWidths), (std::vector<double>{1, 23}));
       }},
      {{"[LIEKUAN=1, 2.5e1 ,-3]"},
       [](const CTemplateParam& p) {
         EXPECT_EQ(Doubles(p.m_columnWidths), (std::vector<double>{1, 25, -3}));
       }},
      {{"[LIESHUNXU=B,A,,C]", "[COLUMNALIGN=L, R]"},
       [](const CTemplateParam& p) {
         // The empty piece between the two commas is kept as an item.
         EXPECT_EQ(Strings(p.m_columnOrder), (std::vector<std::string>{"B", "A", "", "C"}));
         // The last piece keeps its leading blank, since the splitter trims only the pieces before
         // it.
         EXPECT_EQ(Strings(p.m_columnAligns), (std::vector<std::string>{"L", " R"}));
       }},
      {{"[liekuan=1]", "LIEKUAN=1]", "[LIEKUAN 1]"},
       [](const CTemplateParam& p) { EXPECT_EQ(p.m_columnWidths.length(), 0); }},
  });
}

// The closing bracket is not looked for; the last character goes whatever it is. "[HANGGAO=7.5"
// therefore leaves "7." and reads as 7. The table type keyword ignores case, and its last
// occurrence wins.
TEST_F(TemplateValues, SingleNumbers) {
  Run({
      {{"[HANGGAO=]"}, [](const CTemplateParam& p) { EXPECT_EQ(p.m_rowHeight, 0.0f); }},
      {{"[HANGGAO=7.5"},
       [](const CTemplateParam& p) { EXPECT_EQ(p.m_rowHeight, 7.0f); }},  // the 5 is the last character
      {{"[HANGGAO=7.5]"}, [](const CTemplateParam& p) { EXPECT_EQ(p.m_rowHeight, 7.5f); }},
      {{"[HANGGAO="}, [](const CTemplateParam& p) { EXPECT_EQ(p.m_rowHeight, 0.0f); }},
      {{"[FONTHEIGHT=3.5]"},
       [](const CTemplateParam& p) {
         EXPECT_EQ(p.m_fontHeight, 3.5f);
         EXPECT_EQ(p.m_hasFontHeight, 1);
       }},
      {{"[FONTHEIGHT=x]"},
       [](const CTemplateParam& p) {
         EXPECT_EQ(p.m_fontHeight, 0.0f);
         // The flag tells that the keyword was present, not that its number could be read.
         EXPECT_EQ(p.m_hasFontHeight, 1);
       }},
      {{"[tabletype=2]"}, [](const CTemplateParam& p) { EXPECT_EQ(p.m_tableType, 2); }},
      {{"[TABLETYPE=-4]"}, [](const CTemplateParam& p) { EXPECT_EQ(p.m_tableType, -4); }},
      {{"[TableTYPE=abc]"}, [](const CTemplateParam& p) { EXPECT_EQ(p.m_tableType, 0); }},
      {{"[TableTYPE=3]", "[TableTYPE=9]"}, [](const CTemplateParam& p) { EXPECT_EQ(p.m_tableType, 9); }},
  });
}

TEST_F(TemplateValues, LegendParameters) {
  Run({
      {{"[TULICANSHU=1.5,2,3,4.9,5,6,7]"},
       [](const CTemplateParam& p) {
         EXPECT_EQ(p.m_hasLegendParams, 1);
         EXPECT_EQ(p.m_legendParam1, 1.5);
         EXPECT_EQ(p.m_legendParam2, 2);
         EXPECT_EQ(p.m_legendParam3, 3);
         EXPECT_EQ(p.m_legendParam4, 4);  // the integer item stops at the point
         // The items fill the six parameters in order; the seventh has no field and is ignored.
         EXPECT_EQ(p.m_legendParam5, 5);
         EXPECT_EQ(p.m_legendParam6, 6);
       }},
      {{"[TULICANSHU=]"},
       [](const CTemplateParam& p) {
         // Even an empty value sets the flag, unlike the hatch and font keywords.
         EXPECT_EQ(p.m_hasLegendParams, 1);
         EXPECT_EQ(p.m_legendParam1, 0);
       }},
      {{"[TULICANSHU=9,8,7,6,5,4]", "[TULICANSHU=1,2]"},
       [](const CTemplateParam& p) {
         // The first text leaves 9,8,7,6,5,4; the second overwrites only the first two, giving
         // 1,2,7,6,5,4.
         EXPECT_EQ(p.m_legendParam1, 1);
         EXPECT_EQ(p.m_legendParam2, 2);
         EXPECT_EQ(p.m_legendParam3, 7);  // missing items keep what was there
         EXPECT_EQ(p.m_legendParam4, 6);
         EXPECT_EQ(p.m_legendParam6, 4);
       }},
  });
}

// A hatch needs three items, pattern, angle and scale; a fourth gives the colour. Colour 0 means
// by block and 1 to 255 are indexes. The 65537 case guards the order of checking and narrowing:
// its low 16 bits are 1, so a value cut to 16 bits first would pass as index 1.
TEST_F(TemplateValues, PositionHatch) {
  Run({
      {{"[PHATCH=ANSI31,45,2,1]", "[PHATCH=ANSI37,45]"},
       [](const CTemplateParam& p) {
         EXPECT_EQ(p.m_hasPosHatch, 0);             // too few items clear the flag ...
         EXPECT_EQ(p.m_posHatchPattern, "ANSI31");  // ... and change nothing else
         EXPECT_EQ(p.m_posHatchColor.colorIndex(), 1);
       }},
      {{"[PHATCH=ANSI31,45,2]"},
       [](const CTemplateParam& p) {
         EXPECT_EQ(p.m_hasPosHatch, 1);
         EXPECT_EQ(p.m_posHatchPattern, "ANSI31");
         // Angle and scale are kept as text, not converted to numbers.
         EXPECT_EQ(p.m_posHatchAngle, "45");
         EXPECT_EQ(p.m_posHatchScale, "2");
         EXPECT_TRUE(p.m_posHatchColor.isByLayer());
       }},
      {{"[PHATCH=SOLID, 0 , 1 ,3,9]"},
       [](const CTemplateParam& p) {
         // The blanks around 0 and 1 are trimmed because neither is the last piece; the fifth item
         // is ignored.
         EXPECT_EQ(p.m_posHatchAngle, "0");
         EXPECT_EQ(p.m_posHatchScale, "1");
         EXPECT_EQ(p.m_posHatchColor.colorIndex(), 3);
       }},
      // Numbers that are no colour index leave the colour as it was.
      {{"[PHATCH=A,0,1,5]", "[PHATCH=A,0,1,-1]", "[PHATCH=A,0,1,300]", "[PHATCH=A,0,1,65537]"},
       [](const CTemplateParam& p) { EXPECT_EQ(p.m_posHatchColor.colorIndex(), 5); }},
      {{"[PHATCH=A,0,1,0]"}, [](const CTemplateParam& p) { EXPECT_TRUE(p.m_posHatchColor.isByBlock()); }},
      {{"[PHATCH=,,]"},
       [](const CTemplateParam& p) {
         // Two commas make three empty items, which is enough to set the flag: the items are
         // counted, not checked for content.
         EXPECT_EQ(p.m_hasPosHatch, 1);
         EXPECT_EQ(p.m_posHatchPattern, "");
       }},
  });
}

// The items are, in order, font kind, style name, font name and big font name; one is enough to
// set the flag, and a fifth is ignored.
TEST_F(TemplateValues, FontType) {
  Run({
      {{"[FONTTYPE=SHX]"},
       [](const CTemplateParam& p) {
         EXPECT_EQ(p.m_fontKind, "SHX");
         EXPECT_EQ(p.m_textStyleName, "BGYHZ");
         EXPECT_EQ(p.m_hasFontType, 1);
       }},
      {{"[FONTTYPE=SHX,S,F,B]", "[FONTTYPE=]"},
       [](const CTemplateParam& p) {
         // An empty value clears the flag but leaves the names from the earlier text, so the flag
         // must be read before the names are relied on.
         EXPECT_EQ(p.m_hasFontType, 0);
         EXPECT_EQ(p.m_textStyleName, "S");
       }},
      {{"[FONTTYPE=TTF, Arial]"}, [](const CTemplateParam& p) { EXPECT_EQ(p.m_textStyleName, " Arial"); }},
      {{"[FONTTYPE=SHX,S,txt.shx,gbcbig.shx,extra]"},
       [](const CTemplateParam& p) {
         EXPECT_EQ(p.m_fontName, "txt.shx");
         EXPECT_EQ(p.m_bigFontName, "gbcbig.shx");
       }},
      {{"[FONTTYPE=TTF,样式,宋体]"},
       [](const CTemplateParam& p) {
         EXPECT_EQ(p.m_textStyleName, "样式");
         EXPECT_EQ(p.m_fontName, "宋体");
       }},
  });
}

// Splitting at commas also cuts inside expressions, so the pieces are joined again:
// "{round(SUM(Y)" waits for the next piece without an opening, here "2)}", and both become one
// item with the comma restored. An expression without a comma, as in the second case, has no
// closing piece and adds no item.
TEST_F(TemplateValues, Statistics) {
  Run({
      {{"[STATISTIC=X,{round(SUM(Y),2)},Z]"},
       [](const CTemplateParam& p) {
         EXPECT_EQ(Strings(p.m_statisticItems), (std::vector<std::string>{"X", "{round(SUM(Y),2)}", "Z"}));
       }},
      {{"[STATISTIC={round(SUM(Y))}]"},
       [](const CTemplateParam& p) { EXPECT_EQ(p.m_statisticItems.GetSize(), 0); }},
      {{"[statistic=A,B]", "[Statistic=C]"},
       [](const CTemplateParam& p) {
         // The keyword ignores case, and repeated texts append to the same list.
         EXPECT_EQ(Strings(p.m_statisticItems), (std::vector<std::string>{"A", "B", "C"}));
       }},
      // Only the exact spelling opens an expression.
      {{"[STATISTIC={ROUND(SUM(Y),2)}]"},
       [](const CTemplateParam& p) {
         // The upper-case spelling is not taken as an opening, so the comma inside it cuts like
         // any other and two items result.
         EXPECT_EQ(Strings(p.m_statisticItems), (std::vector<std::string>{"{ROUND(SUM(Y)", "2)}"}));
       }},
      {{"[STATISTIC={round(SUM(a),{round(SUM(b),1),2)}]"},
       [](const CTemplateParam& p) {
         // The item that holds no opening closes the expression, however many were opened.
         EXPECT_EQ(Strings(p.m_statisticItems),
                   (std::vector<std::string>{"{round(SUM(a),{round(SUM(b),1)", "2)}"}));
       }},
  });
}

// The trimming has to come before the keyword test, which compares from the first byte: with the
// leading blanks or line break still there, neither text would match.
TEST_F(TemplateValues, BlanksAroundAKeyTextAreTrimmed) {
  Run({{{"  [LIEKUAN=4]\t", "\r\n[TableTYPE=6] "}, [](const CTemplateParam& p) {
          EXPECT_EQ(Doubles(p.m_columnWidths), (std::vector<double>{4}));
          EXPECT_EQ(p.m_tableType, 6);
        }}});
}

// Both calls fill the same object. Lists grow from {1} to {1, 2}, the hatch survives because the
// second call does not mention it, and "[FONTTYPE=TTF]" changes the kind but leaves style S. A
// caller that wants only the new texts has to pass a new CTemplateParam.
TEST_F(TemplateValues, NothingIsResetBetweenCalls) {
  CTemplateParam p;
  mgr.ReadTemplateParams(block, List({"[LIEKUAN=1]", "[PHATCH=A,1,2]", "[FONTTYPE=SHX,S]", "[STATISTIC=a]"}), p);
  mgr.ReadTemplateParams(block, List({"[LIEKUAN=2]", "[FONTTYPE=TTF]", "[STATISTIC=b]"}), p);
  EXPECT_EQ(Doubles(p.m_columnWidths), (std::vector<double>{1, 2}));
  EXPECT_EQ(p.m_hasPosHatch, 1);
  EXPECT_EQ(p.m_posHatchPattern, "A");
  EXPECT_EQ(p.m_fontKind, "TTF");
  EXPECT_EQ(p.m_textStyleName, "S");
  EXPECT_EQ(Strings(p.m_statisticItems), (std::vector<std::string>{"a", "b"}));
}

// Texts that are broken in every way a drawing can break them: the readings the rules
// give, and never a read outside a string (the suite also runs under the sanitizers).
TEST_F(TemplateValues, MalformedTextsGiveTheRulesResults) {
  std::string longList = "[LIEKUAN=";
  for (int i = 0; i < 20000; ++i) longList += "1.5,";
  longList += "]";
  // This text has no closing bracket, so the last of its 100000 x is dropped and 99999 remain.
  const std::string longName = "[FONTTYPE=TTF," + std::string(100000, 'x');
  Run({
      {{"", "[", "]", "[]", "=", "[=", "[LIEKUAN", "[PHATCH=", "[FONTTYPE=", "[TULICANSHU=,,,,,,,,,,",
        "[SR=", "[TableTYPE=", "[STATISTIC=", "[HANGGAO=", "[FONTHEIGHT="},
       [](const CTemplateParam& p) {
         // The commas after "[TULICANSHU=" give only empty items, yet the flag is set and the
         // first parameter reads as 0.
         EXPECT_EQ(p.m_hasLegendParams, 1);
         EXPECT_EQ(p.m_legendParam1, 0);
         // An empty value counts as too few items for the font and the hatch, so their flags stay
         // 0, while the font height needs only its keyword.
         EXPECT_EQ(p.m_hasFontType, 0);
         EXPECT_EQ(p.m_hasPosHatch, 0);
         EXPECT_EQ(p.m_hasFontHeight, 1);
         EXPECT_EQ(p.m_statisticItems.GetSize(), 0);
       }},
      {{longList},
       [](const CTemplateParam& p) {
         ASSERT_EQ(p.m_columnWidths.length(), 20001);
         EXPECT_EQ(p.m_columnWidths[19999], 1.5);
         // The comma after the last 1.5 leaves an empty final piece, which reads as 0: 20000
         // numbers and one more.
         EXPECT_EQ(p.m_columnWidths[20000], 0);
       }},
      {{longName}, [](const CTemplateParam& p) { EXPECT_EQ(p.m_textStyleName.GetLength(), 99999); }},
      // Trail bytes equal to "[", "]" and ",": a double-byte character whose second byte
      // is "]" ends the text, and is dropped whole as its last character.
      {{"[FONTTYPE=TTF,\x81[,\x81]]"},
       [](const CTemplateParam& p) {
         // Neither bracket byte is a bracket here, as each belongs to the \x81 before it. Only the
         // final "]" is dropped, and the comma between the two characters cuts.
         EXPECT_EQ(p.m_textStyleName, "\x81[");
         EXPECT_EQ(p.m_fontName, "\x81]");
       }},
      {{"[FONTTYPE=TTF,S\x81]"},
       [](const CTemplateParam& p) {
         EXPECT_EQ(p.m_textStyleName, "S");
         EXPECT_EQ(p.m_hasFontType, 1);
       }},
      {{"[LIEKUAN=\x81,2]"},
       [](const CTemplateParam& p) {
         // The comma is no valid trail byte, so \x81 stands alone and the comma still separates.
         // The lone byte reads as 0.
         EXPECT_EQ(Doubles(p.m_columnWidths), (std::vector<double>{0, 2}));
       }},
      {{"[HANGGAO=\x81]", "[TableTYPE=\x81]"},
       [](const CTemplateParam& p) {
         // The \x81 and the bracket form one character, which is dropped whole and leaves an empty
         // value for both keywords.
         EXPECT_EQ(p.m_rowHeight, 0.0f);
         EXPECT_EQ(p.m_tableType, 0);
       }},
      {{"[PHATCH=\xB0\xA1,1e999,2,1e3]"},
       [](const CTemplateParam& p) {
         EXPECT_EQ(p.m_posHatchPattern, "\xB0\xA1");
         // The angle stays text, so a number too large for a double does no harm here.
         EXPECT_EQ(p.m_posHatchAngle, "1e999");
         EXPECT_EQ(p.m_posHatchColor.colorIndex(), 1);  // atoi reads the 1 of 1e3
       }},
  });
}

}  // namespace
