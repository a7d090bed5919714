// Checks against an independent DXF implementation (Debian's python3-ezdxf): what tzprint
// writes loads there and passes its audit, and what it writes loads here.
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include "platform/db/block_reference.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/polyline.h"
#include "platform/db/polyline2d.h"
#include "platform/db/symbol_table.h"
#include "platform/db/text.h"
#include "platform/db/unknown_object.h"
#include "platform/db/xrecord.h"
#include "platform/mbcs/code_page.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/dxf_files.h"
#include "tests/platform/dxf/dxf_sample_drawing.h"

namespace {

// "key=value" lines of a script's output; a key said twice keeps every value, joined by '\n'.
std::map<std::string, std::string> keyed(const std::string& out) {
  // Built with operator[] and returned by value, so callers index it the same way: a key the
  // script did not print reads as an empty string and fails its comparison with the expected text.
  std::map<std::string, std::string> m;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t eq = line.find('=');
    // Only the first '=' splits a line, so "diff=block:B1: x != y" has the key "diff" and keeps
    // the later '=' in its value. A line with none, such as a blank one, is dropped.
    if (eq == std::string::npos) continue;
    std::string& v = m[line.substr(0, eq)];
    // The separator depends on what is already stored, so an empty first value leaves no trace:
    // "k=" followed by "k=a" gives "a", while "k=a" followed by "k=b" gives "a\nb".
    if (!v.empty()) v += "\n";
    v += line.substr(eq + 1);
  }
  return m;
}

// Takes the drawing's path and the name of a paper layout. It sets its output to UTF-8 whatever
// the locale, because the expected values are u8 literals compared byte for byte. Viewport details
// are printed only for the viewport whose id is 2, and that one must have a clipping boundary,
// whose handle is looked up in the entity database.
const char* const kInspect =
    u8R"PY(
import sys, ezdxf
sys.stdout.reconfigure(encoding='utf-8')
doc = ezdxf.readfile(sys.argv[1])
aud = doc.audit()
print('errors=%d' % len(aud.errors))
for e in aud.errors:
    print('error=%s' % e.message)
print('acadver=' + doc.dxfversion)
print('active=' + doc.layouts.active_layout().name)
print('codepage=' + doc.header.get('$DWGCODEPAGE', ''))
msp = doc.modelspace()
for t in msp.query('TEXT'):
    print('text=%s|%s' % (t.dxf.text, t.dxf.layer))
for p in msp.query('LWPOLYLINE'):
    print('lwpoly=' + ';'.join('%g,%g,%g,%g,%g' % tuple(v) for v in p.get_points('xyseb')))
for i in msp.query('INSERT'):
    print('insert=%s|%s' % (i.dxf.name, ','.join('%s:%s' % (a.dxf.tag, a.dxf.text) for a in i.attribs)))
for h in msp.query('HATCH'):
    print('hatch=%s|%d|%d' % (h.dxf.pattern_name, len(h.paths), len(h.pattern.lines) if h.pattern else 0))
print('wipeouts=%d' % len(msp.query('WIPEOUT')))
lay = doc.layout(sys.argv[2])
vps = list(lay.query('VIEWPORT'))
print('firstvp=%d' % vps[0].dxf.id)
for v in vps:
    if v.dxf.id == 2:
        print('frozen=' + ','.join(v.frozen_layers))
        print('clip=' + v.dxf.clipping_boundary_handle)
        print('flags=%d' % v.dxf.flags)
        clip = doc.entitydb[v.dxf.clipping_boundary_handle]
        print('clipreactors=' + ','.join(clip.get_reactors()))
        print('vp=' + v.dxf.handle)
for name, g in doc.groups:
    print('group=%s|%d' % (name, len(g)))
for o in doc.objects.query('XRECORD'):
    print('xrecord=%s|%d' % (o.dxf.handle, len(o.tags)))
)PY";

// Builds the sample in the fixture's database, saves it as DXF, lets the script describe the file,
// and compares that description with the sample. The handles expected come from the ids in the
// sample, so the file must keep the handles the database gave.
TEST_F(DbTest, DxfInteropWhatTzprintWritesLoadsInEzdxfAndPassesItsAudit) {
  if (!tzt::ezdxfAvailable()) GTEST_SKIP() << "/usr/bin/python3 cannot import ezdxf";
  DxfSample s;
  ASSERT_TRUE(buildDxfSample(db, s));
  ASSERT_EQ(db->setCurrentLayoutId(s.layout), Acad::eOk);  // not the first paper layout
  tzt::TempDir dir;
  const std::string path = dir.file("tz.dxf");
  ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk) << db->lastFileError();
  std::string out;
  // A Python exception makes the exit code non-zero, so a file that ezdxf cannot load stops the
  // test here, with the script's output as the message.
  ASSERT_EQ(tzt::runPython(kInspect, {path, u8"图则1"}, out), 0) << out;
  auto m = keyed(out);
  EXPECT_EQ(m["errors"], "0") << out;
  EXPECT_EQ(m["acadver"], "AC1018");
  EXPECT_EQ(m["active"], u8"图则1");
  EXPECT_EQ(m["codepage"], "ANSI_936");
  // Several TEXT entities would be joined by line breaks, so equality with one value also proves
  // that model space holds a single text. The same goes for the polyline and the insert below.
  EXPECT_EQ(m["text"], u8"规划图|道路");
  // For each vertex x, y, start width, end width, bulge: the first is at (0,0), widens from 0.5 to
  // 1.5 and has bulge 0.25.
  EXPECT_EQ(m["lwpoly"], "0,0,0.5,1.5,0.25;10,0,2,2,0;10,10,0,0,-1");
  EXPECT_EQ(m["insert"], u8"图框|TAG1:值");
  // The nine characters compared are the pattern name, one boundary path and the separator. The
  // number of pattern lines follows and is left open, except that the next check refuses zero.
  EXPECT_EQ(m["hatch"].substr(0, 9), "ANSI31|1|");
  EXPECT_NE(m["hatch"], "ANSI31|1|0");
  EXPECT_EQ(m["wipeouts"], "1");
  EXPECT_EQ(m["firstvp"], "1");  // the overall viewport first
  EXPECT_EQ(m["frozen"], u8"道路");
  EXPECT_EQ(m["clip"], s.clip.handle().toString());
  // The script prints the flags in decimal and stol reads them so; the masks pick out single bits,
  // which leaves the other flags free to vary.
  EXPECT_NE(std::stol(m["flags"]) & 0x10000, 0);  // non-rectangular clipping
  EXPECT_NE(std::stol(m["flags"]) & 0x4000, 0);   // locked
  // The link is checked from both ends: the viewport names its boundary, and the boundary's
  // reactors must be that viewport alone.
  EXPECT_EQ(m["clipreactors"], s.viewport.handle().toString());
  EXPECT_EQ(m["vp"], s.viewport.handle().toString());
  // Group name, then its number of members.
  EXPECT_EQ(m["group"], "1F2E|2");
}

// ezdxf writes a drawing of one version; prints nothing on success.
const char* const kWrite =
    u8R"PY(
import sys, ezdxf
ver, path = sys.argv[1], sys.argv[2]
doc = ezdxf.new(ver)
if ver == 'R2004':
    doc.header['$DWGCODEPAGE'] = 'ANSI_936'
msp = doc.modelspace()
doc.layers.add('道路', color=3)
msp.add_text('规划图 ก', dxfattribs={'layer': '道路', 'height': 3.5}).set_placement((1, 2))
pts = [(0, 0, 0.5, 0.75, 0.25), (10, 0, 1, 2, 0), (10, 10, 0, 0, -0.5)]
if ver == 'R12':
    p = msp.add_polyline2d(pts, format='xyseb', close=True)
else:
    p = msp.add_lwpolyline(pts, format='xyseb', close=True)
blk = doc.blocks.new('B1')
blk.add_circle((0, 0), 2)
blk.add_attdef('TAG1', (0, 0), dxfattribs={'height': 1})
msp.add_blockref('B1', (5, 5)).add_attrib('TAG1', '值', (5, 5))
if ver != 'R12':
    xr = doc.objects.add_xrecord(doc.rootdict.dxf.handle)
    xr.reset([(1, '边界'), (10, (1, 2, 3)), (40, 3.25), (70, 7), (90, 123456), (310, b'\x01\xff'), (330, p.dxf.handle)])
    doc.rootdict['MYX'] = xr
    xd = p.new_extension_dict()
    xd.add_xrecord('TZ').reset([(1, 'ext'), (40, 1.5)])
    msp.add_spline([(0, 0), (1, 2), (3, 1), (4, 4)])
    doc.layout('Layout1').add_viewport(center=(100, 100), size=(50, 40), view_center_point=(5, 5), view_height=20)
doc.saveas(path)
)PY";

// Turns a UTF-8 literal of this source into the GBK bytes that the database's strings are compared
// with.
std::string utf8ToGbkLiteral(const char* u8) { return utf8ToGbk(u8); }

// The parameter is the ezdxf name of a DXF version. GoogleTest makes a new fixture for each test
// and parameter, so no drawing is carried from one version to the next.
class DxfInteropVersions : public DbTest, public ::testing::WithParamInterface<const char*> {};

// Has ezdxf write the drawing of kWrite, loads it into the fixture's database and checks the
// contents kind by kind. R12 takes its own branches: it gets an old-style polyline, and no
// Xrecords, spline or added viewport.
TEST_P(DxfInteropVersions, WhatEzdxfWritesLoadsWithItsContentsIntact) {
  if (!tzt::ezdxfAvailable()) GTEST_SKIP() << "/usr/bin/python3 cannot import ezdxf";
  // Copied into a std::string so that the comparisons with "R12" below compare text and not
  // pointers.
  const std::string ver = GetParam();
  tzt::TempDir dir;
  const std::string path = dir.file("ez.dxf");
  std::string out;
  ASSERT_EQ(tzt::runPython(kWrite, {ver, path}, out), 0) << out;
  ASSERT_EQ(db->readDwgFile(path.c_str()), Acad::eOk) << db->lastFileError();
  const std::string road = utf8ToGbkLiteral(u8"道路");
  // The layer, the text in code page 936 (the Thai letter has no such form and stays escaped).
  AcDbObjectId layer = AcDbSymbolTable::lookupRecord(db->layerTableId(), road.c_str());
  ASSERT_FALSE(layer.isNull());
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  // The ids are copied, so the block record can be closed before its entities are opened one by
  // one.
  const std::vector<AcDbObjectId> ids = ms->entityIds();
  ms->close();
  int texts = 0, polylines = 0, inserts = 0, unknown = 0;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
    if (AcDbText* t = AcDbText::cast(e)) {
      ++texts;
      // The same bytes are expected from every version, though R2018 files are UTF-8 and older
      // ones use a code page: the escape is seven plain characters, from the backslash to the
      // final 1.
      EXPECT_EQ(t->textString().str(), utf8ToGbkLiteral(u8"规划图 ") + "\\U+0E01");
      EXPECT_EQ(t->layerId(), layer);
    } else if (AcDbPolyline* p = AcDbPolyline::cast(e)) {
      ++polylines;
      ASSERT_EQ(p->numVerts(), 3u);
      double b = 0, sw = 0, ew = 0;
      // kWrite gives its points as x, y, start width, end width, bulge, so vertex 2 carries -0.5
      // and vertex 0 the widths 0.5 and 0.75. These are exact in binary, hence EXPECT_EQ on
      // doubles.
      p->getBulgeAt(2, b);
      p->getWidthsAt(0, sw, ew);
      EXPECT_EQ(b, -0.5);
      EXPECT_EQ(sw, 0.5);
      EXPECT_EQ(ew, 0.75);
      EXPECT_TRUE(p->isClosed());
      // The extension dictionary and its Xrecord.
      AcDbDictionary* xd = nullptr;
      ASSERT_EQ(acdbOpenObject(xd, p->extensionDictionary(), AcDb::kForRead), Acad::eOk);
      AcDbXrecord* x = nullptr;
      EXPECT_EQ(xd->getAt("TZ", x, AcDb::kForRead), Acad::eOk);
      // A failed lookup is only an EXPECT, so the pointer is tested before use and the dictionary
      // is still closed below.
      if (x != nullptr) {
        ASSERT_EQ(x->items().size(), 2u);
        EXPECT_EQ(x->items()[0].text, "ext");
        // A real value (code 40 here) is held in the first coordinate of the item's point.
        EXPECT_EQ(x->items()[1].point[0], 1.5);
        x->close();
      }
      xd->close();
    } else if (AcDb2dPolyline* q = AcDb2dPolyline::cast(e)) {
      // The R12 form of the same outline, counted with the lightweight polylines so that one total
      // serves every version.
      ++polylines;
      ASSERT_EQ(q->numVerts(), 3);
      Tz2dVertex v;
      q->getVertexAt(0, v);
      EXPECT_EQ(v.bulge, 0.25);
      EXPECT_EQ(v.startWidth, 0.5);
      EXPECT_EQ(v.endWidth, 0.75);
      EXPECT_TRUE(q->isClosed());
    } else if (AcDbBlockReference* r = AcDbBlockReference::cast(e)) {
      ++inserts;
      // Only the attribute attached to the insert counts here; the attribute definition belongs to
      // block B1.
      ASSERT_EQ(r->attributeIds().size(), 1u);
      AcDbText* a = nullptr;
      ASSERT_EQ(acdbOpenObject(a, r->attributeIds()[0], AcDb::kForRead), Acad::eOk);
      EXPECT_EQ(a->textString().str(), utf8ToGbkLiteral(u8"值"));
      a->close();
    } else if (AcDbUnknownEntity::cast(e) != nullptr) {
      ++unknown;
      // The spline has no class of its own in this chain and is kept as an unknown entity that
      // remembers its DXF name.
      EXPECT_EQ(AcDbUnknownEntity::cast(e)->dxfName(), "SPLINE");
    }
    e->close();
  }
  // The checks in the loop run only for entities that were found, so these totals are what catches
  // one that was lost or loaded twice.
  EXPECT_EQ(texts, 1);
  EXPECT_EQ(polylines, 1);
  EXPECT_EQ(inserts, 1);
  EXPECT_EQ(unknown, ver == "R12" ? 0 : 1);
  EXPECT_FALSE(AcDbSymbolTable::lookupRecord(db->blockTableId(), "B1").isNull());
  if (ver != "R12") {
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
    AcDbXrecord* x = nullptr;
    EXPECT_EQ(nod->getAt("MYX", x, AcDb::kForRead), Acad::eOk);
    // The dictionary is closed before the assertion on x, which may leave the test; the Xrecord
    // was opened separately and stays usable.
    nod->close();
    ASSERT_NE(x, nullptr);
    const auto& items = x->items();
    // Items keep the order given to xr.reset: 0 is the string, 1 the point, 4 the 32-bit integer,
    // 5 the binary data, 6 the reference to the polyline.
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[0].text, utf8ToGbkLiteral(u8"边界"));
    EXPECT_EQ(items[1].point[2], 3);
    EXPECT_EQ(items[4].integer, 123456);
    // Binary data is hex text in the file ("01FF") but two raw bytes in the item; the explicit
    // length says how many to compare.
    EXPECT_EQ(items[5].text, std::string("\x01\xff", 2));
    EXPECT_FALSE(items[6].id.isNull());
    x->close();
  }
  // Model and paper layouts exist whatever the version (R12 has none in its file).
  AcDbDictionary* layouts = nullptr;
  ASSERT_EQ(db->getLayoutDictionary(layouts, AcDb::kForRead), Acad::eOk);
  EXPECT_GE(layouts->numEntries(), 2u);
  layouts->close();
}

// ezdxf compares what it wrote with what tzprint made of it: the same entities (handles,
// kinds, layers), layouts, blocks, Xrecords and objects, unknown ones included.
const char* const kCompare =
    u8R"PY(
import sys, re, ezdxf
sys.stdout.reconfigure(encoding='utf-8')
def norm(s):
    return re.sub(r'\\U\+([0-9A-Fa-f]{4})', lambda m: chr(int(m.group(1), 16)), s) if isinstance(s, str) else s
def summary(path, with_objects):
    doc = ezdxf.readfile(path)
    out = {}
    for layout in doc.layouts:
        out['layout:' + layout.name] = sorted((e.dxf.handle, e.dxftype(), norm(e.dxf.layer)) for e in layout)
    for b in doc.blocks:
        if not b.name.lower().startswith(('*model', '*paper')):
            out['block:' + b.name] = sorted((e.dxf.handle, e.dxftype()) for e in b)
    if with_objects:
        out['xrecords'] = sorted((o.dxf.handle, [(t.code, norm(t.value)) for t in o.tags])
                                 for o in doc.objects if o.dxftype() == 'XRECORD')
        out['objects'] = sorted((o.dxf.handle, o.dxftype()) for o in doc.objects)
    return doc, out
with_objects = sys.argv[3] == '1'
a_doc, a = summary(sys.argv[1], with_objects)
b_doc, b = summary(sys.argv[2], with_objects)
aud = b_doc.audit()
print('errors=%d' % len(aud.errors))
for e in aud.errors:
    print('error=%s' % e.message)
diffs = [k for k in sorted(set(a) | set(b)) if a.get(k) != b.get(k)]
for k in diffs:
    print('diff=%s: %r != %r' % (k, a.get(k), b.get(k)))
print('diffs=%d' % len(diffs))
)PY";

// ezdxf writes a file, tzprint loads and saves it, and ezdxf then compares the two files. Handles
// are part of the comparison, so renumbering an entity counts as a difference. The comparison
// script decodes \U+XXXX escapes first, so an escaped character and the character itself count as
// equal.
TEST_P(DxfInteropVersions, ARoundTripThroughTzprintShowsEzdxfTheSameDrawing) {
  if (!tzt::ezdxfAvailable()) GTEST_SKIP() << "/usr/bin/python3 cannot import ezdxf";
  const std::string ver = GetParam();
  tzt::TempDir dir;
  const std::string in = dir.file("ez.dxf"), out = dir.file("tz.dxf");
  std::string text;
  ASSERT_EQ(tzt::runPython(kWrite, {ver, in}, text), 0) << text;
  ASSERT_EQ(db->readDwgFile(in.c_str()), Acad::eOk) << db->lastFileError();
  ASSERT_EQ(db->saveAs(out.c_str()), Acad::eOk) << db->lastFileError();
  // An R12 file has no objects: ezdxf makes its own on loading, with handles of its choosing.
  ASSERT_EQ(tzt::runPython(kCompare, {in, out, ver == "R12" ? "0" : "1"}, text), 0) << text;
  auto m = keyed(text);
  // The audit is of the file tzprint wrote, not of the one it read.
  EXPECT_EQ(m["errors"], "0") << text;
  EXPECT_EQ(m["diffs"], "0") << text;
}

// Runs both parameterised tests with each of the four versions, eight tests in all. The strings go
// to ezdxf.new unchanged, so they must be names it accepts.
INSTANTIATE_TEST_SUITE_P(Versions, DxfInteropVersions, ::testing::Values("R12", "R2000", "R2004", "R2018"));

}  // namespace

namespace {

// One script with two modes: "write" takes a path and a version and makes a four-cornered and a
// three-cornered wipeout; any other word takes paths and prints each wipeout's placement, flags
// and boundary, then the file's number of audit errors.
const char* kWipeouts = R"PY(
import sys, ezdxf
if sys.argv[1] == 'write':
    doc = ezdxf.new(sys.argv[3])
    msp = doc.modelspace()
    msp.add_wipeout([(1, 2), (5, 2), (5, 6), (1, 6)])
    msp.add_wipeout([(10, 0), (14, 1), (12, 5)])
    doc.saveas(sys.argv[2])
else:
    for path in sys.argv[2:]:
        doc = ezdxf.readfile(path)
        for w in doc.modelspace().query('WIPEOUT'):
            print(tuple(w.dxf.insert), tuple(w.dxf.u_pixel), tuple(w.dxf.v_pixel), w.dxf.flags, w.dxf.clipping,
                  w.dxf.clipping_boundary_type, [tuple(p) for p in w.boundary_path])
        print('errors', len(doc.audit().errors))
)PY";

}  // namespace

// Wipeouts as ezdxf writes them (their data under AcDbWipeout) come out of a read and a
// write as they went in, every version of the file.
TEST_F(DbTest, DxfInteropWipeoutsOfEzdxfComeBackUnchanged) {
  if (!tzt::ezdxfAvailable()) GTEST_SKIP() << "/usr/bin/python3 cannot import ezdxf";
  tzt::TempDir dir;
  // R12 is left out because that format has no WIPEOUT entity.
  for (const char* version : {"R2000", "R2004", "R2018"}) {
    SCOPED_TRACE(version);
    const std::string in = dir.file("in.dxf"), out = dir.file("out.dxf");
    std::string text;
    ASSERT_EQ(tzt::runPython(kWipeouts, {"write", in, version}, text), 0) << text;
    // A new database for each version, so that nothing loaded in an earlier pass reaches this
    // one's output; the two files are simply overwritten.
    AcDbDatabase d(false);
    ASSERT_EQ(d.readDwgFile(in.c_str()), Acad::eOk) << d.lastFileError();
    ASSERT_EQ(d.saveAs(out.c_str()), Acad::eOk) << d.lastFileError();
    std::string before, after;
    ASSERT_EQ(tzt::runPython(kWipeouts, {"read", in}, before), 0) << before;
    ASSERT_EQ(tzt::runPython(kWipeouts, {"read", out}, after), 0) << after;
    EXPECT_EQ(after, before);
    // Equality alone would also hold if both files had the same number of audit errors, so zero is
    // asked for separately.
    EXPECT_NE(after.find("errors 0"), std::string::npos) << after;
    expectClean(&d);
  }
}
