// What messages show of names: UTF-8 whatever the drawing's code page, control
// characters escaped, and why a template drawing could not be read.
#include "tests/cli/cli_runner.h"

class MessagesTest : public CliTest {};

TEST_F(MessagesTest, ADrawingsNamesAreShownInUtf8) {
  // A truncated drawing in code page 936 whose block name is 图则 (GBK bytes below).
  tzt::writeFile(file("cut.dxf"), "  0\nSECTION\n  2\nHEADER\n  9\n$DWGCODEPAGE\n  3\nANSI_936\n  0\nENDSEC\n"
                                  "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\n\xcd\xbc\xd4\xf2\n 70\n0\n");
  const CliResult r = run({"convert", "cut.dxf", "-o", "out.dxf"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("cut.dxf:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("'\xe5\x9b\xbe\xe5\x88\x99'"), std::string::npos) << r.err;   // '图则' in UTF-8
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
