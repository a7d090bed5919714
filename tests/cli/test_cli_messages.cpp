// What messages show of names: UTF-8 whatever the drawing's code page, control
// characters escaped, and why a template drawing could not be read.
#include <algorithm>

#include "tests/cli/cli_runner.h"

class MessagesTest : public CliTest {};

TEST_F(MessagesTest, ADrawingsNamesAreShownInUtf8) {
  // A truncated drawing in code page 936 whose block name is 图则 (GBK bytes below).
  tzt::writeFile(file("cut.dxf"),
                 "  0\nSECTION\n  2\nHEADER\n  9\n$DWGCODEPAGE\n  3\nANSI_936\n  0\nENDSEC\n"
                 "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\n\xcd\xbc\xd4\xf2\n 70\n0\n");
  const CliResult r = run({"convert", "cut.dxf", "-o", "out.dxf"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("cut.dxf:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("'\xe5\x9b\xbe\xe5\x88\x99'"), std::string::npos) << r.err;  // '图则' in UTF-8
  EXPECT_EQ(r.err.find("\xcd\xbc"), std::string::npos) << r.err;
}

TEST_F(MessagesTest, ControlCharactersInOptionsAreEscaped) {
  copyExample();
  const CliResult r = run({"compose", "planning.dxf", "--template", "none\x1b[31m", "--all", "-o", "out.dxf"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("'none\\u001b[31m'"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
}

TEST_F(MessagesTest, ATemplateDrawingThatCannotBeReadSaysWhereAndWhy) {
  copyExample();
  tzt::writeFile(file("tpl.dxf"), "  0\nSECTION\n  2\nBLOCKS\n");
  const CliResult r = run({"compose", "planning.dxf", "--template", "tpl.dxf", "--all", "-o", "out.dxf"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("tpl.dxf:4: the file ends inside the section BLOCKS"), std::string::npos) << r.err;
  EXPECT_FALSE(fileExists(file("out.dxf")));
}

// Names from the drawing with control characters (a terminal's colour sequence, a bell, a
// line break) are escaped wherever text output shows them, as --json escapes them, and
// nothing the drawing holds can start a line of its own on stderr.
TEST_F(MessagesTest, ControlCharactersInTheDrawingsNamesAreEscapedInTextOutput) {
  if (!tzt::ezdxfAvailable()) GTEST_SKIP() << "no ezdxf";
  python(R"(
import ezdxf, sys
doc = ezdxf.new('R2004')
doc.layouts.new('A\x1b[31mB')
doc.blocks.new(name='T\x07X').add_text('[MIN\x1b]')
doc.saveas(sys.argv[1])
)",
         {file("ctl.dxf")});
  const CliResult shown = run({"inspect", "ctl.dxf"});
  ASSERT_EQ(shown.code, 0) << shown.err;
  for (const char* escaped : {"A\\u001b[31mB", "T\\u0007X", "[MIN\\u001b]"})
    EXPECT_NE(shown.out.find(escaped), std::string::npos) << escaped << "\n" << shown.out;
  for (const char c : {'\x1b', '\x07'}) EXPECT_EQ(shown.out.find(c), std::string::npos) << shown.out;
  // A file name in a message that does not quote it.
  const CliResult r = run({"convert", "ctl.dxf", "-o", "o\x1b[2J\nx.dxf"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("wrote o\\u001b[2J\\nx.dxf"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

// A bad value quoted from a UTF-8 drawing shows as the characters it holds, as names do.
TEST_F(MessagesTest, ABadValueOfAUtf8DrawingIsQuotedInUtf8) {
  tzt::writeFile(file("bad.dxf"),
                 "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1032\n  0\nENDSEC\n"
                 "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n\xe9\x9d\xa2\xe7\xa7\xaf\n"
                 "  0\nENDSEC\n  0\nEOF\n");
  const CliResult r = run({"convert", "bad.dxf", "-o", "out.dxf"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("'\xe9\x9d\xa2\xe7\xa7\xaf'"), std::string::npos) << r.err;  // '面积' in UTF-8
  EXPECT_FALSE(fileExists(file("out.dxf")));
}
