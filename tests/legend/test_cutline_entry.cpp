// One legend entry: the sample box, its fill, frame and symbol, the label, and for line
// layers the sample line with its label symbol on a wipeout.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "legend/acad_cutline_mgr.h"
#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/fault_plan.h"
#include "platform/db/group.h"
#include "platform/db/object_pointer.h"
#include "platform/db/point.h"
#include "platform/db/raw_tags.h"
#include "platform/db/symbol_table_pointer.h"
#include "platform/db/resbuf.h"
#include "platform/ed/editor.h"
#include "platform/mfc/wait_cursor.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/legend/legend_fixture.h"

namespace {

using ::testing::ElementsAre;

// Shared by the tests that draw a single entry. They hand a style straight to the manager and then
// inspect what the drawing and the editor are left with: the entities in the target block, the
// groups, and the echo setting. The styles made here have m_selected at 1, so selection plays no
// part in these results.
class CutlineEntry : public LegendTest {
 protected:
  // The switches are plain ints so that a test can also pass values outside the known ones, such
  // as frame 2 or fill mode 3, and check how they are treated.
  CCutlineStyle Style(Adesk::Int32 id, int frame, int symbol, int fill) {
    CCutlineStyle s;
    s.m_layerId = id;
    s.m_drawFrame = frame;
    s.m_drawSymbol = symbol;
    s.m_selected = 1;
    s.m_fillMode = fill;
    return s;
  }
  // Reads the current CMDECHO value. Tests call it before and after drawing to prove that the
  // setting is put back.
  short Echo() {
    resbuf rb;
    EXPECT_EQ(acedGetVar("CMDECHO", &rb), RTNORM);
    return rb.resval.rint;
  }
  // CMDECHO is a short integer variable, so the buffer has to be tagged RTSHORT with its value in
  // rint, and a null rbnext ends the chain. The ASSERT leaves only this helper when it fails, not
  // the calling test.
  void SetEcho(short v) {
    resbuf rb;
    rb.restype = RTSHORT;
    rb.resval.rint = v;
    rb.rbnext = nullptr;
    ASSERT_EQ(acedSetVar("CMDECHO", &rb), RTNORM);
  }
  // The groups of the drawing: name and members.
  std::vector<std::pair<std::string, std::vector<AcDbObjectId>>> Groups() {
    std::vector<std::pair<std::string, std::vector<AcDbObjectId>>> out;
    AcDbDictionary* raw = nullptr;
    // A group dictionary that cannot be opened gives the same empty list as a drawing without
    // groups.
    if (db->getGroupDictionary(raw, AcDb::kForRead) != Acad::eOk) return out;
    AcDbObjectPointer<AcDbDictionary> groups;
    // The dictionary arrives already open as a raw pointer. Handing it to the smart pointer gets
    // it closed when the function returns, on whichever path.
    groups.acquire(raw);
    for (const AcDbDictionary::Entry& e : groups->entries()) {
      AcDbObjectPointer<AcDbGroup> g(e.id, AcDb::kForRead);
      if (!g) continue;
      AcDbObjectIdArray ids;
      g->allEntityIds(ids);
      out.push_back({e.key.str(), std::vector<AcDbObjectId>(ids.begin(), ids.end())});
    }
    return out;
  }
  CAcadCutlineMgr mgr;
};

// The outline of a 10 x 4 box drawn at the origin. The insertion point is the top left corner and
// the box hangs below it, so y runs from 0 to -4. The vertices go clockwise from that corner, and
// since vectors are compared, their order is part of the check.
const std::vector<AcGePoint2d> kBox = {AcGePoint2d(0, 0), AcGePoint2d(10, 0), AcGePoint2d(10, -4),
                                       AcGePoint2d(0, -4)};

TEST_F(CutlineEntry, AreaEntryWithFillAndFrameAtTheOrigin) {
  AddGisLayer(201, 2, "R居住", "居住用地").m_cadLayerInfo.m_colorIndex = 30;
  StoreCatalogue();
  const AcDbObjectId f = AreaFeature(201, 100, 100, 120, 110);
  // Starts with a kind that is wrong for the layer, so the check below proves that GetCutlineType
  // wrote the value.
  _enumEntityType kind = kPointEntity;
  EXPECT_EQ(mgr.GetCutlineType(f, kind), 1);
  EXPECT_EQ(kind, kAreaEntity);

  ASSERT_EQ(mgr.DrawCutlineByType(sheetBlockName, f, AcGePoint3d(0, 0, 0), Param(10, 4), Style(201, 1, 0, 1)), 1);
  const std::vector<SeenEntity> seen = SheetContents();
  // Fill outline, hatch, label, frame: two identical outlines, one under the hatch.
  ASSERT_THAT(Kinds(seen), ElementsAre("LWPOLYLINE", "HATCH", "TEXT", "LWPOLYLINE"));
  EXPECT_EQ(seen[0].points, kBox);
  EXPECT_TRUE(seen[0].closed);
  EXPECT_EQ(seen[3].points, kBox);
  EXPECT_EQ(seen[1].text, "SOLID");
  EXPECT_EQ(seen[1].color, 30);
  // The label starts one text gap right of the box, 10 + 1 = 11, and stands on the bottom line of
  // the box at -4. Its height is the box height.
  EXPECT_EQ(seen[2].position, AcGePoint3d(11, -4, 0));
  EXPECT_EQ(seen[2].height, 4);
  EXPECT_EQ(seen[2].text, "居住用地");
  for (const SeenEntity& s : seen) EXPECT_EQ(s.layer, "图例") << s.kind;
  EXPECT_EQ(seen[3].color, 256);  // only the hatch and the sample line get a colour
}

// Fill mode 0 draws no outline and no hatch, 1 is solid, 2 takes the layer's pattern, and other
// modes fall back to solid. An empty pattern also falls back to solid, but a pattern that cannot
// be found loses only the hatch: its outline and the label are still drawn and the call still
// returns 1.
TEST_F(CutlineEntry, FillModesFramesAndMissingPatterns) {
  const struct {
    int fill, frame;
    const char* pattern;  // the layer's hatch pattern
    std::vector<std::string> kinds;
    const char* drawn;  // the hatch's pattern, when there is one
  } cases[] = {
      {0, 0, "ANSI31", {"TEXT"}, nullptr},
      {1, 0, "ANSI31", {"LWPOLYLINE", "HATCH", "TEXT"}, "SOLID"},
      {2, 0, "ANSI31", {"LWPOLYLINE", "HATCH", "TEXT"}, "ANSI31"},
      {2, 0, "", {"LWPOLYLINE", "HATCH", "TEXT"}, "SOLID"},        // no pattern: solid
      {3, 0, "ANSI31", {"LWPOLYLINE", "HATCH", "TEXT"}, "SOLID"},  // another mode: solid
      {2, 0, "NO-SUCH-PATTERN", {"LWPOLYLINE", "TEXT"}, nullptr},  // drawn without the fill
      {0, 2, "", {"TEXT"}, nullptr},                               // only 1 draws a frame
      {0, 1, "", {"TEXT", "LWPOLYLINE"}, nullptr},
  };
  AddGisLayer(201, 2, "R居住", "居住用地");
  StoreCatalogue();
  const AcDbObjectId f = AreaFeature(201, 0, 0, 1, 1);
  for (const auto& c : cases) {
    // Changing the catalogue in memory is not enough: the pattern reaches the drawing only when
    // the catalogue is stored again. Index 0 is the one layer this test adds.
    catalogue.m_layers[0].m_cadLayerInfo.m_hatchPattern = c.pattern;
    StoreCatalogue();
    // A block of its own for each case keeps the entities of earlier cases out of the comparison.
    // The pointer difference is the index of the case, giving entry0, entry1 and so on.
    const AcDbObjectId block = tzt::addBlock(db, ("entry" + std::to_string(&c - cases)).c_str());
    CString name;
    {
      AcDbBlockTableRecordPointer b(block, AcDb::kForRead);
      name = b->name();
    }
    ASSERT_EQ(mgr.DrawCutlineByType(name, f, AcGePoint3d(0, 0, 0), Param(), Style(201, c.frame, 0, c.fill)), 1);
    const std::vector<SeenEntity> seen = Contents(block);
    EXPECT_EQ(Kinds(seen), c.kinds) << "fill " << c.fill << " frame " << c.frame << " pattern " << c.pattern;
    for (const SeenEntity& s : seen)
      if (s.kind == "HATCH") {
        EXPECT_EQ(s.text, c.drawn) << "fill " << c.fill << " pattern " << c.pattern;
      }
  }
}

TEST_F(CutlineEntry, SymbolsAreStretchedIntoTheBox) {
  SymbolBlock("树", -5, -2, 5, 2);                                              // 10 x 4
  tzt::addBlock(db, "空");                                                      // measures nothing
  tzt::appendTo(tzt::addBlock(db, "点"), new AcDbPoint(AcGePoint3d(0, 0, 0)));  // a single point: no size
  AddGisLayer(301, 0, "P树", "行道树").m_cadLayerInfo.m_styleText = "树";
  AddGisLayer(302, 0, "P空", "无符号").m_cadLayerInfo.m_styleText = "";
  AddGisLayer(303, 2, "A符号", "面符号").m_cadLayerInfo.m_styleText = "树";
  // The symbol is looked up by the layer's style text, not by the block the feature itself refers
  // to. The feature made for this layer uses an existing block, and its entry still gets no
  // symbol.
  AddGisLayer(304, 0, "P缺", "缺符号").m_cadLayerInfo.m_styleText = "没有这个块";
  AddGisLayer(305, 0, "P点", "点符号").m_cadLayerInfo.m_styleText = "点";
  StoreCatalogue();
  // Here drawSymbol is the style's switch and symbol says whether a block reference is expected.
  // The first row shows a point layer ignoring a switch of 0, while the two area rows differ in
  // nothing but the switch.
  const struct {
    AcDbObjectId feature;
    int drawSymbol;
    bool symbol;
    AcGeScale3d scale;
  } cases[] = {
      {PointFeature(301, AcGePoint3d(0, 0, 0), "树"), 0, true, {0.5, 1.5, 1}},  // point layers always
      {PointFeature(302, AcGePoint3d(0, 0, 0), "树"), 1, false, {}},            // no symbol named
      {AreaFeature(303, 0, 0, 1, 1), 0, false, {}},                             // area: only when styled
      {AreaFeature(303, 0, 0, 1, 1), 1, true, {0.5, 1.5, 1}},
      {PointFeature(304, AcGePoint3d(0, 0, 0), "树"), 1, false, {}},        // the block is missing
      {PointFeature(305, AcGePoint3d(0, 0, 0), "树"), 1, true, {1, 1, 1}},  // zero size keeps scale 1
  };
  for (const auto& c : cases) {
    const AcDbObjectId block = tzt::addBlock(db, ("entry" + std::to_string(&c - cases)).c_str());
    const CString name = ("entry" + std::to_string(&c - cases)).c_str();
    const CCutlineStyle style = Style(0, 0, c.drawSymbol, 0);  // the entry takes its style as given
    ASSERT_EQ(mgr.DrawCutlineByType(name, c.feature, AcGePoint3d(0, 0, 0), Param(20, 8), style), 1);
    const std::vector<SeenEntity> seen = Contents(block);
    const auto inserted =
        std::find_if(seen.begin(), seen.end(), [](const SeenEntity& s) { return s.kind == "INSERT"; });
    // Has to be an ASSERT: the checks below dereference the iterator, which would be the end of
    // the list if an expected symbol were absent.
    ASSERT_EQ(inserted != seen.end(), c.symbol) << "case " << (&c - cases);
    if (!c.symbol) continue;
    EXPECT_EQ(inserted->position, AcGePoint3d(10, -4, 0));
    EXPECT_DOUBLE_EQ(inserted->scale.sx, c.scale.sx) << "case " << (&c - cases);
    EXPECT_DOUBLE_EQ(inserted->scale.sy, c.scale.sy) << "case " << (&c - cases);
    EXPECT_DOUBLE_EQ(inserted->scale.sz, 1);
    EXPECT_EQ(inserted->layer, "图例");
  }
}

// The style text is read as a linetype name, a semicolon and a scale. Without a semicolon, or with
// nothing before it, both parts are ignored. A scale that is negative or not a number leaves 1,
// and a negative width leaves 0. The parts are independent: NOSUCH;3 keeps ByLayer but still sets
// the scale to 3.
TEST_F(CutlineEntry, SampleLineTakesTheLinetypeFromTheStyleText) {
  AddLinetype("DASHED");
  const struct {
    const char* style;
    double width;
    const char* linetype;
    double scale, constantWidth;
  } cases[] = {
      {"DASHED;2", 0.5, "DASHED", 2, 0.5},
      {"  DASHED  ;  2  ", 0, "DASHED", 2, 0},  // blanks trimmed
      {"DASHED", -1, "ByLayer", 1, 0},          // no ";": neither
      {";2", 0, "ByLayer", 1, 0},               // ";" first: neither
      {"DASHED;-1", 0, "DASHED", 1, 0},         // the linetype only
      {"DASHED;abc", 0, "DASHED", 1, 0},
      {"NOSUCH;3", 0, "ByLayer", 3, 0},  // a linetype the drawing lacks is not set
  };
  AddGisLayer(203, 1, "S道路", "道路").m_cadLayerInfo.m_colorIndex = 1;
  StoreCatalogue();
  // Given to DrawLine directly, so each style text can be tried without storing the catalogue
  // again.
  CCADLayerInfo look;
  look.m_colorIndex = 1;
  for (const auto& c : cases) {
    look.m_styleText = c.style;
    look.m_lineWidth = c.width;
    const AcDbObjectId block = tzt::addBlock(db, ("line" + std::to_string(&c - cases)).c_str());
    ASSERT_EQ(mgr.DrawLine(("line" + std::to_string(&c - cases)).c_str(), AcGePoint3d(0, 0, 0), &look, Param()),
              1);
    const std::vector<SeenEntity> seen = Contents(block);
    ASSERT_EQ(seen.size(), 1u);
    // The line runs the width of the box at half its height: 0 - 4 / 2 = -2, from x 0 to x 10.
    EXPECT_EQ(seen[0].points, (std::vector<AcGePoint2d>{AcGePoint2d(0, -2), AcGePoint2d(10, -2)}));
    EXPECT_FALSE(seen[0].closed);  // once across, so its dashes show
    EXPECT_EQ(seen[0].color, 1);
    EXPECT_EQ(seen[0].layer, "图例");
    EXPECT_EQ(seen[0].linetype, c.linetype) << c.style;
    EXPECT_EQ(seen[0].linetypeScale, c.scale) << c.style;
    EXPECT_EQ(seen[0].width, c.constantWidth) << c.style;
  }
  look.m_colorIndex = -1;  // a negative colour: no sample line
  // The block line0 exists from the first case, so the colour is the only reason for the 0.
  EXPECT_EQ(mgr.DrawLine("line0", AcGePoint3d(0, 0, 0), &look, Param()), 0);
  // A valid colour again, which leaves the missing block as the only cause of the next refusal.
  look.m_colorIndex = 1;
  EXPECT_EQ(mgr.DrawLine("no such block", AcGePoint3d(0, 0, 0), &look, Param()), 0);
}

// Adds a road layer with a label symbol, the case in which an entry also needs a wipeout, an
// editor command and a group. The tests derived from it draw the same road and vary one condition
// each.
class LineEntry : public CutlineEntry {
 protected:
  void SetUp() override {
    CutlineEntry::SetUp();
    // The block is 4 x 2 and centred on its base point, so a symbol placed at the box centre
    // covers equal distances to both sides.
    SymbolBlock("ARROW", -2, -1, 2, 1);
    CGHGISLayer& road = AddGisLayer(203, 1, "S道路", "道路");
    road.m_cadLayerInfo.m_colorIndex = 1;
    road.m_hasLabelSymbol = true;
    road.m_labelSymbol.m_blockName = "ARROW";
    // The entry uses half of the configured scale. With 2 here the symbol is drawn at scale 1, and
    // its extents remain the 4 x 2 of the block.
    road.m_labelSymbol.m_scaleX = road.m_labelSymbol.m_scaleY = road.m_labelSymbol.m_scaleZ = 2;
    StoreCatalogue();
    road_ = LineFeature(203, AcGePoint2d(0, 0), AcGePoint2d(50, 0));
  }
  AcDbObjectId road_;
};

TEST_F(LineEntry, LabelSymbolOnAWipeoutInTheTargetBlockGroupedUnderItsHandle) {
  // A precondition: if echo were already off, finding it unchanged at the end would not show that
  // it had been restored.
  ASSERT_EQ(Echo(), 1);
  // Emptied so that the search for WIPEOUT further down sees only what this one draw printed.
  tzEditor().commandLine().clear();
  // The style's symbol switch is 0 and the label symbol still appears: for a line layer it depends
  // on the layer's own label symbol settings.
  ASSERT_EQ(mgr.DrawCutlineByType(sheetBlockName, road_, AcGePoint3d(0, 0, 0), Param(10, 4), Style(203, 1, 0, 0)),
            1);
  const std::vector<SeenEntity> seen = SheetContents();
  // Sample line, wipeout, symbol above it, label, frame; the measuring symbol and the
  // outline the wipeout was made from are gone.
  ASSERT_THAT(Kinds(seen), ElementsAre("LWPOLYLINE", "WIPEOUT", "INSERT", "TEXT", "LWPOLYLINE"));
  for (const SeenEntity& s : seen) EXPECT_EQ(s.layer, "图例") << s.kind;
  const SeenEntity& symbol = seen[2];
  EXPECT_EQ(symbol.position, AcGePoint3d(5, -2, 0));
  EXPECT_EQ(symbol.scale.sx, 1);  // half the configured (2, 2, 2)
  EXPECT_EQ(symbol.scale.sy, 1);
  EXPECT_EQ(symbol.scale.sz, 1);
  EXPECT_EQ(symbol.rotation, 0);
  // The wipeout covers the symbol: 4 x 2 about the box centre.
  const SeenEntity& wipeout = seen[1];
  ASSERT_EQ(wipeout.points.size(), 4u);
  // Compares distances from the centre (5, -2), so the order of the corners does not matter: x has
  // to be 3 or 7 and y has to be -1 or -3.
  for (const AcGePoint2d& p : wipeout.points) {
    EXPECT_DOUBLE_EQ(std::fabs(p.x - 5), 2);
    EXPECT_DOUBLE_EQ(std::fabs(p.y + 2), 1);
  }
  // Nothing of it landed in model space, over the plan.
  for (const SeenEntity& s : Contents(tzt::modelSpace(db))) EXPECT_NE(s.kind, "WIPEOUT");
  // A handle has at most 16 hexadecimal digits plus the terminating null, so 32 characters are
  // enough.
  char handle[32];
  symbol.id.handle().getIntoAsciiBuffer(handle, sizeof handle);
  const auto groups = Groups();
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].first, handle);
  // The wipeout comes before the symbol in the group, the same order as in the block. Grouped, the
  // mask and its symbol can be picked together.
  EXPECT_THAT(groups[0].second, ElementsAre(wipeout.id, symbol.id));
  // The command ran without echo, and echo is back on.
  EXPECT_EQ(tzEditor().commandLine().text().find("WIPEOUT"), std::string::npos) << tzEditor().commandLine().text();
  EXPECT_EQ(Echo(), 1);
  // A count of 0 means that each wait cursor opened while drawing was also ended.
  EXPECT_EQ(CWaitCursor::nestingCount(), 0);
}

// Echo is set back to the value found before the command, not simply to 1. The one group shows
// that the wipeout branch really ran in this test.
TEST_F(LineEntry, EchoOffIsLeftAlone) {
  SetEcho(0);
  ASSERT_EQ(mgr.DrawCutlineByType(sheetBlockName, road_, AcGePoint3d(0, 0, 0), Param(10, 4), Style(203, 0, 0, 0)),
            1);
  EXPECT_EQ(Echo(), 0);
  EXPECT_EQ(Groups().size(), 1u);
}

TEST_F(LineEntry, RefusedWipeoutLeavesNoMaskNoGroupAndEchoRestored) {
  // Makes the editor refuse the wipeout command. The entry still counts as drawn and returns 1,
  // but the symbol is dropped together with its mask, and the echo setting must be restored on
  // this failing path too.
  tzEditor().faultPlan().arm(TzEditorFaultPlan::kCommand, "wipeout");
  ASSERT_EQ(mgr.DrawCutlineByType(sheetBlockName, road_, AcGePoint3d(0, 0, 0), Param(10, 4), Style(203, 0, 0, 0)),
            1);
  tzEditor().faultPlan().clear();
  // The sample line and the label; the measuring symbol and the outline are erased.
  EXPECT_THAT(Kinds(SheetContents()), ElementsAre("LWPOLYLINE", "TEXT"));
  EXPECT_TRUE(Groups().empty());
  EXPECT_EQ(Echo(), 1);
}

TEST_F(LineEntry, ALabelSymbolWhoseBlockIsMissingIsLeftOut) {
  // Only the block name changes. The layer id stays the same, so the road's attributes still lead
  // to this layer once the catalogue is stored again.
  catalogue.m_layers[0].m_labelSymbol.m_blockName = "NO-SUCH-BLOCK";
  StoreCatalogue();
  ASSERT_EQ(mgr.DrawCutlineByType(sheetBlockName, road_, AcGePoint3d(0, 0, 0), Param(10, 4), Style(203, 0, 0, 0)),
            1);
  EXPECT_THAT(Kinds(SheetContents()), ElementsAre("LWPOLYLINE", "TEXT"));
  EXPECT_TRUE(Groups().empty());
  EXPECT_EQ(Echo(), 1);
}

TEST_F(LineEntry, AnAngleOfHalfATurnIsCutToNearlyNothing) {
  // A box drawn leftwards runs the sample line from right to left: half a turn, from which
  // 3.1415926 is taken away.
  ASSERT_EQ(mgr.DrawCutlineByType(sheetBlockName, road_, AcGePoint3d(0, 0, 0), Param(-10, 4), Style(203, 0, 0, 0)),
            1);
  for (const SeenEntity& s : SheetContents())
    if (s.kind == "INSERT") {
      // The remainder is about 5.4e-8. A tolerance of 1e-12 is fine enough to tell it from an
      // exact 0, so the test pins the shortened constant being subtracted.
      EXPECT_NEAR(s.rotation, 3.14159265358979 - 3.1415926, 1e-12);
    }
}

// Nothing is drawn and 0 is returned when the entity has no usable attributes, is erased, or names
// an unknown layer, and when the target block does not exist. The styles ask for frame, symbol and
// fill, so the refusals cannot come from a style that had nothing to draw.
TEST_F(CutlineEntry, WhatIsNoFeatureDrawsNothing) {
  AddGisLayer(201, 2, "R居住", "居住用地");
  StoreCatalogue();
  const AcDbObjectId plain = tzt::addRectangle(tzt::modelSpace(db), 0, 0, 1, 1);
  const AcDbObjectId erased = AreaFeature(201, 0, 0, 1, 1);
  {
    // The inner scope closes the entity before the manager tries to open it.
    AcDbEntityPointer e(erased, AcDb::kForWrite);
    e->erase();
  }
  // The layer is an area layer, so a kind that still reads kLineEntity afterwards proves that a
  // failed lookup leaves the output argument alone.
  _enumEntityType kind = kLineEntity;
  EXPECT_EQ(mgr.GetCutlineType(plain, kind), 0);
  EXPECT_EQ(mgr.GetCutlineType(erased, kind), 0);
  EXPECT_EQ(kind, kLineEntity);
  for (const AcDbObjectId& id : {plain, erased})
    EXPECT_EQ(mgr.DrawCutlineByType(sheetBlockName, id, AcGePoint3d(0, 0, 0), Param(), Style(201, 1, 1, 1)), 0);
  // Attributes cut short, under the wrong group codes, or of a layer the catalogue lacks.
  const RawTags bad[] = {
      {{1001, "TZGIS"}},
      {{1001, "TZGIS"}, {1000, "201"}},
      {{1001, "TZGIS"}, {1071, "999"}},
  };
  for (const RawTags& xdata : bad) {
    const AcDbObjectId id = tzt::addRectangle(tzt::modelSpace(db), 0, 0, 1, 1, 0, "R居住");
    {
      AcDbEntityPointer e(id, AcDb::kForWrite);
      e->setXData(xdata);
    }
    EXPECT_EQ(mgr.GetCutlineType(id, kind), 0) << xdata.back().value;
    EXPECT_EQ(mgr.DrawCutlineByType(sheetBlockName, id, AcGePoint3d(0, 0, 0), Param(), Style(201, 1, 1, 1)), 0);
  }
  const AcDbObjectId good = AreaFeature(201, 0, 0, 1, 1);
  // The feature is valid here, so the 0 comes from the unknown block name.
  EXPECT_EQ(mgr.DrawCutlineByType("no such block", good, AcGePoint3d(0, 0, 0), Param(), Style(201, 1, 1, 1)), 0);
  EXPECT_TRUE(SheetContents().empty());
}

TEST_F(CutlineEntry, RefusedAppendsLeaveNothingBehind) {
  AddGisLayer(201, 2, "R居住", "居住用地");
  StoreCatalogue();
  const AcDbObjectId f = AreaFeature(201, 0, 0, 1, 1);
  // Limited to the sheet's block, so the fault concerns the place the entry is drawn into.
  db->faultPlan().arm(AcDbFaultPlan::kAppendToBlock, sheetBlock);
  // A return of 1 does not promise that anything was drawn: every append is refused here and the
  // block stays empty. A block that cannot be opened for writing, tried below, gives 0 instead.
  EXPECT_EQ(mgr.DrawCutlineByType(sheetBlockName, f, AcGePoint3d(0, 0, 0), Param(), Style(201, 1, 1, 1)), 1);
  db->faultPlan().clear();
  EXPECT_TRUE(SheetContents().empty());
  // A target block that does not open for write: nothing of the entry.
  db->faultPlan().arm(AcDbFaultPlan::kOpenForWrite, sheetBlock);
  EXPECT_EQ(mgr.DrawCutlineByType(sheetBlockName, f, AcGePoint3d(0, 0, 0), Param(), Style(201, 1, 1, 1)), 0);
  db->faultPlan().clear();
  EXPECT_TRUE(SheetContents().empty());
}

}  // namespace
