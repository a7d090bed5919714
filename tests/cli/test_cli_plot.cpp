// tzprint plot: the example's composed sheets as a PDF of one page per sheet titled with
// its name, an SVG that parses as XML, one PNG per sheet; bad input refused with no file.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include "tests/cli/cli_runner.h"

namespace {

const char* const kTemplate = u8"A3图则模板";
const char* const kSheets[] = {u8"图则01", u8"图则02", u8"图则03"};

// What a program prints (stdout), run through the shell.
std::string capture(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    std::size_t n = 0;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// The outline titles of a PDF in order, UTF-8: cairo writes them as UTF-16BE hex strings.
std::vector<std::string> outlineTitles(const std::string& pdf) {
  std::vector<std::string> titles;
  const std::string key = "/Title <FEFF";
  for (std::size_t at = pdf.find(key); at != std::string::npos; at = pdf.find(key, at + 1)) {
    const std::size_t end = pdf.find('>', at);
    const std::string hex = pdf.substr(at + key.size(), end - at - key.size());
    std::string utf8;
    for (std::size_t i = 0; i + 4 <= hex.size(); i += 4) {
      const unsigned cp = static_cast<unsigned>(std::stoul(hex.substr(i, 4), nullptr, 16));
      if (cp < 0x80) {
        utf8 += static_cast<char>(cp);
      } else if (cp < 0x800) {
        utf8 += static_cast<char>(0xC0 | cp >> 6);
        utf8 += static_cast<char>(0x80 | (cp & 0x3F));
      } else {
        utf8 += static_cast<char>(0xE0 | cp >> 12);
        utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (cp & 0x3F));
      }
    }
    titles.push_back(utf8);
  }
  return titles;
}

}  // namespace

class PlotCliTest : public CliTest {
 protected:
  void SetUp() override {
    copyExample();
    const CliResult r = run({"compose", "planning.dxf", "--template", kTemplate, "--all", "-o", "sheets.dxf"});
    ASSERT_EQ(r.code, 0) << r.err;
  }
};

TEST_F(PlotCliTest, AllSheetsMakeOnePdfPageEachTitledWithItsName) {
  const CliResult r = run({"plot", "sheets.dxf", "--all", "-o", "sheets.pdf"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string info = capture("pdfinfo '" + file("sheets.pdf") + "'");
  EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Title:           sheets\n"), std::string::npos) << info;
  // The A3 template's sheets on A3 landscape, as their page setup says.
  const std::string sizes = capture("pdfinfo -f 1 -l 3 '" + file("sheets.pdf") + "' | grep '^Page .* size:'");
  EXPECT_EQ(sizes,
            "Page    1 size:  1190.55 x 841.89 pts (A3)\nPage    2 size:  1190.55 x 841.89 pts (A3)\n"
            "Page    3 size:  1190.55 x 841.89 pts (A3)\n");
  EXPECT_EQ(outlineTitles(tzt::readFile(file("sheets.pdf"))),
            std::vector<std::string>(std::begin(kSheets), std::end(kSheets)));
  // One named destination on each page.
  const std::string dests = capture("pdfinfo -dests '" + file("sheets.pdf") + "'");
  for (const char* page : {"\n   1 [", "\n   2 [", "\n   3 ["})
    EXPECT_NE(dests.find(page), std::string::npos) << dests;
}

TEST_F(PlotCliTest, ComposeWithPlotWritesTheDrawingAndItsSheets) {
  const CliResult r =
      run({"compose", "planning.dxf", "--template", kTemplate, "--all", "-o", "out.dxf", "--plot", "out.pdf"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(fileExists(file("out.dxf")));
  const std::string info = capture("pdfinfo '" + file("out.pdf") + "'");
  EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
  // An output the plot cannot make is bad usage, found before anything is composed.
  expectRefused(
      run({"compose", "planning.dxf", "--template", kTemplate, "--all", "-o", "no.dxf", "--plot", "no.doc"}), 2,
      {"unknown output kind"}, file("no.dxf"));
}

TEST_F(PlotCliTest, SvgParsesAsXmlAndPngsComeOnePerSheet) {
  ASSERT_EQ(run({"plot", "sheets.dxf", "--layout", kSheets[1], "-o", "sheet.svg"}).code, 0);
  EXPECT_EQ(python(R"(
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
print(root.tag, root.get('width').endswith('mm'), len(list(root.iter())) > 100)
)",
                   {file("sheet.svg")}),
            "{http://www.w3.org/2000/svg}svg True True\n");
  const CliResult r = run({"plot", "sheets.dxf", "--all", "-o", "sheet.png", "--dpi", "50", "--monochrome"});
  ASSERT_EQ(r.code, 0) << r.err;
  for (const char* name : kSheets) EXPECT_TRUE(fileExists(file(std::string("sheet-") + name + ".png"))) << name;
  EXPECT_FALSE(fileExists(file("sheet.png")));
}

// The page is the paper the sheet's page setup names, not the extents of what it holds: a
// frame a little smaller than its paper, standing either way, plots on the whole paper.
TEST_F(PlotCliTest, APageIsThePaperOfTheSheetsPageSetup) {
  const struct {
    const char* name;
    int width, height;  // the template's frame, mm
    const char* paper;  // what inspect says
    const char* page;   // what pdfinfo says
  } cases[] = {
      {"land", 400, 280, "A3 ISO_A3_(420.00_x_297.00_MM) on tzprint-pdf, 420 x 297 mm, landscape",
       "1190.55 x 841.89 pts (A3)"},
      {"wide", 287, 200, "A4 ISO_A4_(297.00_x_210.00_MM) on tzprint-pdf, 297 x 210 mm, landscape",
       "841.89 x 595.276 pts (A4)"},
      {"tall", 200, 287, "A4 ISO_A4_(297.00_x_210.00_MM) on tzprint-pdf, 210 x 297 mm, portrait",
       "595.276 x 841.89 pts (A4)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string templ = std::string(c.name) + ".dxf", out = std::string(c.name) + "-sheet.dxf";
    python(R"(
import ezdxf, sys
w, h = float(sys.argv[2]), float(sys.argv[3])
doc = ezdxf.new('R2004')
msp = doc.modelspace()
msp.add_lwpolyline([(0, 0), (w, 0), (w, h), (0, h)], close=True)
for text, x, y in (('[MIN]', 10, 10), ('[MAX]', w - 10, h - 10), ('[TZBORDER]', w - 40, 5)):
    msp.add_text(text, dxfattribs={'insert': (x, y)})
doc.saveas(sys.argv[1])
)",
           {file(templ), std::to_string(c.width), std::to_string(c.height)});
    const std::string pdf = std::string(c.name) + ".pdf";
    const CliResult r = run(
        {"compose", "planning.dxf", "--template", templ, "--border-name", kSheets[0], "-o", out, "--plot", pdf});
    ASSERT_EQ(r.code, 0) << r.err;
    const CliResult shown = run({"inspect", out});
    EXPECT_NE(shown.out.find(std::string("page setup: ") + c.paper + ", the layout at 1:1"), std::string::npos)
        << shown.out;
    EXPECT_EQ(capture("pdfinfo '" + file(pdf) + "' | grep 'Page size:'"),
              std::string("Page size:       ") + c.page + "\n");
  }
  // As --json gives it: the catalogue's names of the paper and the size as the sheet lies.
  const CliResult json = run({"inspect", "tall-sheet.dxf", "--json"});
  ASSERT_EQ(json.code, 0) << json.err;
  EXPECT_NE(json.out.find(R"json("pageSetup": {
        "device": "tzprint-pdf",
        "paper": "ISO_A4_(297.00_x_210.00_MM)",
        "localName": "A4",
        "width": 210.0,
        "height": 297.0,
        "orientation": "portrait"
      })json"),
            std::string::npos)
      << json.out;
}

// The keyword texts a sheet keeps hidden are invisible and on a layer that is not plotted:
// read by a program that drops the invisible flag (ezdxf does, on writing this drawing
// again; here the flag is taken out of the file), the sheet still plots without "[MIN]",
// "[MAX]" and the keywords no value filled.
TEST_F(PlotCliTest, HiddenKeywordsStayOffThePlotWhenTheInvisibleFlagIsIgnored) {
  const std::string found = python(R"(
import ezdxf, sys
lines = open(sys.argv[1], 'rb').read().split(b'\n')
out, kind, dropped = [], b'', 0
for code, value in zip(lines[0::2], lines[1::2]):
    if code.strip() == b'0':
        kind = value.strip()
    if kind == b'TEXT' and code.strip() == b'60':
        dropped += 1
        continue
    out += [code, value]
open(sys.argv[2], 'wb').write(b'\n'.join(out + lines[len(out) + 2 * dropped:]))
doc = ezdxf.readfile(sys.argv[1])
layers = {t.dxf.layer for layout in doc.layouts if layout.name != 'Model'
          for t in layout.query('TEXT') if t.dxf.get('invisible', 0)}
layer = doc.layers.get('TZ-KEYWORD-NOPLOT') if doc.layers.has_entry('TZ-KEYWORD-NOPLOT') else None
print(dropped > 0, sorted(layers), layer and layer.dxf.plot)
)",
                                   {file("sheets.dxf"), file("shown.dxf")});
  EXPECT_EQ(found, "True ['TZ-KEYWORD-NOPLOT'] 0\n");
  for (const char* name : {"sheets", "shown"}) {
    const CliResult r = run({"plot", std::string(name) + ".dxf", "--layout", kSheets[0], "-o",
                             std::string(name) + ".png", "--dpi", "60"});
    ASSERT_EQ(r.code, 0) << r.err;
  }
  EXPECT_TRUE(tzt::readFile(file("sheets.png")) == tzt::readFile(file("shown.png")));
}

TEST_F(PlotCliTest, DrawingsEzdxfWritesPlotEveryKindTheyHold) {
  // A sheet of every kind the plot draws, as another program writes it: splines, solids
  // and dimensions are kept as their groups by the database.
  python(R"(
import ezdxf, sys
doc = ezdxf.new('R2010', setup=True)
msp = doc.modelspace()
msp.add_line((0, 0), (100, 0))
msp.add_lwpolyline([(0, 10, 0, 0, 0.5), (40, 10, 2, 2, 1), (60, 30)], format='xyseb')
msp.add_circle((20, 50), 10)
msp.add_arc((60, 50), 10, 0, 180)
msp.add_ellipse((90, 50), (15, 0), 0.5)
msp.add_spline([(0, 70), (20, 90), (40, 70), (60, 90)])
msp.add_solid([(90, 70), (100, 70), (90, 80), (100, 80)])
msp.add_text('\u4e2d\u6587', dxfattribs={'height': 5}).set_placement((0, 100))
msp.add_mtext('A\\PB', dxfattribs={'char_height': 4, 'insert': (50, 110)})
msp.add_point((5, 5))
h = msp.add_hatch(color=1)
h.paths.add_polyline_path([(110, 0), (150, 0), (150, 40)], is_closed=True)
blk = doc.blocks.new('FLAG')
blk.add_lwpolyline([(0, 0), (0, 10), (5, 8)])
blk.add_attdef('NAME', (1, -3), dxfattribs={'height': 2})
msp.add_blockref('FLAG', (170, 10)).add_auto_attribs({'NAME': 'x'})
msp.add_linear_dim(base=(0, -10), p1=(0, 0), p2=(100, 0), dimstyle='EZDXF').render()
lay = doc.layouts.new('Sheet1')
lay.page_setup(size=(297, 210), margins=(0, 0, 0, 0), units='mm')
lay.add_viewport(center=(148, 105), size=(270, 180), view_center_point=(95, 50), view_height=150)
doc.saveas(sys.argv[1])
)",
         {file("ez.dxf")});
  const CliResult r = run({"plot", "ez.dxf", "--layout", "Sheet1", "-o", "ez.png", "--dpi", "50"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err.find("not drawn"), std::string::npos) << r.err;
  EXPECT_TRUE(fileExists(file("ez.png")));
  const CliResult model = run({"plot", "ez.dxf", "--model", "-o", "ez.svg"});
  ASSERT_EQ(model.code, 0) << model.err;
  EXPECT_EQ(model.err.find("not drawn"), std::string::npos) << model.err;
}

TEST_F(PlotCliTest, BadInputIsRefusedWithoutAFile) {
  // A layout that holds nothing and names no paper.
  python(R"(
import ezdxf, sys
doc = ezdxf.readfile(sys.argv[1])
lay = doc.layouts.new('Empty')
lay.dxf_layout.dxf.paper_size = ''
doc.saveas(sys.argv[1])
)",
         {file("sheets.dxf")});
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string fragment, absent;
  };
  const Case cases[] = {
      {{"plot", "sheets.dxf", "--layout", u8"无此图", "-o", "a.pdf"}, 1, u8"no layout '无此图'", "a.pdf"},
      {{"plot", "sheets.dxf", "--layout", "Empty", "-o", "b.pdf"}, 1, "has no paper size", "b.pdf"},
      {{"plot", "sheets.dxf", "--all", "-o", "c.bmp"}, 2, "unknown output kind", "c.bmp"},
      {{"plot", "sheets.dxf", "--all", "-o", "d.png", "--dpi", "0"},
       2,
       "--dpi",
       "d-" + std::string(kSheets[0]) + ".png"},
      {{"plot", "sheets.dxf", "--layout", kSheets[0], "-o", "e.png", "--dpi", "2400"}, 1, "20000 pixels", "e.png"},
      {{"plot", "sheets.dxf", "--layout", kSheets[0], "-o", "e.pdf", "--dpi", "1e6"}, 2, "at most 10000", "e.pdf"},
      {{"plot", "sheets.dxf", "--all", "-o", "missing/f.pdf"}, 1, "cannot write", "missing/f.pdf"},
      {{"plot", "sheets.dxf", "-o", "g.pdf"}, 2, "--layout NAME, --all or --model", "g.pdf"},
      {{"plot", "nothing.dxf", "--all", "-o", "h.pdf"}, 1, "nothing.dxf", "h.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[2] + " " + c.args.back());
    expectRefused(run(c.args), c.code, {c.fragment}, file(c.absent));
  }
  // Nothing half-written either: no temporary file is left in the folder.
  EXPECT_EQ(capture("ls '" + dir.path() + "' | grep -c tzplot"), "0\n");
}
