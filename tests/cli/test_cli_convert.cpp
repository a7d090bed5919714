// tzprint convert: a drawing of a newer version in UTF-8 comes out as R2004 in code page 936.
#include <sys/stat.h>
#include "tests/cli/cli_runner.h"

namespace {
// A UTF-8 drawing of version R2018 with a layer, a text and a block of Chinese names.
const char* kWriteNewer = R"(
import ezdxf, sys
doc = ezdxf.new('R2018')
doc.layers.add('\u9053\u8def\u4e2d\u7ebf', color=1)
msp = doc.modelspace()
msp.add_text('\u9752\u77f3\u8def', dxfattribs={'layer': '\u9053\u8def\u4e2d\u7ebf', 'insert': (5, 6)})
msp.add_lwpolyline([(0, 0), (10, 0), (10, 10)], close=True, dxfattribs={'layer': '\u9053\u8def\u4e2d\u7ebf'})
doc.saveas(sys.argv[1])
)";

const char* kReadBack = R"(
import ezdxf, sys
doc = ezdxf.readfile(sys.argv[1])
text = [e for e in doc.modelspace() if e.dxftype() == 'TEXT'][0]
audit = doc.audit()
print(doc.dxfversion, doc.header['$DWGCODEPAGE'], text.dxf.layer == '\u9053\u8def\u4e2d\u7ebf',
      text.dxf.text == '\u9752\u77f3\u8def', len(doc.modelspace()), len(audit.errors))
)";
}  // namespace

class ConvertTest : public CliTest {};

TEST_F(ConvertTest, NewerUtf8DrawingComesOutInCodePage936) {
  if (!tzt::ezdxfAvailable()) GTEST_SKIP() << "no ezdxf";
  python(kWriteNewer, {file("new.dxf")});
  const std::string before = tzt::readFile(file("new.dxf"));
  const CliResult r = run({"convert", "new.dxf", "-o", "old.dxf"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(python(kReadBack, {file("old.dxf")}), "AC1018 ANSI_936 True True 2 0\n");
  // The bytes are code page 936: the narrow literal below is compiled into GBK.
  const std::string written = tzt::readFile(file("old.dxf"));
  EXPECT_NE(written.find("道路中线"), std::string::npos);
  EXPECT_NE(written.find("青石路"), std::string::npos);
  EXPECT_EQ(tzt::readFile(file("new.dxf")), before);
}

TEST_F(ConvertTest, UnreadableInputOrUnwritableOutputWritesNothing) {
  copyExample();
  tzt::writeFile(file("broken.dxf"), "  0\nSECTION\n  2\nHEADER\n");
  ASSERT_EQ(::mkfifo(file("pipe.dxf").c_str(), 0644), 0);  // a read would block, a rename replace it
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> message;
    std::string absent;
  } cases[] = {
      {{"convert", "missing.dxf", "-o", "out.dxf"}, {"missing.dxf", "no such file"}, "out.dxf"},
      {{"convert", "broken.dxf", "-o", "out.dxf"}, {"broken.dxf:"}, "out.dxf"},
      {{"convert", "planning.dxf", "-o", "no/such/folder/out.dxf"}, {"no/such/folder/out.dxf"}, ""},
      {{"convert", "pipe.dxf", "-o", "out.dxf"}, {"pipe.dxf:0: not a regular file"}, "out.dxf"},
      {{"convert", "planning.dxf", "-o", "pipe.dxf"}, {"pipe.dxf:0: a FIFO"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1] + " -> " + c.args[3]);
    const CliResult r = run(c.args);
    EXPECT_EQ(r.code, 1) << r.err;
    for (const std::string& m : c.message) EXPECT_NE(r.err.find(m), std::string::npos) << r.err;
    if (!c.absent.empty()) {
      EXPECT_FALSE(fileExists(file(c.absent)));
    }
  }
  struct stat st;
  ASSERT_EQ(::lstat(file("pipe.dxf").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(ConvertTest, OutputOverTheInputReplacesItWhole) {
  const std::string drawing = copyExample();
  const CliResult r = run({"convert", "planning.dxf", "-o", "planning.dxf"});
  ASSERT_EQ(r.code, 0) << r.err;
  // Read again, it converts to the same bytes: nothing was lost on the way.
  const std::string once = tzt::readFile(drawing);
  ASSERT_EQ(run({"convert", "planning.dxf", "-o", "again.dxf"}).code, 0);
  EXPECT_EQ(tzt::readFile(file("again.dxf")), once);
}
