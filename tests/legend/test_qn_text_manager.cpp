/*
 * Drives CQNTextManager against a drawing and reads the results back from the stored texts. Tests
 * create a text from plain arguments or from a CAcadAcDbText record, keep the id and pass it to
 * Read, which copies the values out and closes the text before anything is compared. Passing
 * nullptr as the database means the working one, here the fixture's db, so Model can count what
 * was added. Refusals are provoked with bad arguments or through the drawing's fault plan, which
 * stays armed until it is cleared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "legend/qn_text_manager.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/fault_plan.h"
#include "platform/db/host_services.h"
#include "platform/db/symbol_table.h"
#include "platform/db/text.h"
#include "platform/db/text_metrics.h"
#include "platform/ge/extents.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/fixtures/probe_entity.h"

namespace {

struct TextData {
  std::string text, layer;
  AcGePoint3d position, alignment;
  double height = 0, rotation = 0, widthFactor = 0;
  int color = 0;
  AcDbObjectId style, owner;
  int horz = 0, vert = 0;
};

// An id that does not open is recorded as a failure and yields the defaults, so the caller's
// comparisons still run instead of reading through a null pointer.
TextData Read(const AcDbObjectId& id) {
  TextData d;
  AcDbText* t = nullptr;
  if (acdbOpenObject(t, id, AcDb::kForRead) != Acad::eOk) {
    ADD_FAILURE() << "no text";
    return d;
  }
  d.text = t->textString().str();
  d.layer = t->layer().str();
  d.position = t->position();
  d.alignment = t->alignmentPoint();
  d.height = t->height();
  d.rotation = t->rotation();
  d.widthFactor = t->widthFactor();
  d.color = t->colorIndex();
  d.style = t->textStyle();
  d.owner = t->ownerId();
  d.horz = t->horizontalMode();
  d.vert = t->verticalMode();
  t->close();
  return d;
}

void ExpectAt(const AcGePoint3d& p, double x, double y, double z = 0) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
  EXPECT_NEAR(p.z, z, 1e-9);
}

class TextManager : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    tzt::addLayer(db, "标注", 3);
  }
  std::vector<AcDbObjectId> Model() { return tzt::liveEntities(db->modelSpaceId()); }
  CQNTextManager mgr;
};

TEST_F(TextManager, DefaultsAndSetters) {
  EXPECT_TRUE(mgr.m_styleId.isNull());
  EXPECT_EQ(mgr.m_textHeight, 2.5);
  EXPECT_EQ(mgr.m_rotation, 0);
  EXPECT_EQ(mgr.m_yOffset, 0);
  EXPECT_EQ(mgr.m_dimTexts, nullptr);
  mgr.SetInsertPt(AcGePoint3d(1, 2, 3));
  // The insert point loses its z: (1, 2, 3) is kept as (1, 2, 0).
  ExpectAt(mgr.m_insertPt, 1, 2, 0);
  mgr.SetTextHeight(4);
  mgr.SetTextRotation(0.5);
  mgr.SetTextYOffset(-5);
  CArray<CAcadAcDbText, CAcadAcDbText&> list;
  CArray<CAcadAcDbText, CAcadAcDbText&>* p = &list;
  // This hands the list to the manager, which keeps the pointer and not the records. The list must
  // therefore outlive the manager and its copies.
  mgr.GetDimAcDbTextArr(p);
  CQNTextManager copy(mgr);
  CQNTextManager assigned;
  assigned = mgr;
  for (const CQNTextManager* m : {&copy, &assigned}) {
    EXPECT_EQ(m->m_textHeight, 4);
    EXPECT_EQ(m->m_rotation, 0.5);
    EXPECT_EQ(m->m_yOffset, -5);
    EXPECT_EQ(m->m_dimTexts, &list);  // both refer to the caller's list
  }
}

// The numbers differ from each other so that two arguments passed on in the wrong order would
// show. With nullptr for the database the text lands in the model space of db.
TEST_F(TextManager, CreateTextSetsEveryValue) {
  const AcDbObjectId id =
      mgr.CreateAcDbText("图例", "标注", 5, AcGePoint3d(1, 2, 3), 3.5, 0.25, 0.8, db->textstyle(), nullptr);
  ASSERT_FALSE(id.isNull());
  const TextData d = Read(id);
  EXPECT_EQ(d.text, "图例");
  EXPECT_EQ(d.layer, "标注");
  ExpectAt(d.position, 1, 2, 3);
  EXPECT_EQ(d.height, 3.5);
  EXPECT_EQ(d.rotation, 0.25);
  EXPECT_EQ(d.widthFactor, 0.8);
  EXPECT_EQ(d.color, 5);
  EXPECT_EQ(d.style, db->textstyle());
  EXPECT_EQ(d.owner, db->modelSpaceId());
}

TEST_F(TextManager, CreateTextRefusals) {
  const struct {
    const char* text;
    const char* layer;
    long color;
    double height, widthFactor;
    bool made;
    double keptWidth;
  } cases[] = {
      {"", "0", 7, 2.5, 1, false, 0},  // an empty string makes nothing
      {"a", "", 7, 2.5, 1, true, 1},   // no layer named: the current one
      {"a", "0", 7, 2.5, 0, true, 1},  // 0 and -1 keep the default width factor
      {"a", "0", 7, 2.5, -1, true, 1},   {"a", "无此层", 7, 2.5, 1, false, 0},
      {"a", "0", 7, 0, 1, false, 0},                                           // the text refuses the height
      {"a", "0", -1, 2.5, 1, false, 0},                                        // no colour index
      {"a", "0", 257, 2.5, 1, false, 0}, {"a", "0", 65537, 2.5, 1, false, 0},  // would wrap to 1 if narrowed
      {"a", "0", 256, 2.5, 1, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + "/" + c.layer + "/" + std::to_string(c.color));
    // The cases share one drawing and the texts made stay in it, so each case is judged by the
    // growth since its own start.
    const std::size_t before = Model().size();
    const AcDbObjectId id = mgr.CreateAcDbText(c.text, c.layer, c.color, AcGePoint3d(), c.height, 0, c.widthFactor,
                                               AcDbObjectId::kNull, nullptr);
    EXPECT_EQ(!id.isNull(), c.made);
    EXPECT_EQ(Model().size(), before + (c.made ? 1 : 0));
    if (c.made) {
      EXPECT_EQ(Read(id).widthFactor, c.keptWidth);
      EXPECT_EQ(Read(id).layer, "0");
    }
  }
}

// The layer is looked up in the drawing the text is made for, not in the working one.
TEST_F(TextManager, CreateTextInAnotherDrawingTakesItsLayer) {
  // The layer 只在别处 exists only here and 标注 only in db, so a lookup in the wrong drawing would show
  // in both directions.
  AcDbDatabase other(true);
  tzt::addLayer(&other, "只在别处", 2);
  for (const bool aligned : {false, true}) {
    SCOPED_TRACE(aligned);
    const AcDbObjectId made =
        aligned ? mgr.CreateAcDbTextAndPos("x", "只在别处", 1, AcGePoint3d(), 2, 0, 0, AcDbObjectId::kNull, &other,
                                           AcDb::kTextLeft, AcDb::kTextBase)
                : mgr.CreateAcDbText("x", "只在别处", 1, AcGePoint3d(), 2, 0, 0, AcDbObjectId::kNull, &other);
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(made.database(), &other);
    AcDbText* t = nullptr;
    ASSERT_EQ(acdbOpenObject(t, made, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(t->layer(), "只在别处");
    EXPECT_EQ(t->layerId().database(), &other);
    t->close();
    // A layer only the working drawing has is no layer of the other drawing.
    EXPECT_TRUE(mgr.CreateAcDbText("x", "标注", 1, AcGePoint3d(), 2, 0, 0, AcDbObjectId::kNull, &other).isNull());
  }
  EXPECT_TRUE(Model().empty());
  expectClean(&other);
}

TEST_F(TextManager, RefusedAppendDeletesTheText) {
  db->faultPlan().arm(AcDbFaultPlan::kAppendToBlock, db->modelSpaceId());
  EXPECT_TRUE(mgr.CreateAcDbText("a", "0", 1, AcGePoint3d(), 2, 0, 0, AcDbObjectId::kNull, nullptr).isNull());
  EXPECT_TRUE(mgr.CreateAcDbTextAndPos("a", "0", 1, AcGePoint3d(), 2, 0, 0, AcDbObjectId::kNull, nullptr,
                                       AcDb::kTextLeft, AcDb::kTextBase)
                  .isNull());
  // Arming once is enough for both creations: the refusal repeats until clear(), hence a count of
  // 2.
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kAppendToBlock), 2);
  db->faultPlan().clear();
  EXPECT_TRUE(Model().empty());
}

TEST_F(TextManager, AppendToASpace) {
  tzt::ProbeEntity* e = new tzt::ProbeEntity(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  AcDbObjectId id;
  // The number picks the space: 1 is paper space, 0 model space.
  EXPECT_EQ(mgr.appendToPaperOrModelSpace(e, 1, id, nullptr), Acad::eOk);
  EXPECT_EQ(tzt::liveEntities(db->paperSpaceId()).back(), id);
  tzt::ProbeEntity* refused = new tzt::ProbeEntity();
  db->faultPlan().arm(AcDbFaultPlan::kOpenForWrite, db->modelSpaceId());
  EXPECT_EQ(mgr.appendToPaperOrModelSpace(refused, 0, id, nullptr), Acad::eRefused);
  db->faultPlan().clear();
  // After a refusal the entity still belongs to the caller, who has to delete it. CreateAcDbText
  // makes its own text and so has to do that itself.
  EXPECT_FALSE(refused->isDatabaseResident());
  delete refused;

  // With no working database a nullptr argument has nothing to fall back on: the append answers
  // 124 and leaves the entity with the caller, and the creation gives a null id. The setting is
  // global, so it is put back before the test ends.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  tzt::ProbeEntity* homeless = new tzt::ProbeEntity();
  EXPECT_EQ(mgr.appendToPaperOrModelSpace(homeless, 0, id, nullptr), 124);
  EXPECT_TRUE(mgr.CreateAcDbText("a", "", 1, AcGePoint3d(), 2, 0, 0, AcDbObjectId::kNull, nullptr).isNull());
  delete homeless;
  acdbHostApplicationServices()->setWorkingDatabase(db);
}

// Centred texts are placed about the given point from their own extents.
TEST_F(TextManager, CentredPlacement) {
  // The setting is global; the call returns the earlier value, which the last line of the test
  // puts back.
  const bool wasForced = tzForceTextMetricsFallback(true);
  // With the fallback metrics each double-byte character is one height wide and the ink
  // reaches from 0.2 heights below to one height above the baseline: six characters of
  // height 10/3 make a box 20 wide and 4 high.
  const double h = 10.0 / 3.0;
  // x and y are the expected position for the point (100, 50) and a 20 by 4 box. The aligned rows
  // move left by half the width, 100 - 20 / 2 = 90. Downwards, kTextMid takes half the height with
  // kTextVertMid and kTextBase, 50 - 4 / 2 = 48, and kTextTop takes all of it with either mode, 50
  // - 4 = 46. The remaining aligned rows stay at 50, kTextCenter with kTextVertMid among them.
  const struct {
    AcDb::TextHorzMode horz;
    AcDb::TextVertMode vert;
    double x, y;
    bool aligned;
  } cases[] = {
      {AcDb::kTextMid, AcDb::kTextVertMid, 90, 48, true},
      {AcDb::kTextMid, AcDb::kTextTop, 90, 46, true},
      {AcDb::kTextMid, AcDb::kTextBottom, 90, 50, true},
      {AcDb::kTextMid, AcDb::kTextBase, 90, 48, true},
      {AcDb::kTextCenter, AcDb::kTextBase, 90, 50, true},
      {AcDb::kTextCenter, AcDb::kTextTop, 90, 46, true},
      {AcDb::kTextCenter, AcDb::kTextVertMid, 90, 50, true},
      {AcDb::kTextLeft, AcDb::kTextTop, 100, 50, false},  // other modes: the point is the position
      {AcDb::kTextRight, AcDb::kTextBase, 100, 50, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.horz) + "/" + std::to_string(c.vert));
    const AcDbObjectId id = mgr.CreateAcDbTextAndPos("规划用地图例", "标注", 2, AcGePoint3d(100, 50, 7), h, 0, 0,
                                                     AcDbObjectId::kNull, nullptr, c.horz, c.vert);
    ASSERT_FALSE(id.isNull());
    const TextData d = Read(id);
    EXPECT_NEAR(d.position.x, c.x, 1e-9);
    EXPECT_NEAR(d.position.y, c.y, 1e-9);
    // An aligned text gets a position with z 0 while its alignment point keeps the given z of 7.
    // In the other modes the position takes the point whole and the alignment point stays at the
    // origin.
    EXPECT_EQ(d.position.z, c.aligned ? 0 : 7);
    if (c.aligned) ExpectAt(d.alignment, 100, 50, 7);
    else ExpectAt(d.alignment, 0, 0, 0);
    EXPECT_EQ(d.horz, c.horz);
    EXPECT_EQ(d.vert, c.vert);
    EXPECT_EQ(d.layer, "标注");
  }
  tzForceTextMetricsFallback(wasForced);
}

TEST_F(TextManager, CentredPlacementFollowsRealMetrics) {
  const AcDbObjectId id =
      mgr.CreateAcDbTextAndPos("Sheet 图幅", "0", 1, AcGePoint3d(10, 10, 0), 5, 0, 0.8, AcDbObjectId::kNull,
                               nullptr, AcDb::kTextMid, AcDb::kTextVertMid);
  ASSERT_FALSE(id.isNull());
  // A text outside the drawing with the same string, height, width factor and modes gives the box
  // to expect, since real metrics are not fixed numbers. Only its size is used, so it may stand at
  // the origin.
  AcDbText probe(AcGePoint3d(), "Sheet 图幅");
  probe.setHeight(5);
  probe.setWidthFactor(0.8);
  probe.setHorizontalMode(AcDb::kTextMid);
  probe.setVerticalMode(AcDb::kTextVertMid);
  AcDbExtents ext;
  ASSERT_EQ(probe.getGeomExtents(ext), Acad::eOk);
  const double w = ext.maxPoint().x - ext.minPoint().x, hgt = ext.maxPoint().y - ext.minPoint().y;
  // Guards against an empty box, with which the position checks below would pass without any
  // centring.
  EXPECT_GT(w, 5);
  const TextData d = Read(id);
  EXPECT_NEAR(d.position.x, 10 - w / 2, 1e-9);
  EXPECT_NEAR(d.position.y, 10 - hgt / 2, 1e-9);
}

// The two creation calls differ here. CreateAcDbText refuses an empty string and takes the current
// layer for an empty name; CreateAcDbTextAndPos refuses the empty name and accepts the empty
// string.
TEST_F(TextManager, AlignedTextNeedsALayerButNotAString) {
  EXPECT_TRUE(mgr.CreateAcDbTextAndPos("a", "", 1, AcGePoint3d(), 2, 0, 0, AcDbObjectId::kNull, nullptr,
                                       AcDb::kTextLeft, AcDb::kTextBase)
                  .isNull());
  EXPECT_TRUE(Model().empty());
  // An empty string has no extents: a centred one stands at the point itself.
  const AcDbObjectId id = mgr.CreateAcDbTextAndPos("", "0", 1, AcGePoint3d(4, 5, 0), 2, 0, -1, AcDbObjectId::kNull,
                                                   nullptr, AcDb::kTextMid, AcDb::kTextVertMid);
  ASSERT_FALSE(id.isNull());
  const TextData d = Read(id);
  EXPECT_EQ(d.text, "");
  ExpectAt(d.position, 4, 5);
  EXPECT_EQ(d.widthFactor, 1);
}

TEST_F(TextManager, TextsFromRecords) {
  CAcadAcDbText rec;
  rec.m_textString = "一";
  rec.m_layerName = "标注";
  rec.m_position.set(3, 4, 0);
  rec.m_height = 2;
  rec.m_colorIndex = 6;
  rec.m_horzMode = AcDb::kTextCenter;
  rec.m_vertMode = AcDb::kTextBase;
  AcDbObjectId plain, centred;
  EXPECT_EQ(mgr.ExecuteAppendAcDbText(rec, plain), 1);
  EXPECT_EQ(mgr.ExecuteAppendAcDbTextAndAdjustPos(rec, centred), 1);
  ExpectAt(Read(plain).position, 3, 4);
  // The plain call ignores the modes in the record; the adjusting one applies them.
  EXPECT_EQ(Read(plain).horz, AcDb::kTextLeft);
  EXPECT_EQ(Read(centred).horz, AcDb::kTextCenter);
  ExpectAt(Read(centred).alignment, 3, 4);
  EXPECT_LT(Read(centred).position.x, 3);
  rec.m_textString.Empty();
  // Starts as a valid id so that the null afterwards shows the failed call cleared it.
  AcDbObjectId none = plain;
  EXPECT_EQ(mgr.ExecuteAppendAcDbText(rec, none), 0);
  EXPECT_TRUE(none.isNull());
  CAcadAcDbText copy(rec), assigned;
  assigned = rec;
  for (const CAcadAcDbText* r : {&copy, &assigned}) {
    EXPECT_EQ(r->m_layerName, "标注");
    EXPECT_EQ(r->m_colorIndex, 6);
    EXPECT_EQ(r->m_horzMode, AcDb::kTextCenter);
  }
}

TEST_F(TextManager, ColumnOfTexts) {
  // Nothing to do counts as failure: 0 without a list and, below, 0 with an empty one.
  EXPECT_EQ(mgr.SetDimAcDbTextArr(), 0);
  CArray<CAcadAcDbText, CAcadAcDbText&> list;
  CArray<CAcadAcDbText, CAcadAcDbText&>* p = &list;
  mgr.GetDimAcDbTextArr(p);
  EXPECT_EQ(mgr.SetDimAcDbTextArr(), 0);
  const char* strings[] = {"甲", "", "丙", "丁"};
  for (const char* s : strings) {
    CAcadAcDbText rec;
    rec.m_textString = s;
    rec.m_layerName = "标注";
    rec.m_position.set(99, 99, 99);  // not used
    rec.m_styleId = AcDbObjectId::kNull;
    list.Add(rec);
  }
  mgr.SetStyleId(db->textstyle());
  // Record i stands at y = 20 - 5 * i, which gives 20, 15, 10 and 5. The empty second record uses
  // up 15, so the texts are at 20, 10 and 5. The z of 5 is dropped by SetInsertPt.
  mgr.SetInsertPt(AcGePoint3d(10, 20, 5));
  mgr.SetTextYOffset(-5);
  EXPECT_EQ(mgr.SetDimAcDbTextArr(), 1);
  const std::vector<AcDbObjectId> made = Model();
  ASSERT_EQ(made.size(), 3u);  // the empty record is skipped, its place kept
  const double ys[] = {20, 10, 5};
  for (int i = 0; i < 3; ++i) {
    const TextData d = Read(made[i]);
    ExpectAt(d.position, 10, ys[i]);
    EXPECT_EQ(d.style, db->textstyle());
    EXPECT_EQ(d.layer, "标注");
  }
}

TEST_F(TextManager, ChangingExistingTexts) {
  const AcDbObjectId text = mgr.CreateAcDbText("a", "0", 1, AcGePoint3d(), 2, 0, 0, AcDbObjectId::kNull, nullptr);
  const AcDbObjectId probe = tzt::appendTo(db->modelSpaceId(), new tzt::ProbeEntity());
  AcDbObjectId null;
  const struct {
    AcDbObjectId id;
    double factor;
    int result;
  } widths[] = {{text, 0.5, 1}, {text, 0, 0}, {probe, 0.5, 0}, {null, 0.5, 0}};
  for (const auto& c : widths) {
    AcDbObjectId id = c.id;
    double f = c.factor;
    EXPECT_EQ(mgr.AdjustWidthFactor(id, f), c.result) << c.factor;
  }
  // Still the 0.5 of the first row: the refused factor 0 changed nothing.
  EXPECT_EQ(Read(text).widthFactor, 0.5);
  AcDb::TextHorzMode right = AcDb::kTextRight;
  EXPECT_EQ(mgr.SetTextHorzMode(text, right), 1);
  EXPECT_EQ(Read(text).horz, AcDb::kTextRight);
  EXPECT_EQ(mgr.SetTextHorzMode(probe, right), 0);
  EXPECT_EQ(mgr.SetTextHorzMode(null, right), 0);
  // The text now refuses to open for writing, so the factor 2 is not applied and 0.5 stays.
  db->faultPlan().arm(AcDbFaultPlan::kOpenForWrite, text);
  AcDbObjectId id = text;
  double f = 2;
  EXPECT_EQ(mgr.AdjustWidthFactor(id, f), 0);
  db->faultPlan().clear();
  EXPECT_EQ(Read(text).widthFactor, 0.5);
}

}  // namespace
