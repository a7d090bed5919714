/*
 * Builds a drawing through the database classes and notes the ids of what it adds in the caller's
 * struct. Later steps use earlier ids: the text and the viewport need the road layer, the
 * reference needs its block, the viewport needs the layout and its clip rectangle, and the group
 * needs the line and the text. The DxfAreaBytes tests save this drawing and compare it byte for
 * byte, so a changed value here can change their expected file too.
 */
#include "tests/platform/dxf/dxf_sample_drawing.h"

#include <gtest/gtest.h>
#include <string>
#include "platform/db/attribute.h"
#include "platform/db/attribute_definition.h"
#include "platform/db/block_reference.h"
#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/group.h"
#include "platform/db/hatch.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/line.h"
#include "platform/db/mtext.h"
#include "platform/db/polyline.h"
#include "platform/db/polyline2d.h"
#include "platform/db/text.h"
#include "platform/db/viewport.h"
#include "platform/db/wipeout.h"
#include "tests/fixtures/drawing_builders.h"

namespace {
// Keeps an object open for the length of a block and closes it at the block's end, so that later
// steps can open it again. A failed open is recorded as a test failure, which makes buildDxfSample
// return false.
template <class T>
struct Open {
  T* p = nullptr;
  Open(AcDbObjectId id, AcDb::OpenMode mode) { EXPECT_EQ(acdbOpenObject(p, id, mode), Acad::eOk); }
  ~Open() {
    if (p != nullptr) p->close();
  }
  T* operator->() const { return p; }
};
}  // namespace

bool buildDxfSample(AcDbDatabase* db, DxfSample& s) {
  s.ms = db->modelSpaceId();
  s.road = tzt::addLayer(db, "道路", 3);
  s.wall = tzt::addLayer(db, "WALL", 1);
  {
    Open<AcDbLayerTableRecord> w(s.wall, AcDb::kForWrite);
    w->setIsOff(true);
    w->setIsLocked(true);
  }
  s.text = tzt::addText(s.ms, "规划图", AcGePoint3d(1, 2, 0), 3.5);
  {
    Open<AcDbText> t(s.text, AcDb::kForWrite);
    t->setLayer(s.road);
    t->setRotation(0.5);
    // Centred text is placed by its alignment point, here (4, 5), so the mode and the point are
    // set together.
    t->setHorizontalMode(AcDb::kTextCenter);
    t->setAlignmentPoint(AcGePoint3d(4, 5, 0));
  }
  AcDbPolyline* p = new AcDbPolyline;
  p->addVertexAt(0, AcGePoint2d(0, 0), 0.25, 0.5, 1.5);
  p->addVertexAt(1, AcGePoint2d(10, 0), 0, 2, 2);
  // A bulge is the tangent of a quarter of the arc's angle and belongs to the segment starting at
  // its vertex: -1 is a clockwise half circle, here on the closing segment back to (0, 0).
  p->addVertexAt(2, AcGePoint2d(10, 10), -1, 0, 0);
  p->setClosed(true);
  s.poly = tzt::appendTo(s.ms, p);
  AcDb2dPolyline* q = new AcDb2dPolyline;
  Tz2dVertex v;
  v.position = AcGePoint2d(1, 1);
  v.bulge = 0.5;
  v.startWidth = 0.25;
  v.endWidth = 0.75;
  q->appendVertex(v);
  // The same struct serves again, so this vertex keeps the widths 0.25 and 0.75.
  v.position = AcGePoint2d(5, 1);
  v.bulge = 0;
  q->appendVertex(v);
  q->makeClosed();
  s.poly2d = tzt::appendTo(s.ms, q);
  AcDbMText* mt = new AcDbMText;
  std::string long_;
  for (int i = 0; i < 100; ++i) long_ += "多行";  // 400 bytes: chunks must not split a character
  mt->setContents((long_ + "\\Pend").c_str());
  s.mtext = tzt::appendTo(s.ms, mt);
  // A block with an attribute definition, and a reference with its attribute.
  s.block = tzt::addBlock(db, "图框");
  tzt::appendTo(s.block, new AcDbAttributeDefinition(AcGePoint3d(0, 0, 0), "默认", "TAG1", "提示"));
  AcDbBlockReference* ref = new AcDbBlockReference(AcGePoint3d(5, 5, 0), s.block);
  ref->setRotation(0.25);
  ref->setScaleFactors(AcGeScale3d(2, 3, 1));
  s.insert = tzt::appendTo(s.ms, ref);
  {
    Open<AcDbBlockReference> r(s.insert, AcDb::kForWrite);
    AcDbAttribute* a = new AcDbAttribute(AcGePoint3d(5, 5, 0), "值", "TAG1");
    EXPECT_EQ(r->appendAttribute(s.attribute, a), Acad::eOk);
    a->close();
  }
  // A hatch of a predefined pattern over a bulged loop.
  AcDbHatch* h = new AcDbHatch;
  EXPECT_EQ(h->setPattern(AcDbHatch::kPreDefined, "ANSI31"), Acad::eOk);
  h->setPatternScale(2);
  h->setPatternAngle(0.3);
  AcGePoint2dArray pts;
  AcGeDoubleArray bulges;
  pts.append(AcGePoint2d(0, 0));
  pts.append(AcGePoint2d(8, 0));
  pts.append(AcGePoint2d(8, 6));
  bulges.append(0);
  // Bulges go by point: 0.4 bends the edge from (8, 0) to (8, 6), which bows out by 0.4 * 3 = 1.2,
  // to x = 9.2.
  bulges.append(0.4);
  bulges.append(0);
  EXPECT_EQ(h->appendLoop(AcDbHatch::kExternal, pts, bulges), Acad::eOk);
  s.hatch = tzt::appendTo(s.ms, h);
  AcDbWipeout* wo = new AcDbWipeout;
  AcArray<AcGePoint2d> wb;
  wb.append(AcGePoint2d(0, 0));
  wb.append(AcGePoint2d(4, 0));
  wb.append(AcGePoint2d(2, 3));
  EXPECT_EQ(wo->setBoundary(wb), Acad::eOk);
  s.wipeout = tzt::appendTo(s.ms, wo);
  s.line = tzt::appendTo(s.ms, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0)));
  {
    Open<AcDbLine> l(s.line, AcDb::kForWrite);
    l->setXData({{1001, "TZAPP"}, {1000, "附加"}, {1040, "2.5"}});
  }
  // A paper layout with a clipped viewport freezing a layer.
  s.layout = tzt::addLayout(db, "图则1", &s.layoutBlock);
  s.clip = tzt::addRectangle(s.layoutBlock, 10, 10, 60, 50);
  AcDbViewport* vp = new AcDbViewport;
  // Width 50 and height 40 about (35, 30) cover 10 to 60 by 10 to 50, the same numbers as the clip
  // rectangle.
  vp->setCenterPoint(AcGePoint3d(35, 30, 0));
  vp->setWidth(50);
  vp->setHeight(40);
  vp->setViewCenter(AcGePoint2d(5, 5));
  vp->setViewHeight(20);
  vp->setTwistAngle(0.1);
  vp->setNumber(2);
  AcDbObjectIdArray frozen;
  frozen.append(s.road);
  vp->freezeLayersInViewport(frozen);
  s.viewport = tzt::appendTo(s.layoutBlock, vp);
  {
    Open<AcDbViewport> v2(s.viewport, AcDb::kForWrite);
    EXPECT_EQ(v2->setNonRectClipEntityId(s.clip), Acad::eOk);
    v2->setNonRectClipOn();
    v2->setLocked();
  }
  // A group of the line and the text.
  {
    AcDbDictionary* groups = nullptr;
    EXPECT_EQ(db->getGroupDictionary(groups, AcDb::kForWrite), Acad::eOk);
    AcDbGroup* g = new AcDbGroup("分组", false);
    g->append(s.line);
    g->append(s.text);
    EXPECT_EQ(groups->setAt("1F2E", g, s.group), Acad::eOk);
    g->close();
    groups->close();
  }
  // HasFailure covers the whole running test, so a failure from before this call also gives false.
  return !::testing::Test::HasFailure();
}
