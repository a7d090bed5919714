/*
 * Saves drawings as DXF, reads the files into new databases and checks what came back: handles,
 * classes, links, field values, header values and groups that must pass through as text. One group
 * of tests starts from a live drawing, sends it through a shared write-and-read helper and matches
 * objects of the two databases by handle, because an id belongs to one database. The other group
 * writes DXF text by hand, reads it, saves it again and searches the saved text for the expected
 * runs. Objects are opened in inner braces so that they are closed before the drawing is saved,
 * checked or deleted; a drawing with an open object refuses to be read over.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <string>
#include "platform/db/attribute.h"
#include "platform/db/attribute_definition.h"
#include "platform/db/block_reference.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/fault_plan.h"
#include "platform/db/group.h"
#include "platform/db/host_services.h"
#include "platform/db/hatch.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/layout.h"
#include "platform/db/line.h"
#include "platform/db/linetype_table_record.h"
#include "platform/db/mtext.h"
#include "platform/db/polyline.h"
#include "platform/db/polyline2d.h"
#include "platform/db/text.h"
#include "platform/db/unknown_object.h"
#include "platform/db/viewport.h"
#include "platform/db/wipeout.h"
#include "platform/db/xrecord.h"
#include "platform/dxf/dxf_tag_reader.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/fixtures/dxf_files.h"
#include "tests/platform/dxf/dxf_sample_drawing.h"

namespace {

// Every kind of value an Xrecord can hold, each under a code of that kind.
std::vector<AcDbXrecord::Item> everyKind(AcDbObjectId target) {
  // The order of the items counts: the Xrecord test takes index 12 to be the first object link,
  // code 330, so an item added before it would shift that check to another kind.
  std::vector<AcDbXrecord::Item> items;
  // Appends an item with default values and answers a reference into the vector. The next
  // push_back may move the items, so a reference is good only until the next call; p below is
  // filled completely before add is called again.
  auto add = [&](int code, RbValueKind kind) -> AcDbXrecord::Item& {
    AcDbXrecord::Item it;
    it.code = code;
    it.kind = kind;
    items.push_back(it);
    return items.back();
  };
  // A DXF value takes up one line, so the newline can only come back if the writer escapes it. The
  // caret and the backslash are themselves used in such escapes and must survive being written
  // beside one.
  add(1, RbValueKind::kString).text = "边界 text with ^ caret, \\ slash and a\nnew line";
  // An empty text still needs its own value line: were it dropped, the code and value lines after
  // it would be out of step.
  add(300, RbValueKind::kString).text = "";
  AcDbXrecord::Item& p = add(10, RbValueKind::kPoint);
  p.point[0] = 1.5;
  p.point[1] = -2.25;
  // Small enough to vanish if reals were written with a fixed six decimals.
  p.point[2] = 1e-7;
  add(40, RbValueKind::kReal).point[0] = 0.1;  // not exact in binary: must come back the same
  add(41, RbValueKind::kReal).point[0] = -123456789.125;
  // The integers sit at or near the ends of their ranges: -32768 is the least 16-bit value and
  // 2147483647 the greatest signed 32-bit one.
  add(70, RbValueKind::kShort).integer = -32768;
  add(290, RbValueKind::kShort).integer = 1;
  add(90, RbValueKind::kInt32).integer = 2147483647;
  add(91, RbValueKind::kInt32).integer = -7;
  // This is 2 to the 40th: its low 32 bits are all zero, so a path that went through a 32-bit
  // integer would bring back 0.
  add(160, RbValueKind::kInt64).integer = 1099511627776LL;
  // The length is given because the first byte is zero; built from the literal alone, the string
  // would be empty.
  add(310, RbValueKind::kBinary).text = std::string("\x00\x01\xff\x7f", 4);
  // Held as text and compared as text, unlike the links that follow, which are ids and have to
  // resolve to an object of the drawing.
  add(320, RbValueKind::kHandle).text = "1A2B";
  add(330, RbValueKind::kObjectId).id = target;
  add(340, RbValueKind::kObjectId).id = target;
  add(350, RbValueKind::kObjectId).id = target;
  add(360, RbValueKind::kObjectId).id = target;
  add(1071, RbValueKind::kInt32).integer = 42;
  return items;
}

// Compares two item lists field by field and puts the first difference into why, which is left
// untouched when they agree. Fields that an item's kind does not use are compared too, so both
// sides must leave them at the same defaults, as everyKind does.
bool sameItems(const std::vector<AcDbXrecord::Item>& a, const std::vector<AcDbXrecord::Item>& b,
               std::string& why) {
  if (a.size() != b.size()) {
    why = "count " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto &x = a[i], &y = b[i];
    // Reals are compared with ==, so even 0.1 must come back bit for bit. Links are compared by
    // handle, because the two lists come from different databases and their ids differ.
    const bool same = x.code == y.code && x.kind == y.kind && x.text == y.text && x.integer == y.integer &&
                      x.point[0] == y.point[0] && x.point[1] == y.point[1] && x.point[2] == y.point[2] &&
                      x.id.handle() == y.id.handle();
    if (!same) {
      why = "item " + std::to_string(i) + " (code " + std::to_string(x.code) + ")";
      return false;
    }
  }
  return true;
}

// Opens an object for the length of a scope and closes it at the end, also when an ASSERT leaves
// the test early. It must not outlive the database of the object, so it is always declared in
// braces that end before that database is deleted.
template <class T>
struct Open {
  T* p = nullptr;
  Open(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead) {
    // EXPECT is needed here because ASSERT returns from the function in a way a constructor does
    // not allow. A failed open is therefore recorded and the test goes on, which is why callers
    // test the object before they use it.
    EXPECT_EQ(acdbOpenObject(p, id, mode), Acad::eOk);
  }
  ~Open() {
    // p starts out null, so an object that was never opened is not closed.
    if (p != nullptr) p->close();
  }
  T* operator->() const { return p; }
  explicit operator bool() const { return p != nullptr; }
};

using tzt::idOf;

// The base of these tests: the drawing of the base fixture, a temporary folder, and the trip
// through a file. The database that roundTrip answers belongs to the test, which deletes it once
// everything opened from it is closed.
class DxfRoundTrip : public DbTest {
 protected:
  // Writes db and reads the file into a new database (no default drawing), which it answers.
  AcDbDatabase* roundTrip() {
    const std::string path = dir.file("trip.dxf");
    // A function that answers a value cannot use ASSERT, so a failed save or read is only
    // recorded, and the caller goes on with whatever the new database then holds.
    EXPECT_EQ(db->saveAs(path.c_str()), Acad::eOk) << db->lastFileError();
    // With a default drawing the new database would have objects of its own, and one the file had
    // lost could pass for one that was read.
    AcDbDatabase* back = new AcDbDatabase(false);
    EXPECT_EQ(back->readDwgFile(path.c_str()), Acad::eOk) << back->lastFileError();
    return back;
  }
  tzt::TempDir dir;
};

// One Xrecord goes into the named objects dictionary and another into a polyline's extension
// dictionary; after the trip both are found again by key, under the handles noted before it.
TEST_F(DxfRoundTrip, XrecordsWithEveryKindOfValueAndExtensionDictionaries) {
  const AcDbObjectId ms = db->modelSpaceId();
  const AcDbObjectId pl = tzt::addPolyline(ms, {{0, 0}, {10, 0}, {10, 10}});
  // Noted as plain numbers, since the handle is what the two drawings have in common, and needed
  // after the objects are closed.
  std::uint64_t xh = 0, xdh = 0, innerH = 0;
  {
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    AcDbXrecord* x = new AcDbXrecord;
    ASSERT_EQ(x->setItems(everyKind(pl)), Acad::eOk);
    AcDbObjectId xid;
    ASSERT_EQ(nod->setAt("区界图则", x, xid), Acad::eOk);
    // After setAt the database owns the record, so it is closed here and not deleted.
    x->close();
    nod->close();
    xh = xid.handle().value();
    // p and xd stay open to the closing brace, so both are closed again before roundTrip saves the
    // drawing.
    Open<AcDbPolyline> p(pl, AcDb::kForWrite);
    ASSERT_EQ(p->createExtensionDictionary(), Acad::eOk);
    Open<AcDbDictionary> xd(p->extensionDictionary(), AcDb::kForWrite);
    xdh = xd->objectId().handle().value();
    AcDbXrecord* inner = new AcDbXrecord;
    AcDbXrecord::Item it;
    it.code = 1;
    it.kind = RbValueKind::kString;
    it.text = "TZ";
    inner->setItems({it});
    AcDbObjectId innerId;
    ASSERT_EQ(xd->setAt("BorderXrecord", inner, innerId), Acad::eOk);
    inner->close();
    innerH = innerId.handle().value();
  }
  AcDbDatabase* back = roundTrip();
  {
    AcDbObjectId xid;
    Open<AcDbDictionary> nod(back->namedObjectsDictionaryId());
    ASSERT_EQ(nod->getAt("区界图则", xid), Acad::eOk);
    EXPECT_EQ(xid.handle().value(), xh);
    Open<AcDbXrecord> x(xid);
    std::string why;
    // The expected items are built anew around the polyline of the new drawing; its handle is the
    // old one, which is what sameItems compares.
    std::vector<AcDbXrecord::Item> want = everyKind(idOf(back, pl.handle().value()));
    EXPECT_TRUE(sameItems(x->items(), want, why)) << why;
    // Index 12 is the item of code 330. sameItems looks only at handles, so the id itself is
    // compared here, which also tells the databases apart.
    EXPECT_EQ(x->items()[12].id, idOf(back, pl.handle().value()));  // links resolve in the new drawing
    Open<AcDbPolyline> p(idOf(back, pl.handle().value()));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->extensionDictionary().handle().value(), xdh);
    Open<AcDbDictionary> xd(p->extensionDictionary());
    EXPECT_EQ(xd->ownerId(), p->objectId());
    AcDbObjectId innerId;
    ASSERT_EQ(xd->getAt("BorderXrecord", innerId), Acad::eOk);
    EXPECT_EQ(innerId.handle().value(), innerH);
    const std::vector<AcDbObjectId>& reactors = xd->persistentReactorIds();
    // Exactly one: the owner must not be listed twice, once from the file and once from the
    // dictionary being attached to it.
    ASSERT_EQ(reactors.size(), 1u);
    EXPECT_EQ(reactors[0], p->objectId());
  }
  expectClean(back);
  delete back;
}

// Every object of the drawing, by handle, with its class: a write and a read keep both.
std::map<std::uint64_t, std::string> handlesOf(AcDbDatabase* d) {
  std::map<std::uint64_t, std::string> out;
  for (std::size_t i = 0; i < d->slotCount(); ++i) {
    const AcDbObjectId id = d->slotAt(i);
    // Slots without a live object are passed over, so erased objects are not expected to come
    // back.
    if (!id.isValid() || id.isErased()) continue;
    AcDbObject* obj = nullptr;
    // An object that does not open is left out without a failure; in the map taken before the trip
    // it would simply go unchecked. Nothing should be open for writing when this is called.
    if (acdbOpenAcDbObject(obj, id, AcDb::kForRead) != Acad::eOk) continue;
    out[id.handle().value()] = obj->isA()->name();
    obj->close();
  }
  return out;
}

// The same fixture with db filled by the sample builder. s keeps the ids of what was built, all of
// them ids of db, so a test turns them into ids of the read drawing through their handles. A fatal
// failure in SetUp keeps the test body from running.
class DxfRoundTripDrawing : public DxfRoundTrip {
 protected:
  void SetUp() override {
    DxfRoundTrip::SetUp();
    ASSERT_TRUE(buildDxfSample(db, s));
  }
  DxfSample s;
};

TEST_F(DxfRoundTripDrawing, HandlesAndClassesOfEveryObjectAreKept) {
  const auto before = handlesOf(db);
  AcDbDatabase* back = roundTrip();
  const auto after = handlesOf(back);
  // The check goes one way: the new drawing may hold more objects than the old one, but each old
  // handle must be there with its class.
  for (const auto& h : before) {
    auto it = after.find(h.first);
    ASSERT_NE(it, after.end()) << "handle " << AcDbHandle(h.first).toString() << " (" << h.second << ") lost";
    EXPECT_EQ(it->second, h.second) << "handle " << AcDbHandle(h.first).toString();
  }
  EXPECT_GE(back->handseed().value(), db->handseed().value());
  // The map is ordered, so its last key is the highest handle in use, and the seed, the next
  // handle to be given out, must lie above it. With 2F as the highest, a seed of 2F would give the
  // same handle twice; 30 is the least that will do.
  EXPECT_GT(back->handseed().value(), after.rbegin()->first);
  expectClean(back);
  delete back;
}

TEST_F(DxfRoundTripDrawing, EntitiesComeBackFieldByField) {
  AcDbDatabase* back = roundTrip();
  // Turns an id of db into the id that has the same handle in the drawing read back.
  auto same = [&](AcDbObjectId id) { return idOf(back, id.handle().value()); };
  {
    Open<AcDbText> t(same(s.text));
    ASSERT_TRUE(t);
    EXPECT_STREQ(t->textStringConst(), "规划图");
    EXPECT_EQ(t->layer(), CString("道路"));
    EXPECT_DOUBLE_EQ(t->height(), 3.5);
    // DXF holds a text's rotation in degrees, so the radians pass through two conversions;
    // EXPECT_DOUBLE_EQ allows for a few units in the last place.
    EXPECT_DOUBLE_EQ(t->rotation(), 0.5);
    EXPECT_EQ(t->horizontalMode(), AcDb::kTextCenter);
    EXPECT_EQ(t->alignmentPoint(), AcGePoint3d(4, 5, 0));
  }
  {
    Open<AcDbPolyline> p(same(s.poly));
    ASSERT_TRUE(p);
    ASSERT_EQ(p->numVerts(), 3u);
    EXPECT_TRUE(p->isClosed());
    // One row for each vertex: bulge, start width, end width. They are plain reals in the file and
    // are compared exactly.
    const double want[3][3] = {{0.25, 0.5, 1.5}, {0, 2, 2}, {-1, 0, 0}};
    for (unsigned i = 0; i < 3; ++i) {
      // The 9 is a value that stands in no row, so a getter that sets nothing is noticed. Inside
      // this loop s is a width and hides the fixture's sample.
      double b = 9, s = 9, e = 9;
      p->getBulgeAt(i, b);
      p->getWidthsAt(i, s, e);
      EXPECT_EQ(b, want[i][0]) << i;
      EXPECT_EQ(s, want[i][1]) << i;
      EXPECT_EQ(e, want[i][2]) << i;
    }
  }
  {
    Open<AcDb2dPolyline> q(same(s.poly2d));
    ASSERT_TRUE(q);
    ASSERT_EQ(q->numVerts(), 2);
    EXPECT_TRUE(q->isClosed());
    Tz2dVertex v;
    q->getVertexAt(0, v);
    EXPECT_EQ(v.bulge, 0.5);
    EXPECT_EQ(v.startWidth, 0.25);
    EXPECT_EQ(v.endWidth, 0.75);
    Open<AcDb2dPolyline> orig(s.poly2d);
    // In DXF the vertices of this kind of polyline and the SEQEND that closes them are records
    // with handles of their own, which must be kept as well as the polyline's.
    EXPECT_EQ(q->vertexHandleAt(0), orig->vertexHandleAt(0));
    EXPECT_EQ(q->seqendHandle(), orig->seqendHandle());
    // Without this the comparison above would also pass if both handles were null.
    EXPECT_FALSE(q->seqendHandle().isNull());
  }
  {
    Open<AcDbMText> m(same(s.mtext));
    Open<AcDbMText> orig(s.mtext);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->contents(), orig->contents());
  }
  {
    Open<AcDbBlockReference> r(same(s.insert));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->blockTableRecord(), same(s.block));
    EXPECT_DOUBLE_EQ(r->rotation(), 0.25);
    EXPECT_DOUBLE_EQ(r->scaleFactors().sy, 3);
    ASSERT_EQ(r->attributeIds().size(), 1u);
    // The attribute is reached through the reference's own list, and further down its owner is
    // checked as well, so the link holds in both directions.
    EXPECT_EQ(r->attributeIds()[0], same(s.attribute));
    Open<AcDbAttribute> a(r->attributeIds()[0]);
    EXPECT_STREQ(a->tagConst(), "TAG1");
    EXPECT_STREQ(a->textStringConst(), "值");
    EXPECT_EQ(a->ownerId(), r->objectId());
  }
  {
    Open<AcDbBlockTableRecord> b(same(s.block));
    ASSERT_TRUE(b);
    ASSERT_EQ(b->entityIds().size(), 1u);
    Open<AcDbAttributeDefinition> d(b->entityIds()[0]);
    ASSERT_TRUE(d);
    EXPECT_STREQ(d->promptConst(), "提示");
  }
  {
    Open<AcDbHatch> h(same(s.hatch));
    ASSERT_TRUE(h);
    EXPECT_STREQ(h->patternName(), "ANSI31");
    EXPECT_EQ(h->patternType(), AcDbHatch::kPreDefined);
    EXPECT_DOUBLE_EQ(h->patternScale(), 2);
    EXPECT_NEAR(h->patternAngle(), 0.3, 1e-12);
    Open<AcDbHatch> orig(s.hatch);
    ASSERT_EQ(h->numPatternDefinitions(), orig->numPatternDefinitions());
    for (int k = 0; k < h->numPatternDefinitions(); ++k) {
      double a[5], b[5];
      // The trailing underscore keeps this array apart from the fixture's db.
      AcGeDoubleArray da, db_;
      h->getPatternDefinitionAt(k, a[0], a[1], a[2], a[3], a[4], da);
      orig->getPatternDefinitionAt(k, b[0], b[1], b[2], b[3], b[4], db_);
      // The five numbers of a pattern line may differ by rounding, up to 1e-12. Of its dashes only
      // the count is compared.
      for (int i = 0; i < 5; ++i) EXPECT_NEAR(a[i], b[i], 1e-12) << k;
      EXPECT_EQ(da.length(), db_.length());
    }
    ASSERT_EQ(h->numLoops(), 1);
    Adesk::Int32 type = 0;
    AcGePoint2dArray v;
    AcGeDoubleArray b;
    h->getLoopAt(0, type, v, b);
    ASSERT_EQ(v.length(), 3);
    EXPECT_EQ(v[2], AcGePoint2d(8, 6));
    EXPECT_EQ(b[1], 0.4);
    // The loop type is a set of bits: only the external one is required, so the others may differ
    // after the trip.
    EXPECT_EQ(type & AcDbHatch::kExternal, AcDbHatch::kExternal);
  }
  {
    Open<AcDbWipeout> w(same(s.wipeout));
    ASSERT_TRUE(w);
    const AcArray<AcGePoint2d> wb = w->boundary();
    ASSERT_EQ(wb.length(), 3);
    // Compared with a tolerance, because the file holds the corners as fractions of an image frame
    // and the drawing's coordinates are computed back from them.
    EXPECT_TRUE(wb[2].isEqualTo(AcGePoint2d(2, 3)));
  }
  {
    Open<AcDbLine> l(same(s.line));
    ASSERT_TRUE(l);
    ASSERT_EQ(l->xdata().size(), 3u);
    EXPECT_EQ(l->xdata()[1].value, "附加");
  }
  {
    Open<AcDbLayerTableRecord> w(same(s.wall));
    EXPECT_TRUE(w->isOff());
    EXPECT_TRUE(w->isLocked());
    // DXF marks a layer that is off by a negative colour number, so a red layer that is off stands
    // there as -1; the sign must become the off state and the colour come back as 1.
    EXPECT_EQ(w->color().colorIndex(), 1);
  }
  expectClean(back);
  delete back;
}

TEST_F(DxfRoundTripDrawing, LayoutsViewportsAndGroupsComeBack) {
  AcDbDatabase* back = roundTrip();
  auto same = [&](AcDbObjectId id) { return idOf(back, id.handle().value()); };
  {
    Open<AcDbLayout> l(same(s.layout));
    ASSERT_TRUE(l);
    CString name;
    l->getLayoutName(name);
    EXPECT_EQ(name, CString("图则1"));
    EXPECT_EQ(l->getBlockTableRecordId(), same(s.layoutBlock));
    Open<AcDbBlockTableRecord> b(same(s.layoutBlock));
    EXPECT_EQ(b->getLayoutId(), same(s.layout));
    // The overall viewport first, then the library's, then the clip outline as it was.
    ASSERT_GE(b->entityIds().size(), 3u);
    Open<AcDbViewport> overall(b->entityIds()[0]);
    ASSERT_TRUE(overall);
    EXPECT_EQ(overall->number(), 1);
  }
  {
    Open<AcDbViewport> v(same(s.viewport));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->number(), 2);
    EXPECT_DOUBLE_EQ(v->width(), 50);
    EXPECT_DOUBLE_EQ(v->viewHeight(), 20);
    EXPECT_NEAR(v->twistAngle(), 0.1, 1e-12);
    EXPECT_EQ(v->viewCenter(), AcGePoint2d(5, 5));
    EXPECT_TRUE(v->isLayerFrozenInViewport(same(s.road)));
    // A layer that is not frozen is checked too, or a viewport that froze all layers would pass.
    EXPECT_FALSE(v->isLayerFrozenInViewport(same(s.wall)));
    EXPECT_EQ(v->nonRectClipEntityId(), same(s.clip));
    EXPECT_TRUE(v->isNonRectClipOn());
    EXPECT_TRUE(v->isLocked());
    // The clip outline names its viewport among its reactors.
    Open<AcDbPolyline> c(same(s.clip));
    const auto& r = c->persistentReactorIds();
    EXPECT_NE(std::find(r.begin(), r.end(), v->objectId()), r.end());
  }
  {
    Open<AcDbGroup> g(same(s.group));
    ASSERT_TRUE(g);
    // A GROUP record carries no name of its own in DXF; the name is its key in the dictionary of
    // groups, so this also shows that the key was kept.
    EXPECT_EQ(g->name(), CString("1F2E"));
    EXPECT_EQ(g->description(), CString("分组"));
    EXPECT_FALSE(g->isSelectable());
    ASSERT_EQ(g->entityIds().size(), 2u);
    // The members are checked by position, because their order is part of the group.
    EXPECT_EQ(g->entityIds()[0], same(s.line));
    EXPECT_EQ(g->entityIds()[1], same(s.text));
  }
  expectClean(back);
  delete back;
}

TEST_F(DxfRoundTripDrawing, HeaderVariablesAndTheCurrentLayoutComeBack) {
  ASSERT_EQ(db->setClayer(s.road), Acad::eOk);
  // Making a paper layout current also turns tilemode off and moves the current space to that
  // layout's block. The next two lines make sure of this first, so that the checks after the trip
  // start from a state that differs from model space.
  ASSERT_EQ(db->setCurrentLayoutId(s.layout), Acad::eOk);  // a paper layout other than the first
  ASSERT_FALSE(db->tilemode());
  ASSERT_EQ(db->currentSpaceId(), s.layoutBlock);
  // Taken before the trip and compared with a tolerance after it.
  const AcGePoint3d lo = db->extmin(), hi = db->extmax();
  AcDbDatabase* back = roundTrip();
  EXPECT_EQ(back->clayer().handle(), s.road.handle());
  EXPECT_FALSE(back->tilemode());
  EXPECT_EQ(back->currentLayoutId().handle(), s.layout.handle());
  EXPECT_EQ(back->currentSpaceId().handle(), s.layoutBlock.handle());
  EXPECT_TRUE(back->extmin().isEqualTo(lo)) << back->extmin().x;
  EXPECT_TRUE(back->extmax().isEqualTo(hi)) << back->extmax().x;
  // roundTrip names no version when it saves, so this also fixes the version written by default.
  EXPECT_EQ(back->originalFileVersion(), AcDb::kDHL_1018);
  // The layout's block still holds its own viewports, whatever it is called in the file.
  {
    // Looked up by handle, since a lookup by block name could give the block of another layout.
    Open<AcDbBlockTableRecord> b(idOf(back, s.layoutBlock.handle().value()));
    EXPECT_EQ(b->getLayoutId().handle(), s.layout.handle());
    bool hasViewport = false;
    // Handles again: the ids in this block belong to the new drawing and s.viewport to the old
    // one.
    for (const AcDbObjectId& e : b->entityIds()) hasViewport = hasViewport || e.handle() == s.viewport.handle();
    EXPECT_TRUE(hasViewport);
  }
  expectClean(back);
  delete back;
}

// Compares the files of the second and third writes, not the first: once a drawing has been read
// from a file, writing and reading it again must change nothing, down to the order of the records.
TEST_F(DxfRoundTripDrawing, ASecondTripWritesTheSameFile) {
  AcDbDatabase* back = roundTrip();
  const std::string second = dir.file("second.dxf"), third = dir.file("third.dxf");
  ASSERT_EQ(back->saveAs(second.c_str()), Acad::eOk);
  AcDbDatabase again(false);
  ASSERT_EQ(again.readDwgFile(second.c_str()), Acad::eOk) << again.lastFileError();
  ASSERT_EQ(again.saveAs(third.c_str()), Acad::eOk);
  // Written as EXPECT_TRUE of a comparison because EXPECT_EQ would print both files whole when
  // they differ.
  EXPECT_TRUE(tzt::readFile(second) == tzt::readFile(third));
  expectClean(back);
  expectClean(&again);
  delete back;
}

TEST_F(DxfRoundTrip, AFailedWriteLeavesTheOldFile) {
  const std::string path = dir.file("kept.dxf");
  tzt::writeFile(path, "old contents");
  // Makes the write to this one path fail, to show that the old contents survive a failure.
  db->faultPlan().arm(AcDbFaultPlan::kFileWrite, path);
  EXPECT_EQ(db->saveAs(path.c_str()), Acad::eRefused);
  EXPECT_EQ(db->lastFileError().rfind(path + ":0: ", 0), 0u) << db->lastFileError();
  EXPECT_EQ(tzt::readFile(path), "old contents");
  // The successful save further down goes to the same path, so the planned failure has to be taken
  // away first.
  db->faultPlan().clear();
  // A real failure: the folder cannot take the temporary file.
  const std::string missing = dir.file("no/such/folder/x.dxf");
  EXPECT_NE(db->saveAs(missing.c_str()), Acad::eOk);
  EXPECT_NE(db->lastFileError().find("cannot create"), std::string::npos) << db->lastFileError();
  // And a good one replaces it, leaving no temporary file behind.
  ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk);
  // The first 15 characters: four for the 0 group with its line end, eight for SECTION with its
  // own, and three for the code that follows.
  EXPECT_EQ(tzt::readFile(path).substr(0, 15), "  0\nSECTION\n  2");
  std::string out;
  // Counts the folder's entries through the shell. kept.dxf must be the only one, which also rules
  // out a temporary file left by the failed save.
  EXPECT_EQ(std::system(("test $(ls '" + dir.path() + "' | wc -l) -eq 1").c_str()), 0);
}

// What the platform does not model passes through as the file had it.
TEST_F(DxfRoundTrip, UnknownEntitiesObjectsAndClassesAreWrittenBackUnchanged) {
  // The text puts data of its own in each of several places: a header variable, a CLASSES entry, a
  // whole SPLINE, an extra AcDbFuture part after a LINE, a 3D polyline with vertices and SEQEND,
  // and an object reached from the root dictionary. MYOBJ links to the line by handle 31, so its
  // text stays right only if handles are kept. The seed 200 lies above the highest handle used,
  // 40.
  const std::string text =
      "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1018\n  9\n$DWGCODEPAGE\n  3\nANSI_936\n"
      "  9\n$HANDSEED\n  5\n200\n  9\n$CUSTOMVAR\n 40\n1.25\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nCLASSES\n  0\nCLASS\n  1\nMYOBJ\n  2\nMyObject\n  3\nMyApp\n 90\n0\n"
      " 91\n1\n280\n0\n281\n0\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nENTITIES\n"
      "  0\nSPLINE\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbSpline\n 70\n8\n 71\n3\n 72\n0\n 73\n4\n"
      " 10\n0\n 20\n0\n 30\n0\n 10\n1\n 20\n2\n 30\n0\n 10\n3\n 20\n1\n 30\n0\n 10\n4\n 20\n4\n 30\n0\n"
      "  0\nLINE\n  5\n31\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n "
      "31\n0\n"
      "100\nAcDbFuture\n 77\n5\n"
      "  0\nPOLYLINE\n  5\n32\n100\nAcDbEntity\n  8\n0\n100\nAcDb3dPolyline\n 66\n1\n 10\n0\n 20\n0\n 30\n0\n "
      "70\n8\n"
      "  0\nVERTEX\n  5\n33\n330\n32\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\nAcDb3dPolylineVertex\n"
      " 10\n1\n 20\n2\n 30\n3.5\n 70\n32\n"
      "  0\nVERTEX\n  5\n34\n330\n32\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\nAcDb3dPolylineVertex\n"
      " 10\n4\n 20\n5\n 30\n6.5\n 70\n32\n"
      "  0\nSEQEND\n  5\n35\n330\n32\n100\nAcDbEntity\n  8\n0\n"
      "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n"
      "  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n  3\nMINE\n350\n40\n"
      "  0\nMYOBJ\n  5\n40\n330\nC\n100\nMyObject\n  1\n中文 text\n 40\n0.5\n340\n31\n"
      "  0\nENDSEC\n  0\nEOF\n";
  const std::string in = dir.file("in.dxf"), out = dir.file("out.dxf");
  tzt::writeFile(in, text);
  AcDbDatabase first(false);
  ASSERT_EQ(first.readDwgFile(in.c_str()), Acad::eOk) << first.lastFileError();
  ASSERT_EQ(first.saveAs(out.c_str()), Acad::eOk) << first.lastFileError();
  const std::string written = tzt::readFile(out);
  // Each part is searched for as one unbroken run. The last goes from the second vertex through
  // the SEQEND, so it also proves that the two follow each other with nothing between them and
  // keep their owner, 32.
  for (const char* part :
       {"SPLINE\n  5\n30\n", "100\nAcDbSpline\n 70\n8\n 71\n3\n 72\n0\n 73\n4\n 10\n0\n",
        "100\nAcDbFuture\n 77\n5\n", "MYOBJ\n  5\n40\n", "100\nMyObject\n  1\n中文 text\n 40\n0.5\n340\n31\n",
        "  1\nMYOBJ\n  2\nMyObject\n  3\nMyApp\n", "$CUSTOMVAR\n 40\n1.25\n",
        "VERTEX\n  5\n34\n330\n32\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\nAcDb3dPolylineVertex\n"
        " 10\n4\n 20\n5\n 30\n6.5\n 70\n32\n  0\nSEQEND\n  5\n35\n330\n32\n"})
    EXPECT_NE(written.find(part), std::string::npos) << part;
  AcDbDatabase second(false);
  ASSERT_EQ(second.readDwgFile(out.c_str()), Acad::eOk) << second.lastFileError();
  // Everything of the first reading is there again (the tables the writer had to add
  // for a file that had none come on top).
  const auto after = handlesOf(&second);
  for (const auto& h : handlesOf(&first)) {
    auto it = after.find(h.first);
    ASSERT_NE(it, after.end()) << AcDbHandle(h.first).toString();
    EXPECT_EQ(it->second, h.second);
  }
  expectClean(&first);
  expectClean(&second);
}

// How a drawing file becomes a block definition: read into a side database with no
// default drawing, copied, and inserted under a name.
TEST_F(DxfRoundTrip, AFileReadIntoASideDatabaseInsertsAsABlock) {
  AcDbDatabase source(true);
  tzt::addText(source.modelSpaceId(), "图签", AcGePoint3d(1, 1, 0));
  tzt::addRectangle(source.modelSpaceId(), 0, 0, 20, 10, 0.5);
  const std::string path = dir.file("template.dxf");
  ASSERT_EQ(source.saveAs(path.c_str()), Acad::eOk);
  // Without a default drawing, so that what wblock copies comes from the file alone.
  AcDbDatabase side(false);
  ASSERT_EQ(side.readDwgFile(path.c_str(), _SH_DENYWR, false, nullptr), Acad::eOk) << side.lastFileError();
  AcDbDatabase* copy = nullptr;
  ASSERT_EQ(side.wblock(copy), Acad::eOk);
  AcDbObjectId blockId;
  ASSERT_EQ(db->insert(blockId, "图签块", copy, true), Acad::eOk);
  // The database that wblock made belongs to the caller. Deleting it before the block is opened
  // shows that the definition in db does not lean on it.
  delete copy;
  AcDbBlockTableRecord* b = nullptr;
  ASSERT_EQ(acdbOpenObject(b, blockId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(b->name(), CString("图签块"));
  // Two entities in the order they were added: the text first, then the rectangle.
  ASSERT_EQ(b->entityIds().size(), 2u);
  AcDbText* t = nullptr;
  ASSERT_EQ(acdbOpenObject(t, b->entityIds()[0], AcDb::kForRead), Acad::eOk);
  EXPECT_STREQ(t->textStringConst(), "图签");
  t->close();
  b->close();
  expectClean(&source);
  expectClean(&side);
}

// Reading replaces the whole drawing, so an object still open would be left dangling.
TEST_F(DxfRoundTrip, ADrawingWithAnOpenObjectIsNotReplaced) {
  const std::string path = dir.file("any.dxf");
  ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  EXPECT_NE(db->readDwgFile(path.c_str()), Acad::eOk);
  EXPECT_NE(db->lastFileError().find("open"), std::string::npos) << db->lastFileError();
  // The refused read must have changed nothing: the pointer taken before it still leads to an
  // object open for reading.
  EXPECT_TRUE(ms->isReadEnabled());
  ms->close();
  // The same call with the record closed succeeds, so the open object was the only thing in the
  // way.
  EXPECT_EQ(db->readDwgFile(path.c_str()), Acad::eOk) << db->lastFileError();
}

// Groups that are well formed but make no object of their kind (an ellipse of ratio 0, a
// hatch loop of one vertex) keep the entity as the file had it rather than refuse the file.
TEST_F(DxfRoundTrip, EntitiesThePlatformCannotTakeAreKeptAsTheyWere) {
  const std::string ellipse =
      "  0\nELLIPSE\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbEllipse\n 10\n0\n 20\n0\n 30\n0\n"
      " 11\n1\n 21\n0\n 31\n0\n 40\n0\n 41\n0\n 42\n6.283185307179586\n";
  // Group 93 promises one vertex and one 10/20 pair follows, so the groups agree with each other;
  // it is only the loop they describe that cannot be built.
  const std::string hatch =
      "  0\nHATCH\n  5\n31\n100\nAcDbEntity\n  8\n0\n100\nAcDbHatch\n 10\n0\n 20\n0\n 30\n0\n  2\nSOLID\n"
      " 70\n1\n 71\n0\n 91\n1\n 92\n2\n 72\n0\n 73\n1\n 93\n1\n 10\n5\n 20\n5\n 97\n0\n 75\n0\n 76\n1\n 98\n0\n";
  // The file has neither HEADER nor TABLES, and the layer its entities name is not defined in it;
  // reading accepts that.
  const std::string text = "  0\nSECTION\n  2\nENTITIES\n" + ellipse + hatch + "  0\nENDSEC\n  0\nEOF\n";
  const std::string in = dir.file("odd.dxf"), out = dir.file("odd_out.dxf");
  tzt::writeFile(in, text);
  AcDbDatabase d(false);
  ASSERT_EQ(d.readDwgFile(in.c_str()), Acad::eOk) << d.lastFileError();
  for (std::uint64_t h : {0x30u, 0x31u}) {
    AcDbObject* o = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(o, idOf(&d, h), AcDb::kForRead), Acad::eOk);
    // The cast shows which class holds the entity: one that keeps groups, not an ellipse or a
    // hatch with made-up values.
    EXPECT_NE(AcDbUnknownEntity::cast(o), nullptr) << h;
    o->close();
  }
  ASSERT_EQ(d.saveAs(out.c_str()), Acad::eOk) << d.lastFileError();
  const std::string written = tzt::readFile(out);
  // The numbers are searched for as the file had them, 0 and 1; reals written from a modelled
  // object come out as 0.0 and 1.0, so a match means the kept groups were used.
  EXPECT_NE(written.find("100\nAcDbEllipse\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n0\n 31\n0\n 40\n0\n"),
            std::string::npos);
  EXPECT_NE(written.find(" 92\n2\n 72\n0\n 73\n1\n 93\n1\n 10\n5\n 20\n5\n 97\n0\n"), std::string::npos);
  expectClean(&d);
}

// Values outside what an enumeration of the object holds (a text's alignment, a line
// weight) are never cast into it: the object keeps its default and the group stays as
// the file had it, written back in the field's place, once.
TEST_F(DxfRoundTrip, ValuesOutsideAnEnumerationStayTheGroupsTheyWere) {
  // The values out of range are 72 of 1000 and 73 of -4 on the TEXT, 71 of 10 on the MTEXT, whose
  // attachments run from 1 to 9, and 370 of -331 on the layer and the LINE. The TEXT's two groups
  // stand in different AcDbText parts, so the checks below can tell whether each went back to its
  // own.
  const std::string text =
      "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  0\nLAYER\n  5\n40\n100\nAcDbSymbolTableRecord\n"
      "100\nAcDbLayerTableRecord\n  2\nthin\n 70\n0\n370\n-331\n  0\nENDTAB\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nENTITIES\n"
      "  0\nTEXT\n  5\n32\n100\nAcDbEntity\n  8\nthin\n100\nAcDbText\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n  1\nx\n"
      " 72\n1000\n100\nAcDbText\n 73\n-4\n"
      "  0\nMTEXT\n  5\n34\n100\nAcDbEntity\n  8\n0\n100\nAcDbMText\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n 71\n10\n"
      "  1\nx\n"
      "  0\nLINE\n  5\n35\n100\nAcDbEntity\n  8\n0\n370\n-331\n100\nAcDbLine\n 10\n0\n 20\n0\n 30\n0\n"
      " 11\n1\n 21\n0\n 31\n0\n"
      "  0\nENDSEC\n  0\nEOF\n";
  const std::string in = dir.file("modes.dxf"), out = dir.file("modes_out.dxf"),
                    again = dir.file("modes_again.dxf");
  tzt::writeFile(in, text);
  AcDbDatabase d(false);
  ASSERT_EQ(d.readDwgFile(in.c_str()), Acad::eOk) << d.lastFileError();
  {
    Open<AcDbText> t(idOf(&d, 0x32));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->horizontalMode(), AcDb::kTextLeft);
    EXPECT_EQ(t->verticalMode(), AcDb::kTextBase);
    Open<AcDbMText> m(idOf(&d, 0x34));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->attachment(), AcDbMText::kTopLeft);
    Open<AcDbLine> l(idOf(&d, 0x35));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->lineWeight(), AcDb::kLnWtByLayer);
    Open<AcDbLayerTableRecord> layer(idOf(&d, 0x40));
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->lineWeight(), AcDb::kLnWtByLwDefault);
  }
  ASSERT_EQ(d.saveAs(out.c_str()), Acad::eOk) << d.lastFileError();
  const std::string written = tzt::readFile(out);
  // Counts how often a run occurs in the saved text. Each search starts one character after the
  // last match, so overlapping matches count too.
  auto count = [&](const std::string& what) {
    int n = 0;
    for (std::size_t at = written.find(what); at != std::string::npos; at = written.find(what, at + 1)) ++n;
    return n;
  };
  for (const char* kept : {" 72\n1000\n", " 73\n-4\n", " 71\n10\n"}) EXPECT_EQ(count(kept), 1) << kept;
  EXPECT_EQ(count("370\n-331\n"), 2);  // the layer's and the line's
  // The field is not written beside the kept group, and each group stays in its part.
  const std::size_t layer = written.find("  2\nthin\n");
  ASSERT_NE(layer, std::string::npos);
  // The slice goes from the layer's name to the next 0 group, where its record ends. The weight
  // the object holds, kLnWtByLwDefault, is -3 in the file; written beside the kept -331 it would
  // give the record two 370 groups.
  EXPECT_EQ(written.substr(layer, written.find("  0\n", layer) - layer).find("370\n-3\n"), std::string::npos);
  // rfind gives the second AcDbText marker of the TEXT: the 72 has to stand before it, in the
  // first part, and the 73 after it.
  EXPECT_LT(written.find(" 72\n1000\n"), written.rfind("100\nAcDbText\n"));
  EXPECT_GT(written.find(" 73\n-4\n"), written.rfind("100\nAcDbText\n"));
  AcDbDatabase d2(false);
  ASSERT_EQ(d2.readDwgFile(out.c_str()), Acad::eOk) << d2.lastFileError();
  ASSERT_EQ(d2.saveAs(again.c_str()), Acad::eOk) << d2.lastFileError();
  const std::string second = tzt::readFile(again);
  // Cuts out everything from TABLES up to OBJECTS, which takes in the layer and the entities; the
  // header and the objects are left out of the comparison.
  auto tablesToObjects = [](const std::string& t) {
    return t.substr(t.find("TABLES\n"), t.find("OBJECTS\n") - t.find("TABLES\n"));
  };
  EXPECT_EQ(tablesToObjects(second), tablesToObjects(written));
  expectClean(&d);
  expectClean(&d2);
}

}  // namespace

namespace {

// A table the platform does not know keeps its records as their groups, whatever their
// names (a modelled kind's name too), and writes them back under their handles.
TEST_F(DxfRoundTrip, ATableOfAnUnknownNameIsKeptAsItWas) {
  // The three records are kept in a string of their own so that the saved file can be searched for
  // all of them at once. The second is a LAYER and the third a DIMSTYLE, kinds that would mean
  // something in a table of their own name; here the table's name decides.
  const std::string records =
      "  0\nTZFOO\n  5\n41\n330\n40\n100\nAcDbSymbolTableRecord\n100\nAcDbTzFoo\n  2\nfirst\n 70\n0\n  1\nfree "
      "text\n"
      "  0\nLAYER\n  5\n42\n330\n40\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\nnot a layer\n "
      "70\n0\n"
      "  0\nDIMSTYLE\n  5\n43\n330\n40\n100\nAcDbSymbolTableRecord\n100\nAcDbDimStyleTableRecord\n  2\nD\n "
      "70\n0\n";
  const std::string text =
      "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nTZFOO\n  5\n40\n330\n0\n100\nAcDbSymbolTable\n 70\n3\n" +
      records + "  0\nENDTAB\n  0\nENDSEC\n  0\nEOF\n";
  const std::string in = dir.file("foo.dxf"), out = dir.file("foo_out.dxf");
  tzt::writeFile(in, text);
  AcDbDatabase d(false);
  ASSERT_EQ(d.readDwgFile(in.c_str()), Acad::eOk) << d.lastFileError();
  ASSERT_EQ(d.saveAs(out.c_str()), Acad::eOk) << d.lastFileError();
  const std::string written = tzt::readFile(out);
  EXPECT_NE(written.find("  2\nTZFOO\n  5\n40\n"), std::string::npos);
  // A single search for the whole run: order, handles, owners and groups must all be unchanged,
  // with nothing put in between.
  EXPECT_NE(written.find(records), std::string::npos) << written;
  // The layer of that name was never made a layer.
  AcDbDatabase back(false);
  ASSERT_EQ(back.readDwgFile(out.c_str()), Acad::eOk) << back.lastFileError();
  for (std::uint64_t h : {0x40u, 0x41u, 0x42u, 0x43u}) EXPECT_FALSE(idOf(&back, h).isNull()) << h;
  {
    // Opened as the base class, which fits whatever the record became; the cast then tells that it
    // is not a layer.
    Open<AcDbObject> layer(idOf(&back, 0x42));
    EXPECT_EQ(AcDbLayerTableRecord::cast(layer.p), nullptr);
  }
  expectClean(&d);
  expectClean(&back);
}

}  // namespace

namespace {

// Texts without a style group are in STANDARD, whatever the drawing's current style.
TEST_F(DxfRoundTrip, TextsWithoutAStyleAreInStandard) {
  // Two style records alike but for handle and name, each built by a lambda called on the spot: 41
  // is Standard and 42 is Other.
  const std::string style = [](const char* h, const char* name) {
    return std::string("  0\nSTYLE\n  5\n") + h +
           "\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n  2\n" + name +
           "\n 70\n0\n 40\n0\n 41\n1\n 50\n0\n 42\n2.5\n  3\ntxt\n";
  }("41", "Standard") + [] {
    return std::string(
        "  0\nSTYLE\n  5\n42\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n  2\nOther\n"
        " 70\n0\n 40\n0\n 41\n1\n 50\n0\n 42\n2.5\n  3\ntxt\n");
  }();
  // The header makes Other the current style. A reader that gave texts without a style the current
  // one would answer 42 for the first TEXT and the MTEXT, where 41 is expected. The entities have
  // no subclass markers, which reading must also accept.
  const std::string text =
      "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$TEXTSTYLE\n  7\nOther\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nSTYLE\n  5\n40\n 70\n2\n" +
      style +
      "  0\nENDTAB\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nENTITIES\n"
      "  0\nTEXT\n  5\n50\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n  1\nplain\n"
      "  0\nTEXT\n  5\n51\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n  1\nstyled\n  7\nOther\n"
      "  0\nMTEXT\n  5\n52\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n  1\nm\n"
      "  0\nENDSEC\n  0\nEOF\n";
  const std::string in = dir.file("styles.dxf");
  tzt::writeFile(in, text);
  AcDbDatabase d(false);
  ASSERT_EQ(d.readDwgFile(in.c_str()), Acad::eOk) << d.lastFileError();
  {
    Open<AcDbText> plain(idOf(&d, 0x50)), styled(idOf(&d, 0x51));
    Open<AcDbMText> m(idOf(&d, 0x52));
    ASSERT_TRUE(plain && styled && m);
    EXPECT_EQ(plain->textStyle(), idOf(&d, 0x41));
    EXPECT_EQ(styled->textStyle(), idOf(&d, 0x42));
    EXPECT_EQ(m->textStyle(), idOf(&d, 0x41));
  }
  expectClean(&d);
}

}  // namespace

namespace {

// A text that code page 936 can only hold as \U+XXXX escapes grows when read: what was a
// line of 600 KB in the file is one of 1.4 MB in the drawing. It is written and read
// back whole; a text past even the raised limit leaves the file unwritten.
TEST_F(DxfRoundTrip, TextsGrownByEscapesAreWrittenSoTheyReadBack) {
  std::string thai;
  // Three bytes a time, so the value line is 600,000 bytes long.
  for (int i = 0; i < 200000; ++i) thai += "\xe0\xb8\x81";  // U+0E01, no form in code page 936
  const std::string in = dir.file("thai.dxf"), out = dir.file("thai_out.dxf");
  // The version matters: from AC1021 on DXF text is UTF-8, so under AC1032 the three bytes are
  // read as one character and not as bytes of a code page.
  tzt::writeFile(
      in,
      "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1032\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
      "  0\nTEXT\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n  1\n" +
          thai + "\n  0\nENDSEC\n  0\nEOF\n");
  AcDbDatabase d(false);
  ASSERT_EQ(d.readDwgFile(in.c_str()), Acad::eOk) << d.lastFileError();
  std::string held;
  {
    Open<AcDbText> t(idOf(&d, 0x30));
    ASSERT_TRUE(t);
    // Copied out, because the object is closed at the brace and the text is compared again after
    // the second reading.
    held = t->textString().str();
  }
  ASSERT_EQ(held.size(), 200000u * 7);  // "\U+0E01" each
  ASSERT_EQ(d.saveAs(out.c_str()), Acad::eOk) << d.lastFileError();
  AcDbDatabase back(false);
  ASSERT_EQ(back.readDwgFile(out.c_str()), Acad::eOk) << back.lastFileError();
  {
    Open<AcDbText> t(idOf(&back, 0x30));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->textString().str(), held);
  }
  {
    Open<AcDbText> t(idOf(&back, 0x30), AcDb::kForWrite);
    ASSERT_TRUE(t);
    // One character more than the longest line the reader takes. It is plain ASCII, so the length
    // does not change on the way to the file and the limit is passed by exactly one.
    t->setTextString(std::string(DxfTagReader::kMaxLine + 1, 'x').c_str());
  }
  const std::string tooLong = dir.file("too_long.dxf");
  // The save fails as a whole: a file with such a line could be written but not read back.
  EXPECT_EQ(back.saveAs(tooLong.c_str()), Acad::eFilerError);
  EXPECT_NE(back.lastFileError().find("not written"), std::string::npos) << back.lastFileError();
  EXPECT_FALSE(tzt::readFile(tooLong).size() > 0);
  expectClean(&d);
  expectClean(&back);
}

// A viewport's coordinates are groups of their own: in whatever order the file gives
// them, each sets its axis, and a direction given as zero leaves the one looking down.
TEST_F(DxfRoundTrip, ViewportCoordinatesReadInAnyOrder) {
  // The tens digit of a code gives the axis and the units digit the point: 17, 27 and 37 are x, y
  // and z of the target. The first viewport has z before x in its centre (30, 20, 10) and z first
  // in its target (37, 17, 27), so each value has to be placed by its code and not by its turn.
  const std::string text =
      "  0\nSECTION\n  2\nENTITIES\n"
      "  0\nVIEWPORT\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbViewport\n"
      " 30\n3\n 20\n2\n 10\n1\n 40\n8\n 41\n6\n 22\n5\n 12\n4\n 37\n9\n 17\n7\n 27\n8\n"
      "  0\nVIEWPORT\n  5\n31\n100\nAcDbEntity\n  8\n0\n100\nAcDbViewport\n 16\n0\n 26\n0\n 36\n0\n"
      "  0\nENDSEC\n  0\nEOF\n";
  const std::string in = dir.file("axes.dxf");
  tzt::writeFile(in, text);
  AcDbDatabase d(false);
  ASSERT_EQ(d.readDwgFile(in.c_str()), Acad::eOk) << d.lastFileError();
  {
    Open<AcDbViewport> v(idOf(&d, 0x30));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->centerPoint(), AcGePoint3d(1, 2, 3));
    EXPECT_EQ(v->viewCenter(), AcGePoint2d(4, 5));
    EXPECT_EQ(v->viewTarget(), AcGePoint3d(7, 8, 9));
    EXPECT_EQ(v->width(), 8);
    EXPECT_EQ(v->height(), 6);
    Open<AcDbViewport> flat(idOf(&d, 0x31));
    ASSERT_TRUE(flat);
    // A zero vector points nowhere, so the three zeros of the second viewport are not taken and
    // the direction stays at straight down.
    EXPECT_EQ(flat->viewDirection(), AcGeVector3d(0, 0, 1));
  }
  expectClean(&d);
}

}  // namespace

namespace {

// A wipeout whose image data lie under AcDbRasterImage, as some writers put them, keeps
// the groups it does not model from both of its parts, each written back once.
TEST_F(DxfRoundTrip, AWipeoutKeepsTheGroupsOfBothItsParts) {
  // The 290 group lies in the AcDbRasterImage part and the 291 in the AcDbWipeout part, so each
  // part has one group that is not modelled.
  const std::string text =
      "  0\nSECTION\n  2\nENTITIES\n"
      "  0\nWIPEOUT\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbRasterImage\n"
      " 90\n0\n 10\n-1\n 20\n-1\n 30\n0\n 11\n2\n 21\n0\n 31\n0\n 12\n0\n 22\n2\n 32\n0\n 13\n1\n 23\n1\n"
      " 71\n2\n 91\n4\n 14\n-0.5\n 24\n-0.5\n 14\n0.5\n 24\n-0.5\n 14\n0\n 24\n0.5\n 14\n-0.5\n 24\n-0.5\n"
      "290\n1\n100\nAcDbWipeout\n291\n7\n"
      "  0\nENDSEC\n  0\nEOF\n";
  const std::string in = dir.file("wipeout.dxf"), out = dir.file("wipeout_out.dxf");
  tzt::writeFile(in, text);
  AcDbDatabase d(false);
  ASSERT_EQ(d.readDwgFile(in.c_str()), Acad::eOk) << d.lastFileError();
  {
    Open<AcDbWipeout> w(idOf(&d, 0x30));
    ASSERT_TRUE(w);
    const AcArray<AcGePoint2d> b = w->boundary();
    // The file gives four corners, the last repeating the first; the boundary holds each corner
    // once.
    ASSERT_EQ(b.length(), 3);
    // The frame starts at (-1, -1) with sides of 2, and image y runs downwards. So (-0.5, -0.5)
    // gives x = -1 + 0 * 2 = -1 and y = -1 + (0.5 + 0.5) * 2 = 1, while (0, 0.5) gives x = -1 +
    // 0.5 * 2 = 0 and y = -1 + 0 * 2 = -1.
    EXPECT_TRUE(b[0].isEqualTo(AcGePoint2d(-1, 1)));
    EXPECT_TRUE(b[2].isEqualTo(AcGePoint2d(0, -1)));
  }
  ASSERT_EQ(d.saveAs(out.c_str()), Acad::eOk) << d.lastFileError();
  const std::string written = tzt::readFile(out);
  const std::size_t at = written.find("100\nAcDbWipeout\n");
  ASSERT_NE(at, std::string::npos);
  // From the marker to the next 0 group, which is the rest of the entity. Both kept groups are
  // looked for in it, although the 290 was read from the other part.
  const std::string wipeout = written.substr(at, written.find("  0\n", at) - at);
  for (const char* kept : {"290\n1\n", "291\n7\n"}) {
    EXPECT_NE(wipeout.find(kept), std::string::npos) << kept << wipeout;
    // The first and the last match are the same, so the group stands in the file once.
    EXPECT_EQ(written.find(kept), written.rfind(kept)) << kept;
  }
  // The writer puts the image data under AcDbWipeout alone, whichever marker they were read from.
  EXPECT_EQ(written.find("AcDbRasterImage"), std::string::npos);
  expectClean(&d);
}

}  // namespace

namespace {

// A lightweight polyline's vertex takes its widths and bulge in whatever order the file
// gives them, the last of a repeated one holding; the vertex id newer files give is passed
// over, whatever it holds. The vertices are written in the usual order.
TEST_F(DxfRoundTrip, PolylineVertexGroupsReadInAnyOrder) {
  // A 10 group begins a vertex, and what follows up to the next 10 belongs to it. The first has
  // its bulge before its widths and the end width before the start. The second gives 40 twice, 9
  // and then 0.25, and a 91 that would fail the file if it were read as a number. The third gives
  // neither widths nor bulge.
  const std::string text =
      "  0\nSECTION\n  2\nENTITIES\n"
      "  0\nLWPOLYLINE\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbPolyline\n 90\n3\n 70\n0\n"
      " 10\n1\n 20\n2\n 42\n0.5\n 91\n7\n 41\n2\n 40\n1\n"
      " 10\n3\n 20\n4\n 91\nnot a number\n 40\n9\n 40\n0.25\n 41\n0.75\n"
      " 10\n5\n 20\n6\n"
      "  0\nENDSEC\n  0\nEOF\n";
  const std::string in = dir.file("vertices.dxf"), out = dir.file("vertices_out.dxf");
  tzt::writeFile(in, text);
  AcDbDatabase d(false);
  ASSERT_EQ(d.readDwgFile(in.c_str()), Acad::eOk) << d.lastFileError();
  {
    Open<AcDbPolyline> p(idOf(&d, 0x30));
    ASSERT_TRUE(p);
    ASSERT_EQ(p->numVerts(), 3u);
    struct Expected {
      AcGePoint2d at;
      double start, end, bulge;
    };
    // Each row is the point, the start width, the end width and the bulge; what the file leaves
    // out is expected as 0.
    const Expected expected[] = {{{1, 2}, 1, 2, 0.5}, {{3, 4}, 0.25, 0.75, 0}, {{5, 6}, 0, 0, 0}};
    for (unsigned int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      AcGePoint2d at;
      // No vertex has -1 for any of these, so a getter that sets nothing shows up.
      double s = -1, e = -1, b = -1;
      p->getPointAt(i, at);
      p->getWidthsAt(i, s, e);
      p->getBulgeAt(i, b);
      EXPECT_EQ(at, expected[i].at);
      EXPECT_EQ(s, expected[i].start);
      EXPECT_EQ(e, expected[i].end);
      EXPECT_EQ(b, expected[i].bulge);
    }
  }
  ASSERT_EQ(d.saveAs(out.c_str()), Acad::eOk) << d.lastFileError();
  // Both widths are written even when they are 0, while a bulge of 0 is left out, as on the second
  // and third vertices, and no 91 is written. The closing 0 group shows that nothing follows the
  // last vertex.
  EXPECT_NE(tzt::readFile(out).find(" 10\n1.0\n 20\n2.0\n 40\n1.0\n 41\n2.0\n 42\n0.5\n"
                                    " 10\n3.0\n 20\n4.0\n 40\n0.25\n 41\n0.75\n"
                                    " 10\n5.0\n 20\n6.0\n 40\n0.0\n 41\n0.0\n  0\n"),
            std::string::npos);
  expectClean(&d);
}

}  // namespace

namespace {

// A linetype's dashes are modelled and written anew; a pattern with shapes or text is
// modelled too but its groups are kept whole, written back as the file had them.
TEST_F(DxfRoundTrip, LinetypesWithShapesOrTextAreKeptWhole) {
  // Kept apart so that the saved file can be searched for it as one run. The 340 names handle 11,
  // which no record of this file has; the group must come back all the same.
  const std::string complexDashes =
      " 72\n65\n 73\n2\n 40\n1.5\n 49\n1\n 74\n2\n 75\n0\n340\n11\n 46\n0.1\n 50\n0\n 44\n-0.1\n 45\n-0.05\n"
      "  9\nGAS\n 49\n-0.5\n 74\n0\n";
  const std::string text =
      "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLTYPE\n  5\n5\n330\n0\n100\nAcDbSymbolTable\n 70\n2\n"
      "  0\nLTYPE\n  5\n40\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n  2\nGAS_LINE\n"
      " 70\n0\n  3\nGas ---- GAS ----\n" +
      complexDashes +
      "  0\nLTYPE\n  5\n41\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n  2\nDASHED\n"
      " 70\n0\n  3\n__ __\n 72\n65\n 73\n2\n 40\n0.75\n 49\n0.5\n 74\n0\n 49\n-0.25\n 74\n0\n"
      "  0\nENDTAB\n  0\nENDSEC\n  0\nEOF\n";
  const std::string in = dir.file("linetypes.dxf"), out = dir.file("linetypes_out.dxf");
  tzt::writeFile(in, text);
  AcDbDatabase d(false);
  ASSERT_EQ(d.readDwgFile(in.c_str()), Acad::eOk) << d.lastFileError();
  {
    Open<AcDbLinetypeTableRecord> gas(idOf(&d, 0x40)), dashed(idOf(&d, 0x41));
    ASSERT_TRUE(gas);
    ASSERT_TRUE(dashed);
    // The numbers are modelled even though the groups are kept: the total of 1.5 is the dash of 1
    // plus the gap of 0.5, and a gap is held as a negative length.
    EXPECT_EQ(gas->patternLength(), 1.5);
    ASSERT_EQ(gas->numDashes(), 2);
    EXPECT_EQ(gas->dashLengthAt(0), 1);
    EXPECT_EQ(gas->dashLengthAt(1), -0.5);
    EXPECT_EQ(dashed->patternLength(), 0.75);
    ASSERT_EQ(dashed->numDashes(), 2);
    EXPECT_EQ(dashed->dashLengthAt(1), -0.25);
  }
  ASSERT_EQ(d.saveAs(out.c_str()), Acad::eOk) << d.lastFileError();
  const std::string written = tzt::readFile(out);
  // The run must hold the numbers as the file wrote them, 49 of 1 and not 1.0, which shows that
  // the kept groups were used. The 0 at its end shows that no modelled dashes follow.
  EXPECT_NE(written.find("  3\nGas ---- GAS ----\n" + complexDashes + "  0\n"), std::string::npos) << written;
  // The pattern length is both modelled and among the kept groups, so it could be written from
  // each; it must be there only once.
  EXPECT_EQ(written.find(" 40\n1.5\n"), written.rfind(" 40\n1.5\n"));  // once
  EXPECT_NE(written.find("  3\n__ __\n 72\n65\n 73\n2\n 40\n0.75\n 49\n0.5\n 74\n0\n 49\n-0.25\n 74\n0\n  0\n"),
            std::string::npos);
  expectClean(&d);
}

}  // namespace
