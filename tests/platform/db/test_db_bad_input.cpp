/*
 * Runs tables of calls that must be refused and checks after each one that the answer is the
 * wanted error, that the drawing's text is the same as before and that no object stays open. Calls
 * on an object are rows of maker, call and wanted status: run() makes a new object, opens it in
 * the tested mode, calls and compares. Calls on the database, the layout manager and the editor
 * open what they need themselves and go through runPlain(). The rows share one drawing, so the ids
 * they refer to are made before the first snapshot, and what a row opens it must also close.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>
#include "platform/db/arc.h"
#include "platform/db/attribute.h"
#include "platform/db/attribute_definition.h"
#include "platform/db/block_reference.h"
#include "platform/db/block_table_record.h"
#include "platform/db/circle.h"
#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/ellipse.h"
#include "platform/db/fault_plan.h"
#include "platform/db/group.h"
#include "platform/db/hatch.h"
#include "platform/db/host_services.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/layout.h"
#include "platform/db/layout_manager.h"
#include "platform/db/line.h"
#include "platform/db/linetype_table_record.h"
#include "platform/db/mtext.h"
#include "platform/db/polyline.h"
#include "platform/db/polyline2d.h"
#include "platform/db/symbol_table.h"
#include "platform/db/text.h"
#include "platform/db/text_style_table_record.h"
#include "platform/db/viewport.h"
#include "platform/db/wipeout.h"
#include "platform/db/xrecord.h"
#include "platform/ed/ads_name.h"
#include "platform/ed/ed_command.h"
#include "platform/ed/editor.h"
#include "platform/ed/find_file.h"
#include "platform/ed/system_variables.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/platform/db/bad_input_kinds.h"

// Every writing call of every kind, and every call given a bad value, answers an error and
// leaves the drawing as it was, with nothing left open.
namespace {

using namespace tzbad;

// NaN makes each ordered comparison false, so a test such as value <= 0 lets it through. The rows
// with kNaN show that the setters look for it apart from the range test.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// Infinity is greater than zero and so passes a plain sign test. Rows with kInf, or -kInf for a
// seed point, need a check that the number is finite.
const double kInf = std::numeric_limits<double>::infinity();

// One row of a table, filled in this order by brace lists. A row holds a maker and not an id, so
// the object is made when the row runs and no row sees what an earlier one did to its own object.
struct Case {
  const char* what;
  Maker make;
  Call call;
  // The rows of writingCalls leave this out and so want eNotOpenForWrite. In badValues the rows
  // that leave it out are calls without an answer, which are judged by the snapshot alone.
  Acad::ErrorStatus want = Acad::eNotOpenForWrite;  // not looked at for calls that answer nothing
};

// Adds two runners to the fixture that supplies the drawing db: run() for a call on one object in
// a given open state, and runPlain() for calls that do their own opening. Both clear the recorded
// violations at the end of a row, so that one row's violations are not counted against the next.
class DbBadInput : public DbTest {
 protected:
  // Makes the case's object, opens it as told (or opens and closes it again when mode is
  // null), runs the call and checks the answer, the drawing and the accounting. A write
  // outside a write open is recorded as a violation (shown elsewhere); a bad value under
  // the right open is not.
  void run(const Case& c, const AcDb::OpenMode* mode) {
    // The trace names the row and the open state in a failure message, since the same table is run
    // both for read and closed. A write open adds nothing to the name.
    SCOPED_TRACE(std::string(c.what) + (mode == nullptr ? " (closed)" : *mode == AcDb::kForRead ? " (read)" : ""));
    const AcDbObjectId id = c.make(db);
    // A failed ASSERT leaves this function but not the loop in runAll, so a maker that gives no
    // object costs one row and the others still run.
    ASSERT_FALSE(id.isNull());
    // Taken after the maker has run, so that the new object is part of the starting state, and
    // before the call. Taken any earlier, the maker's own additions would count as a change.
    const std::string before = snapshot(db);
    AcDbObject* obj = nullptr;
    // The last argument lets erased objects be opened too. The row that erases an erased object
    // needs it: without it the open would be refused and the call never reached.
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, mode == nullptr ? AcDb::kForRead : *mode, true), Acad::eOk);
    // The pointer is used after this close on purpose. No open is left, so the call itself has to
    // notice that the object is not open for write; the drawing still owns the object.
    if (mode == nullptr) obj->close();
    const Acad::ErrorStatus es = c.call(obj);
    // A call without an answer arrives as kNoStatus, set by on() in the header. There is then no
    // status to compare, and the snapshot below carries the whole test.
    if (es != kNoStatus) {
      // Compares the status texts instead of the numbers, so that a failure shows readable names.
      // One side is a std::string, which makes this a comparison of characters; two plain pointers
      // would compare addresses.
      EXPECT_EQ(acadErrorStatusText(es), std::string(acadErrorStatusText(c.want)));
    }
    // In the closed run the object was closed before the call, so a second close would be wrong.
    // In the other runs it has to happen before the next check, or obj itself would be listed as
    // still open.
    if (mode != nullptr) obj->close();
    EXPECT_TRUE(db->openObjects().empty()) << describeDirt(db);
    // Under a write open the call had the right to write, so a bad value must be refused without a
    // violation. In the read and closed runs violations are expected, and this check is left out.
    if (mode != nullptr && *mode == AcDb::kForWrite) {
      EXPECT_TRUE(db->violations().empty()) << describeDirt(db);
    }
    db->clearViolations();
    // The second snapshot is taken after the close, so both texts describe the drawing with the
    // row's object closed. A setter that stores a bad value first and answers an error afterwards
    // is found here.
    EXPECT_TRUE(sameDrawing(before, snapshot(db)));
  }
  void runAll(const std::vector<Case>& cases, const AcDb::OpenMode* mode) {
    // The rows run one after another in the same drawing, which grows by at least the objects the
    // makers add. This works because makers use new names and run() takes its own snapshot per
    // row.
    for (const Case& c : cases) run(c, mode);
  }
  // Runs each call on the drawing as it stands and checks the answer, that the drawing
  // (and what state() tells besides) is as it was, and that nothing was left open.
  template <class Calls>
  void runPlain(const Calls& calls, const std::function<std::string()>& state) {
    for (const auto& c : calls) {
      SCOPED_TRACE(c.what);
      // A new starting text for each call, so a difference is laid to the call that made it and
      // not to a later one. state() is added on both sides and covers what the drawing's text does
      // not hold, such as editor variables.
      const std::string before = snapshot(db) + state();
      // Both sides are plain ints, because the rows mix database statuses, editor result codes and
      // 1 for rows that check several things at once.
      EXPECT_EQ(c.call(), c.want);
      EXPECT_TRUE(db->openObjects().empty()) << describeDirt(db);
      db->clearViolations();  // a conflicting open is recorded as a violation; shown elsewhere
      EXPECT_TRUE(sameDrawing(before, snapshot(db) + state()));
    }
  }
};

// Constants with an address: run() takes a pointer to the mode so that null can stand for the
// closed state, and AcDb::kForRead by itself has no address to pass.
const AcDb::OpenMode kRead = AcDb::kForRead;
const AcDb::OpenMode kWrite = AcDb::kForWrite;

// A plain shift by 5 along x, which the listed entity kinds can take. It is the good transform of
// the writing calls, and withEntry() starts from it to make bad ones.
AcGeMatrix3d moved() { return AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0)); }

// square(2) gives (0,0), (2,0), (2,2), (0,2), counter-clockwise, with the closing side left
// implied. It serves hatch loops and wipeout boundaries alike, and some rows overwrite one of its
// points to spoil an otherwise good outline.
AcGePoint2dArray square(double size) {
  AcGePoint2dArray pts;
  for (const AcGePoint2d& p :
       {AcGePoint2d(0, 0), AcGePoint2d(size, 0), AcGePoint2d(size, size), AcGePoint2d(0, size)})
    pts.append(p);
  return pts;
}

// Lets a row write its id list in place. The order is kept, which matters to the row that puts a
// good id in front of a bad one.
AcDbObjectIdArray idsOf(std::initializer_list<AcDbObjectId> ids) {
  AcDbObjectIdArray out;
  for (const AcDbObjectId& id : ids) out.append(id);
  return out;
}

// A new object handed to a call that may refuse it: deleted unless the call took it.
template <class T>
Acad::ErrorStatus handOver(T* obj, const std::function<Acad::ErrorStatus(T*)>& give) {
  // The answer decides who owns obj from here on. On eOk the drawing has it and it is still open,
  // so it is closed; on an error the caller still owns it and must delete it. Deleting a taken
  // object would leave the drawing with a dead pointer, and keeping a refused one would leak it.
  const Acad::ErrorStatus es = give(obj);
  if (es == Acad::eOk) obj->close();
  else delete obj;
  return es;
}

// ---- writing calls without a write open ----

// Every call here would change its object; each is given a good value.
std::vector<Case> writingCalls(AcDbDatabase* db) {
  // The objects the rows refer to are made here, before any row runs, so that they are in the
  // drawing at each row's first snapshot. The row lambdas capture the ids by value, because they
  // run after this function has returned.
  const AcDbObjectId layer = makeLayer(db);
  // The name the row "entity setLayer by name" looks up. With the layer present the open mode is
  // the one reason left to refuse; without it the answer could be about a missing key.
  tzt::addLayer(db, "named");
  const AcDbObjectId line = makeLine(db);
  const AcDbObjectId style = makeTextStyle(db);
  const AcDbObjectId continuous = db->continuousLinetype();
  const AcDbObjectId block = makeBlock(db);
  const AcDbObjectId layout = makeLayout(db);
  const AcDbObjectId linetype = makeLinetype(db);
  // Two separate closed polylines, one for the hatch loop and one for the viewport's clipping
  // outline, so the rows do not share an object that a call going through might tie to its hatch
  // or viewport.
  const AcDbObjectId loopOutline = makePolyline(db);
  const AcDbObjectId clipOutline = makePolyline(db);
  // setDatabaseDefaults gives no status, so a change must show in the snapshot. A circle that
  // already has the default values would look the same after the call; colour 1 is put on it first
  // so that a reset would show.
  const Maker redCircle = [](AcDbDatabase* d) {
    const AcDbObjectId id = makeCircle(d);
    AcDbEntity* e = nullptr;
    if (acdbOpenAcDbEntity(e, id, AcDb::kForWrite) == Acad::eOk) {
      e->setColorIndex(1);
      // The circle must be closed again before the maker returns. run() opens the same object
      // next, and a writer still holding it would make that open fail.
      e->close();
    }
    return id;
  };
  std::vector<Case> cases = {
      // the object base, on an Xrecord
      {"erase", makeXrecord, on<AcDbObject>([](AcDbObject* o) { return o->erase(); })},
      {"createExtensionDictionary", makeXrecord,
       on<AcDbObject>([](AcDbObject* o) { return o->createExtensionDictionary(); })},
      {"setOwnerId", makeXrecord,
       on<AcDbObject>([](AcDbObject* o) { return o->setOwnerId(AcDbObjectId::kNull); })},
      {"setXData", makeXrecord, on<AcDbObject>([](AcDbObject* o) {
         // 1001 is the group code of the application name that begins extended data, so this is a
         // short but well-formed list. The call returns nothing, so the snapshot has to show that
         // nothing was stored.
         o->setXData(RawTags{RawTag{1001, "APP"}});
       })},
      {"addPersistentReactor", makeXrecord, on<AcDbObject>([=](AcDbObject* o) { o->addPersistentReactor(line); })},
      {"setExtensionDictionaryId", makeXrecord,
       on<AcDbObject>([=](AcDbObject* o) { o->setExtensionDictionaryId(line); })},
      // dictionary
      {"dictionary setAt", makeDictionary, on<AcDbDictionary>([](AcDbDictionary* d) {
         // The dictionary is not open for write, so it must turn the new Xrecord away and handOver
         // deletes it. The same pattern serves the rows that add a table record, an entity or an
         // attribute.
         return handOver<AcDbXrecord>(new AcDbXrecord, [d](AcDbXrecord* r) {
           AcDbObjectId id;
           return d->setAt("C", r, id);
         });
       })},
      {"dictionary setAt replacing", makeDictionary, on<AcDbDictionary>([](AcDbDictionary* d) {
         return handOver<AcDbXrecord>(new AcDbXrecord, [d](AcDbXrecord* r) {
           AcDbObjectId id;
           // "A" is already in the dictionary made by makeDictionary, so going through would
           // affect two objects, the old entry and the new one. The snapshot has to show the old
           // entry still in place.
           return d->setAt("A", r, id);
         });
       })},
      {"dictionary remove", makeDictionary, on<AcDbDictionary>([](AcDbDictionary* d) { return d->remove("A"); })},
      {"dictionary setName", makeDictionary,
       on<AcDbDictionary>([](AcDbDictionary* d) { return d->setName("A", "Z"); })},
      {"dictionary setMergeStyle", makeDictionary,
       on<AcDbDictionary>([](AcDbDictionary* d) { d->setMergeStyle(3); })},
      {"dictionary setTreatElementsAsHard", makeDictionary,
       on<AcDbDictionary>([](AcDbDictionary* d) { d->setTreatElementsAsHard(true); })},
      // Xrecord
      {"xrecord setFromRbChain", makeXrecord, on<AcDbXrecord>([](AcDbXrecord* r) {
         // A text under group code 1, with RTNONE as the end mark that acutBuildList needs to find
         // the end of its arguments.
         resbuf* chain = acutBuildList(1, "other", RTNONE);
         const Acad::ErrorStatus es = r->setFromRbChain(*chain);
         // The chain stays with this lambda whether the record takes the data or not, so it is
         // freed on both paths. The status is kept in a variable first, because the release stands
         // between the call and the return.
         acutRelRb(chain);
         return es;
       })},
      {"xrecord clearData", makeXrecord, on<AcDbXrecord>([](AcDbXrecord* r) { return r->clearData(); })},
      {"xrecord setItems", makeXrecord, on<AcDbXrecord>([](AcDbXrecord* r) { return r->setItems({}); })},
      {"xrecord setMergeStyle", makeXrecord, on<AcDbXrecord>([](AcDbXrecord* r) { r->setMergeStyle(2); })},
      // symbol tables and records
      {"layer setName", makeLayer,
       on<AcDbLayerTableRecord>([](AcDbLayerTableRecord* l) { return l->setName("renamed"); })},
      {"layer setColor", makeLayer, on<AcDbLayerTableRecord>([](AcDbLayerTableRecord* l) {
         // Colour 1 differs from a new layer's colour, so a setter that went through would show.
         // As with the other layer setters that return nothing, on() turns the missing answer into
         // kNoStatus.
         AcCmColor red;
         red.setColorIndex(1);
         l->setColor(red);
       })},
      {"layer setLinetypeObjectId", makeLayer,
       on<AcDbLayerTableRecord>([=](AcDbLayerTableRecord* l) { return l->setLinetypeObjectId(linetype); })},
      {"layer setLineWeight", makeLayer,
       on<AcDbLayerTableRecord>([](AcDbLayerTableRecord* l) { return l->setLineWeight(AcDb::kLnWt050); })},
      {"layer setIsFrozen", makeLayer,
       on<AcDbLayerTableRecord>([](AcDbLayerTableRecord* l) { return l->setIsFrozen(true); })},
      {"layer setIsOff", makeLayer, on<AcDbLayerTableRecord>([](AcDbLayerTableRecord* l) { l->setIsOff(true); })},
      {"layer setIsLocked", makeLayer,
       on<AcDbLayerTableRecord>([](AcDbLayerTableRecord* l) { l->setIsLocked(true); })},
      {"layer setIsPlottable", makeLayer,
       on<AcDbLayerTableRecord>([](AcDbLayerTableRecord* l) { return l->setIsPlottable(false); })},
      {"layer setVPDFLT", makeLayer,
       on<AcDbLayerTableRecord>([](AcDbLayerTableRecord* l) { l->setVPDFLT(true); })},
      {"linetype setComments", makeLinetype,
       on<AcDbLinetypeTableRecord>([](AcDbLinetypeTableRecord* t) { return t->setComments("changed"); })},
      {"linetype setPatternLength", makeLinetype,
       on<AcDbLinetypeTableRecord>([](AcDbLinetypeTableRecord* t) { t->setPatternLength(9); })},
      {"linetype setNumDashes", makeLinetype,
       on<AcDbLinetypeTableRecord>([](AcDbLinetypeTableRecord* t) { t->setNumDashes(4); })},
      {"linetype setDashLengthAt", makeLinetype,
       on<AcDbLinetypeTableRecord>([](AcDbLinetypeTableRecord* t) { t->setDashLengthAt(0, 5); })},
      {"style setFileName", makeTextStyle,
       on<AcDbTextStyleTableRecord>([](AcDbTextStyleTableRecord* s) { return s->setFileName("other.shx"); })},
      {"style setBigFontFileName", makeTextStyle, on<AcDbTextStyleTableRecord>([](AcDbTextStyleTableRecord* s) {
         return s->setBigFontFileName("gbcbig.shx");
       })},
      {"style setFont", makeTextStyle, on<AcDbTextStyleTableRecord>([](AcDbTextStyleTableRecord* s) {
         return s->setFont("SimSun", true, false, 134, 2);
       })},
      {"style setTextSize", makeTextStyle,
       on<AcDbTextStyleTableRecord>([](AcDbTextStyleTableRecord* s) { return s->setTextSize(5); })},
      {"style setXScale", makeTextStyle,
       on<AcDbTextStyleTableRecord>([](AcDbTextStyleTableRecord* s) { return s->setXScale(0.7); })},
      {"style setObliquingAngle", makeTextStyle,
       on<AcDbTextStyleTableRecord>([](AcDbTextStyleTableRecord* s) { return s->setObliquingAngle(0.2); })},
      {"style setIsShapeFile", makeTextStyle,
       on<AcDbTextStyleTableRecord>([](AcDbTextStyleTableRecord* s) { s->setIsShapeFile(true); })},
      {"block appendAcDbEntity", makeBlock, on<AcDbBlockTableRecord>([](AcDbBlockTableRecord* b) {
         return handOver<AcDbLine>(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)),
                                   [b](AcDbLine* l) { return b->appendAcDbEntity(l); });
       })},
      {"block setOrigin", makeBlock,
       on<AcDbBlockTableRecord>([](AcDbBlockTableRecord* b) { return b->setOrigin(AcGePoint3d(1, 2, 0)); })},
      {"block setComments", makeBlock,
       on<AcDbBlockTableRecord>([](AcDbBlockTableRecord* b) { return b->setComments("c"); })},
      {"block setLayoutId", makeBlock,
       on<AcDbBlockTableRecord>([=](AcDbBlockTableRecord* b) { return b->setLayoutId(layout); })},
      {"layer table add", [](AcDbDatabase* d) { return d->layerTableId(); },
       on<AcDbLayerTable>([](AcDbLayerTable* t) {
         // The record gets its name while it is in no drawing, when no open is needed for that.
         // What is tested is the add: the layer table is not open for write and has to refuse a
         // record with nothing else wrong with it.
         AcDbLayerTableRecord* rec = new AcDbLayerTableRecord;
         rec->setName("added");
         return handOver<AcDbLayerTableRecord>(rec, [t](AcDbLayerTableRecord* r) { return t->add(r); });
       })},
      // layout and group
      {"layout setLayoutName", makeLayout,
       on<AcDbLayout>([](AcDbLayout* l) { return l->setLayoutName("other"); })},
      {"layout setTabOrder", makeLayout, on<AcDbLayout>([](AcDbLayout* l) { return l->setTabOrder(9); })},
      {"layout setPaperName", makeLayout, on<AcDbLayout>([](AcDbLayout* l) { return l->setPaperName("ISO_A1"); })},
      {"layout setBlockTableRecordId", makeLayout,
       on<AcDbLayout>([=](AcDbLayout* l) { return l->setBlockTableRecordId(db->paperSpaceId()); })},
      {"group setName", makeGroup, on<AcDbGroup>([](AcDbGroup* g) { return g->setName("H"); })},
      {"group setDescription", makeGroup, on<AcDbGroup>([](AcDbGroup* g) { return g->setDescription("other"); })},
      {"group setSelectable", makeGroup, on<AcDbGroup>([](AcDbGroup* g) { return g->setSelectable(false); })},
      {"group setAnonymous", makeGroup, on<AcDbGroup>([](AcDbGroup* g) { g->setAnonymous(true); })},
      {"group append", makeGroup, on<AcDbGroup>([=](AcDbGroup* g) { return g->append(line); })},
      {"group clear", makeGroup, on<AcDbGroup>([](AcDbGroup* g) { return g->clear(); })},
      // the entity base, on a circle
      {"entity setLayer by name", makeCircle, on<AcDbEntity>([](AcDbEntity* e) { return e->setLayer("named"); })},
      {"entity setLayer by id", makeCircle, on<AcDbEntity>([=](AcDbEntity* e) { return e->setLayer(layer); })},
      {"entity setColorIndex", makeCircle, on<AcDbEntity>([](AcDbEntity* e) { return e->setColorIndex(1); })},
      {"entity setColor", makeCircle, on<AcDbEntity>([](AcDbEntity* e) {
         // A colour given by red, green and blue instead of an index, so setColor is also tried
         // with the other form of colour that the setColorIndex row cannot reach.
         AcCmColor c;
         c.setRGB(10, 20, 30);
         return e->setColor(c);
       })},
      {"entity setLinetype by id", makeCircle,
       on<AcDbEntity>([=](AcDbEntity* e) { return e->setLinetype(continuous); })},
      {"entity setLinetype by name", makeCircle,
       on<AcDbEntity>([](AcDbEntity* e) { return e->setLinetype("Continuous"); })},
      {"entity setLinetypeScale", makeCircle,
       on<AcDbEntity>([](AcDbEntity* e) { return e->setLinetypeScale(3); })},
      {"entity setLineWeight", makeCircle,
       on<AcDbEntity>([](AcDbEntity* e) { return e->setLineWeight(AcDb::kLnWt030); })},
      {"entity setVisibility", makeCircle,
       on<AcDbEntity>([](AcDbEntity* e) { return e->setVisibility(AcDb::kInvisible); })},
      {"entity setDatabaseDefaults", redCircle, on<AcDbEntity>([](AcDbEntity* e) { e->setDatabaseDefaults(); })},
      // each kind
      {"text setPosition", makeText,
       on<AcDbText>([](AcDbText* t) { return t->setPosition(AcGePoint3d(9, 9, 0)); })},
      {"text setTextString", makeText, on<AcDbText>([](AcDbText* t) { return t->setTextString("其他"); })},
      {"text setHeight", makeText, on<AcDbText>([](AcDbText* t) { return t->setHeight(7); })},
      {"text setRotation", makeText, on<AcDbText>([](AcDbText* t) { return t->setRotation(1); })},
      {"text setTextStyle", makeText, on<AcDbText>([=](AcDbText* t) { return t->setTextStyle(style); })},
      {"text setHorizontalMode", makeText,
       on<AcDbText>([](AcDbText* t) { return t->setHorizontalMode(AcDb::kTextRight); })},
      {"text mirrorInX", makeText, on<AcDbText>([](AcDbText* t) { return t->mirrorInX(true); })},
      {"polyline addVertexAt", makePolyline,
       on<AcDbPolyline>([](AcDbPolyline* p) { return p->addVertexAt(1, AcGePoint2d(5, -2)); })},
      {"polyline removeVertexAt", makePolyline,
       on<AcDbPolyline>([](AcDbPolyline* p) { return p->removeVertexAt(0); })},
      {"polyline setPointAt", makePolyline,
       on<AcDbPolyline>([](AcDbPolyline* p) { return p->setPointAt(0, AcGePoint2d(-1, -1)); })},
      {"polyline setBulgeAt", makePolyline,
       on<AcDbPolyline>([](AcDbPolyline* p) { return p->setBulgeAt(0, 0.5); })},
      {"polyline setWidthsAt", makePolyline,
       on<AcDbPolyline>([](AcDbPolyline* p) { return p->setWidthsAt(0, 1, 2); })},
      {"polyline setConstantWidth", makePolyline,
       on<AcDbPolyline>([](AcDbPolyline* p) { return p->setConstantWidth(0.5); })},
      {"polyline setClosed", makePolyline, on<AcDbPolyline>([](AcDbPolyline* p) { return p->setClosed(false); })},
      {"polyline setElevation", makePolyline,
       on<AcDbPolyline>([](AcDbPolyline* p) { return p->setElevation(4); })},
      {"polyline reset", makePolyline, on<AcDbPolyline>([](AcDbPolyline* p) { return p->reset(false, 0); })},
      {"2d polyline appendVertex", makePolyline2d, on<AcDb2dPolyline>([](AcDb2dPolyline* p) {
         // A default vertex with just its position set. It is a good vertex, so in the read and
         // closed runs the refusal can come from the open state alone.
         Tz2dVertex v;
         v.position.set(-3, 2);
         return p->appendVertex(v);
       })},
      {"2d polyline removeVertexAt", makePolyline2d,
       on<AcDb2dPolyline>([](AcDb2dPolyline* p) { return p->removeVertexAt(0); })},
      {"2d polyline makeClosed", makePolyline2d,
       on<AcDb2dPolyline>([](AcDb2dPolyline* p) { return p->makeClosed(); })},
      {"2d polyline setPolyType", makePolyline2d,
       on<AcDb2dPolyline>([](AcDb2dPolyline* p) { return p->setPolyType(AcDb::k2dFitCurvePoly); })},
      {"2d polyline setDefaultStartWidth", makePolyline2d,
       on<AcDb2dPolyline>([](AcDb2dPolyline* p) { return p->setDefaultStartWidth(2); })},
      {"circle setCenter", makeCircle,
       on<AcDbCircle>([](AcDbCircle* c) { return c->setCenter(AcGePoint3d(0, 0, 0)); })},
      {"circle setRadius", makeCircle, on<AcDbCircle>([](AcDbCircle* c) { return c->setRadius(9); })},
      {"circle setNormal", makeCircle,
       on<AcDbCircle>([](AcDbCircle* c) { return c->setNormal(AcGeVector3d::kXAxis); })},
      {"arc setStartAngle", makeArc, on<AcDbArc>([](AcDbArc* a) { return a->setStartAngle(0); })},
      {"arc setRadius", makeArc, on<AcDbArc>([](AcDbArc* a) { return a->setRadius(8); })},
      {"ellipse setRadiusRatio", makeEllipse,
       on<AcDbEllipse>([](AcDbEllipse* e) { return e->setRadiusRatio(0.25); })},
      {"ellipse setCenter", makeEllipse,
       on<AcDbEllipse>([](AcDbEllipse* e) { return e->setCenter(AcGePoint3d(3, 3, 0)); })},
      {"ellipse setEndParam", makeEllipse, on<AcDbEllipse>([](AcDbEllipse* e) { return e->setEndParam(3); })},
      {"block reference setPosition", makeBlockReference,
       on<AcDbBlockReference>([](AcDbBlockReference* r) { return r->setPosition(AcGePoint3d(0, 0, 0)); })},
      {"block reference setBlockTableRecord", makeBlockReference,
       on<AcDbBlockReference>([=](AcDbBlockReference* r) { return r->setBlockTableRecord(block); })},
      {"block reference setScaleFactors", makeBlockReference,
       on<AcDbBlockReference>([](AcDbBlockReference* r) { return r->setScaleFactors(AcGeScale3d(2)); })},
      {"block reference setRotation", makeBlockReference,
       on<AcDbBlockReference>([](AcDbBlockReference* r) { return r->setRotation(1); })},
      {"block reference appendAttribute", makeBlockReference, on<AcDbBlockReference>([](AcDbBlockReference* r) {
         // An attribute that belongs to no drawing yet, with a tag and a value, so that it would
         // be acceptable. When the reference refuses it, handOver deletes it.
         return handOver<AcDbAttribute>(new AcDbAttribute(AcGePoint3d(0, 0, 0), "v", "TAG"),
                                        [r](AcDbAttribute* a) {
                                          AcDbObjectId id;
                                          return r->appendAttribute(id, a);
                                        });
       })},
      {"hatch setPattern", makeHatch,
       on<AcDbHatch>([](AcDbHatch* h) { return h->setPattern(AcDbHatch::kPreDefined, "SOLID"); })},
      {"hatch setPatternAngle", makeHatch, on<AcDbHatch>([](AcDbHatch* h) { return h->setPatternAngle(1); })},
      {"hatch setPatternScale", makeHatch, on<AcDbHatch>([](AcDbHatch* h) { return h->setPatternScale(4); })},
      {"hatch setHatchStyle", makeHatch,
       on<AcDbHatch>([](AcDbHatch* h) { return h->setHatchStyle(AcDbHatch::kOuter); })},
      {"hatch appendLoop from vertices", makeHatch, on<AcDbHatch>([](AcDbHatch* h) {
         // An empty bulge array is a good value and goes with any number of vertices. One bulge
         // for the same four vertices is refused in badValues, so the count matters as soon as
         // there are bulges.
         return h->appendLoop(AcDbHatch::kDefault, square(2), AcGeDoubleArray());
       })},
      {"hatch appendLoop from ids", makeHatch,
       on<AcDbHatch>([=](AcDbHatch* h) { return h->appendLoop(AcDbHatch::kDefault, idsOf({loopOutline})); })},
      {"hatch removeLoopAt", makeHatch, on<AcDbHatch>([](AcDbHatch* h) { return h->removeLoopAt(0); })},
      {"hatch setElevation", makeHatch, on<AcDbHatch>([](AcDbHatch* h) { return h->setElevation(3); })},
      {"hatch appendSeedPoint", makeHatch,
       on<AcDbHatch>([](AcDbHatch* h) { return h->appendSeedPoint(AcGePoint2d(1, 1)); })},
      {"viewport setWidth", makeViewport, on<AcDbViewport>([](AcDbViewport* v) { return v->setWidth(10); })},
      {"viewport setCenterPoint", makeViewport,
       on<AcDbViewport>([](AcDbViewport* v) { return v->setCenterPoint(AcGePoint3d(1, 1, 0)); })},
      {"viewport setViewCenter", makeViewport,
       on<AcDbViewport>([](AcDbViewport* v) { return v->setViewCenter(AcGePoint2d(1, 1)); })},
      {"viewport setCustomScale", makeViewport,
       on<AcDbViewport>([](AcDbViewport* v) { return v->setCustomScale(2); })},
      {"viewport setLocked", makeViewport, on<AcDbViewport>([](AcDbViewport* v) { return v->setLocked(); })},
      {"viewport setOff", makeViewport, on<AcDbViewport>([](AcDbViewport* v) { return v->setOff(); })},
      {"viewport freezeLayersInViewport", makeViewport,
       on<AcDbViewport>([=](AcDbViewport* v) { return v->freezeLayersInViewport(idsOf({layer})); })},
      {"viewport setNonRectClipEntityId", makeViewport,
       on<AcDbViewport>([=](AcDbViewport* v) { return v->setNonRectClipEntityId(clipOutline); })},
      {"viewport setNonRectClipOn", makeViewport,
       on<AcDbViewport>([](AcDbViewport* v) { return v->setNonRectClipOn(); })},
      {"wipeout setBoundary", makeWipeout,
       on<AcDbWipeout>([](AcDbWipeout* w) { return w->setBoundary(square(3)); })},
      {"wipeout setElevation", makeWipeout, on<AcDbWipeout>([](AcDbWipeout* w) { return w->setElevation(2); })},
      {"wipeout setFrameShown", makeWipeout,
       on<AcDbWipeout>([](AcDbWipeout* w) { return w->setFrameShown(false); })},
      {"line setStartPoint", makeLine,
       on<AcDbLine>([](AcDbLine* l) { return l->setStartPoint(AcGePoint3d(-4, 0, 0)); })},
      {"attribute definition setTag", makeAttributeDefinition,
       on<AcDbAttributeDefinition>([](AcDbAttributeDefinition* a) { return a->setTag("OTHER"); })},
      {"attribute definition setPrompt", makeAttributeDefinition,
       on<AcDbAttributeDefinition>([](AcDbAttributeDefinition* a) { return a->setPrompt("名称"); })},
      {"mtext setContents", makeMText, on<AcDbMText>([](AcDbMText* m) { return m->setContents("changed"); })},
      {"mtext setTextHeight", makeMText, on<AcDbMText>([](AcDbMText* m) { return m->setTextHeight(9); })},
  };
  // Every kind moves through its own transformBy.
  const std::pair<const char*, Maker> kinds[] = {
      {"text", makeText},
      {"polyline", makePolyline},
      {"2d polyline", makePolyline2d},
      {"circle", makeCircle},
      {"arc", makeArc},
      {"ellipse", makeEllipse},
      {"block reference", makeBlockReference},
      {"hatch", makeHatch},
      {"wipeout", makeWipeout},
      {"line", makeLine},
      {"mtext", makeMText},
      {"viewport", makeViewport},
  };
  // Adds one row per kind with the same call, twelve in all. The cast is to the entity base, but
  // the call reaches the transform of the object's own kind, and each of these has to make the
  // write check itself.
  for (const auto& k : kinds)
    cases.push_back({k.first, k.second, on<AcDbEntity>([](AcDbEntity* e) { return e->transformBy(moved()); })});
  return cases;
}

// The address of kRead makes run() keep a read open during the call. Building the table first also
// puts the shared layers, blocks and outlines into db.
TEST_F(DbBadInput, WritingCallsUnderAReadOpenChangeNothing) { runAll(writingCalls(db), &kRead); }

// Null asks run() to close the object before the call. The same table is built again, and the
// makers' new names keep it from clashing with anything already in the drawing.
TEST_F(DbBadInput, WritingCallsAfterCloseChangeNothing) { runAll(writingCalls(db), nullptr); }

// ---- bad values under a write open ----

AcGeMatrix3d withEntry(int r, int c, double v) {
  // The result differs from a good shift in one place, so a refusal can be laid to that entry.
  // withEntry(0, 3, kNaN), for one, puts NaN where the 5 of the shift stood; column 3 holds the
  // shift and row 3 is the one that makes a matrix affine or not.
  AcGeMatrix3d m = moved();
  m.entry[r][c] = v;
  return m;
}

// A good string and then a real under the given type code.
resbuf* chainOf(int code) {
  // Built with code 40 so that acutBuildList takes 1.0 as a real, and recoded afterwards. Passing
  // the tested code straight in could make it read the argument as another type or reject the
  // list.
  resbuf* chain = acutBuildList(1, "kept", 40, 1.0, RTNONE);
  // The second link gets the bad code and the first stays good on purpose. A record that stored
  // items while still checking would be left with "kept" in it, and the snapshot would show that.
  chain->rbnext->restype = static_cast<short>(code);
  return chain;
}

std::vector<Case> badValues(AcDbDatabase* db, AcDbDatabase* other) {
  // One id for each way of being wrong: erased, of another kind, or of another drawing. The erased
  // ones are of the kind the setters ask for, so that being erased is the sole thing wrong with
  // them and eWasErased is the answer to expect.
  const AcDbObjectId layer = makeLayer(db);
  const AcDbObjectId erasedLayer = erasedCopyOf(db, makeLayer);
  const AcDbObjectId erasedLinetype = erasedCopyOf(db, makeLinetype);
  const AcDbObjectId erasedStyle = erasedCopyOf(db, makeTextStyle);
  const AcDbObjectId erasedBlock = erasedCopyOf(db, makeBlock);
  const AcDbObjectId erasedLine = erasedCopyOf(db, makeLine);
  const AcDbObjectId erasedLayout = erasedCopyOf(db, makeLayout);
  const AcDbObjectId erasedOutline = erasedCopyOf(db, makePolyline);
  const AcDbObjectId circle = makeCircle(db);
  // Two points and not closed: a real polyline in model space that bounds no area. A hatch loop
  // made from it has to be refused for its shape, not for its kind.
  const AcDbObjectId openOutline =
      tzt::addPolyline(db->modelSpaceId(), {AcGePoint2d(0, 0), AcGePoint2d(5, 5)}, false);
  // Ids that are good in their own drawing. The setters have to compare drawings as well as kinds,
  // or db would end up referring to an object it does not hold.
  const AcDbObjectId otherLayer = makeLayer(other);
  const AcDbObjectId otherLinetype = other->continuousLinetype();
  const AcDbObjectId otherLine = makeLine(other);
  // An Xrecord the drawing already owns, for the row that tries to enter it in a dictionary as if
  // it were new.
  const AcDbObjectId resident = makeXrecord(db);
  std::vector<Case> cases = {
      // the object base
      {"erase of an erased object", [](AcDbDatabase* d) { return erasedCopyOf(d, makeXrecord); },
       on<AcDbObject>([](AcDbObject* o) { return o->erase(); }), Acad::eWasErased},
      {"removePersistentReactor of none", makeXrecord,
       on<AcDbObject>([=](AcDbObject* o) { return o->removePersistentReactor(circle); }), Acad::eKeyNotFound},
      {"releaseExtensionDictionary that is not empty",
       [](AcDbDatabase* d) {
         const AcDbObjectId id = makeXrecord(d);
         AcDbObject* o = nullptr;
         acdbOpenAcDbObject(o, id, AcDb::kForWrite);
         // The extension dictionary has to exist and hold an entry before the row's call, since
         // the row wants a release to be refused when the dictionary is not empty. Its id is read
         // here while the owner is still open.
         o->createExtensionDictionary();
         const AcDbObjectId dict = o->extensionDictionary();
         o->close();
         AcDbDictionary* x = nullptr;
         acdbOpenObject(x, dict, AcDb::kForWrite);
         AcDbXrecord* entry = new AcDbXrecord;
         AcDbObjectId entryId;
         x->setAt("K", entry, entryId);
         // setAt leaves the new entry open, so both it and the dictionary are closed before the
         // maker returns. Anything left open here would be found by run() and blamed on the call
         // under test.
         entry->close();
         x->close();
         return id;
       },
       on<AcDbObject>([](AcDbObject* o) { return o->releaseExtensionDictionary(); }), Acad::eNotApplicable},
      // dictionary
      {"setAt null key", makeDictionary, on<AcDbDictionary>([](AcDbDictionary* d) {
         // The object handed over is good and the key is null, so the key must be looked at before
         // the object is taken. After the refusal handOver still owns the Xrecord and deletes it.
         return handOver<AcDbXrecord>(new AcDbXrecord, [d](AcDbXrecord* r) {
           AcDbObjectId id;
           return d->setAt(nullptr, r, id);
         });
       }),
       Acad::eInvalidInput},
      {"setAt empty key", makeDictionary, on<AcDbDictionary>([](AcDbDictionary* d) {
         return handOver<AcDbXrecord>(new AcDbXrecord, [d](AcDbXrecord* r) {
           AcDbObjectId id;
           return d->setAt("", r, id);
         });
       }),
       Acad::eInvalidInput},
      {"setAt null object", makeDictionary, on<AcDbDictionary>([](AcDbDictionary* d) {
         // The key "C" is free and well formed, which leaves the null object as the one thing to
         // refuse. handOver has no part in this, as there is nothing to delete.
         AcDbObjectId id;
         return d->setAt("C", nullptr, id);
       }),
       Acad::eNullObjectPointer},
      {"setAt of a resident object", makeDictionary, on<AcDbDictionary>([=](AcDbDictionary* d) {
         // Opened and closed by hand and not through handOver, which deletes what is refused. This
         // object belongs to the drawing, so the refusal must be followed by a close and not by a
         // delete.
         AcDbObject* r = nullptr;
         acdbOpenAcDbObject(r, resident, AcDb::kForRead);
         AcDbObjectId id;
         const Acad::ErrorStatus es = d->setAt("C", r, id);
         r->close();
         return es;
       }),
       Acad::eAlreadyInDb},
      {"setAt replacing an entry open for read", makeDictionary, on<AcDbDictionary>([](AcDbDictionary* d) {
         // Replacing an entry means erasing the old one, and that cannot be done while someone
         // reads it. The row holds "A" open for read and then sets "a": that this counts as a
         // replacement shows that keys match without regard to case.
         AcDbObjectId a;
         d->getAt("A", a);
         AcDbObject* held = nullptr;
         acdbOpenAcDbObject(held, a, AcDb::kForRead);
         const Acad::ErrorStatus es = handOver<AcDbXrecord>(new AcDbXrecord, [d](AcDbXrecord* r) {
           AcDbObjectId id;
           return d->setAt("a", r, id);
         });
         // The reader is closed after the refused call and before the row returns, because run()
         // next checks that no object is open. Closing it sooner would take away the reason for
         // the refusal.
         held->close();
         return es;
       }),
       Acad::eWasOpenForRead},
      {"getAt null key", makeDictionary, on<AcDbDictionary>([](AcDbDictionary* d) {
         AcDbObjectId id;
         return d->getAt(nullptr, id);
       }),
       Acad::eInvalidInput},
      {"getAt typed of the wrong kind", makeDictionary, on<AcDbDictionary>([](AcDbDictionary* d) {
         // "A" is an Xrecord, so the typed lookup finds the entry and then has to refuse the
         // pointer type. The caller gets no layout and closes nothing, so an open left behind by
         // the lookup would show in run().
         AcDbLayout* l = nullptr;
         return d->getAt("A", l, AcDb::kForRead);
       }),
       Acad::eNotThatKindOfClass},
      {"remove null key", makeDictionary, on<AcDbDictionary>([](AcDbDictionary* d) { return d->remove(nullptr); }),
       Acad::eInvalidInput},
      {"remove missing key", makeDictionary, on<AcDbDictionary>([](AcDbDictionary* d) { return d->remove("Q"); }),
       Acad::eKeyNotFound},
      {"remove null id", makeDictionary,
       on<AcDbDictionary>([](AcDbDictionary* d) { return d->remove(AcDbObjectId::kNull); }), Acad::eKeyNotFound},
      {"remove id of no entry", makeDictionary,
       on<AcDbDictionary>([=](AcDbDictionary* d) { return d->remove(circle); }), Acad::eKeyNotFound},
      {"setName to empty", makeDictionary,
       on<AcDbDictionary>([](AcDbDictionary* d) { return d->setName("A", ""); }), Acad::eInvalidInput},
      {"setName to a key in use", makeDictionary,
       on<AcDbDictionary>([](AcDbDictionary* d) { return d->setName("A", "b"); }), Acad::eDuplicateKey},
      {"setName of a missing key", makeDictionary,
       on<AcDbDictionary>([](AcDbDictionary* d) { return d->setName("Q", "R"); }), Acad::eKeyNotFound},
      {"setAtResident null id", makeDictionary,
       on<AcDbDictionary>([](AcDbDictionary* d) { return d->setAtResident("C", AcDbObjectId::kNull); }),
       Acad::eNullObjectId},
      // Xrecord
      {"rbChain into null", makeXrecord, on<AcDbXrecord>([](AcDbXrecord* r) { return r->rbChain(nullptr); }),
       Acad::eInvalidInput},
      {"setFromRbChain with an editor type code", makeXrecord, on<AcDbXrecord>([](AcDbXrecord* r) {
         // RTREAL is a type code of editor argument lists and not a group code that a record can
         // store, although the value beside it is a perfectly good real.
         resbuf* chain = chainOf(RTREAL);
         const Acad::ErrorStatus es = r->setFromRbChain(*chain);
         acutRelRb(chain);
         return es;
       }),
       Acad::eInvalidDxfCode},
      {"setFromRbChain with a code of no value", makeXrecord, on<AcDbXrecord>([](AcDbXrecord* r) {
         resbuf* chain = chainOf(5);  // group code 5 is the file's own handle, no value of a record
         const Acad::ErrorStatus es = r->setFromRbChain(*chain);
         acutRelRb(chain);
         return es;
       }),
       Acad::eInvalidDxfCode},
      {"setItems with a kind that is not the code's", makeXrecord, on<AcDbXrecord>([](AcDbXrecord* r) {
         // Code 40 stands for a real, as in chainOf(), but the item says it holds a string. Code
         // and kind are each valid alone; it is the pair that has to be refused.
         AcDbXrecord::Item it;
         it.code = 40;
         it.kind = RbValueKind::kString;
         return r->setItems({it});
       }),
       Acad::eInvalidInput},
      // symbol tables
      {"add null record", [](AcDbDatabase* d) { return d->layerTableId(); },
       on<AcDbLayerTable>([](AcDbLayerTable* t) { return t->add(nullptr); }), Acad::eNullObjectPointer},
      {"add record without a name", [](AcDbDatabase* d) { return d->layerTableId(); },
       on<AcDbLayerTable>([](AcDbLayerTable* t) {
         return handOver<AcDbLayerTableRecord>(new AcDbLayerTableRecord,
                                               [t](AcDbLayerTableRecord* r) { return t->add(r); });
       }),
       Acad::eInvalidSymbolTableName},
      {"add record with a bad name", [](AcDbDatabase* d) { return d->layerTableId(); },
       on<AcDbLayerTable>([](AcDbLayerTable* t) {
         // The answer of setName is not looked at, since it makes no difference here. Whether the
         // record keeps "a<b" or stays without a name, add must answer eInvalidSymbolTableName, as
         // the row before shows for a nameless record.
         AcDbLayerTableRecord* rec = new AcDbLayerTableRecord;
         rec->setName("a<b");
         return handOver<AcDbLayerTableRecord>(rec, [t](AcDbLayerTableRecord* r) { return t->add(r); });
       }),
       Acad::eInvalidSymbolTableName},
      {"add record of a name in use", [](AcDbDatabase* d) { return d->layerTableId(); },
       on<AcDbLayerTable>([](AcDbLayerTable* t) {
         // Layer "0" is in each drawing, so its name is a sure duplicate without making a layer
         // first. The record itself is good and the refusal comes from the table's search by name.
         AcDbLayerTableRecord* rec = new AcDbLayerTableRecord;
         rec->setName("0");
         return handOver<AcDbLayerTableRecord>(rec, [t](AcDbLayerTableRecord* r) { return t->add(r); });
       }),
       Acad::eDuplicateRecordName},
      {"add record of another table's kind", [](AcDbDatabase* d) { return d->layerTableId(); },
       on<AcDbLayerTable>([](AcDbLayerTable* t) {
         // The record is given a usable name so that the name checks cannot be what stops it. Left
         // is the mismatch between a text style record and a table of layers.
         AcDbTextStyleTableRecord* rec = new AcDbTextStyleTableRecord;
         rec->setName("S");
         return handOver<AcDbTextStyleTableRecord>(rec, [t](AcDbTextStyleTableRecord* r) { return t->add(r); });
       }),
       Acad::eWrongObjectType},
      {"getAt null name", [](AcDbDatabase* d) { return d->layerTableId(); },
       on<AcDbLayerTable>([](AcDbLayerTable* t) {
         AcDbObjectId id;
         return t->getAt(nullptr, id);
       }),
       Acad::eInvalidInput},
      {"getAt erased record", [](AcDbDatabase* d) { return d->layerTableId(); },
       on<AcDbLayerTable>([=](AcDbLayerTable* t) {
         // The name is read from the erased record itself, so it is one that did exist. The lookup
         // passes over erased records and answers eKeyNotFound, not eWasErased, as if the name had
         // not been there.
         AcDbLayerTableRecord* rec = nullptr;
         return t->getAt(AcDbSymbolTableRecord::nameOfRecord(erasedLayer)->GetString(), rec, AcDb::kForRead);
       }),
       Acad::eKeyNotFound},
      {"addResident of an entity", [](AcDbDatabase* d) { return d->layerTableId(); },
       on<AcDbLayerTable>([=](AcDbLayerTable* t) { return t->addResident(circle); }), Acad::eWrongObjectType},
      {"addResident of a record it has", [](AcDbDatabase* d) { return d->layerTableId(); },
       on<AcDbLayerTable>([=](AcDbLayerTable* t) { return t->addResident(layer); }), Acad::eAlreadyInDb},
      {"iterator past the end", [](AcDbDatabase* d) { return d->layerTableId(); },
       on<AcDbLayerTable>([](AcDbLayerTable* t) {
         AcDbLayerTableIterator* it = nullptr;
         // With false the iterator starts at the end of the table instead of the beginning, so a
         // single step forward leaves it with no record, however many layers the table has.
         t->newIterator(it, false);
         it->step();
         AcDbLayerTableRecord* rec = nullptr;
         const Acad::ErrorStatus es = it->getRecord(rec, AcDb::kForRead);
         // The iterator was made for the caller, who has to delete it whatever getRecord answered.
         // The status is saved first for that reason.
         delete it;
         return es;
       }),
       Acad::eInvalidIndex},
      // records
      {"record setName null", makeLayer,
       on<AcDbLayerTableRecord>([](AcDbLayerTableRecord* l) { return l->setName(nullptr); }),
       Acad::eInvalidSymbolTableName},
      {"record setName with a bar", makeLayer,
       on<AcDbLayerTableRecord>([](AcDbLayerTableRecord* l) { return l->setName("a|b"); }),
       Acad::eInvalidSymbolTableName},
      {"record setName of another record", makeLayer,
       on<AcDbLayerTableRecord>([](AcDbLayerTableRecord* l) { return l->setName("0"); }),
       Acad::eDuplicateRecordName},
      {"layer setLinetypeObjectId null", makeLayer, on<AcDbLayerTableRecord>([](AcDbLayerTableRecord* l) {
         return l->setLinetypeObjectId(AcDbObjectId::kNull);
       }),
       Acad::eNullObjectId},
      {"layer setLinetypeObjectId of a layer", makeLayer,
       on<AcDbLayerTableRecord>([=](AcDbLayerTableRecord* l) { return l->setLinetypeObjectId(layer); }),
       Acad::eInvalidLinetype},
      {"layer setLinetypeObjectId erased", makeLayer,
       on<AcDbLayerTableRecord>([=](AcDbLayerTableRecord* l) { return l->setLinetypeObjectId(erasedLinetype); }),
       Acad::eWasErased},
      {"layer setLinetypeObjectId of another drawing", makeLayer,
       on<AcDbLayerTableRecord>([=](AcDbLayerTableRecord* l) { return l->setLinetypeObjectId(otherLinetype); }),
       Acad::eWrongDatabase},
      {"layer setLineWeight ByLayer", makeLayer,
       on<AcDbLayerTableRecord>([](AcDbLayerTableRecord* l) { return l->setLineWeight(AcDb::kLnWtByLayer); }),
       Acad::eInvalidInput},
      {"layer setLineWeight not a weight", makeLayer, on<AcDbLayerTableRecord>([](AcDbLayerTableRecord* l) {
         // The values of the enum are fixed steps, and 7 falls between 5 and 9. The cast lets the
         // number past the compiler, so the setter has to test for membership and not just for a
         // range. A layer answers eInvalidInput here, while an entity answers eOutOfRange for the
         // same number.
         return l->setLineWeight(static_cast<AcDb::LineWeight>(7));
       }),
       Acad::eInvalidInput},
      {"layer setColor ByLayer", makeLayer,
       on<AcDbLayerTableRecord>([](AcDbLayerTableRecord* l) { l->setColor(AcCmColor()); })},
      {"layer setColor ByBlock", makeLayer, on<AcDbLayerTableRecord>([](AcDbLayerTableRecord* l) {
         // ByLayer and ByBlock are meant for entities, which have a layer or block to take the
         // colour from; a layer does not. setColor gives no answer, so the refusal can be seen
         // only by the layer's colour being unchanged.
         AcCmColor c;
         c.setByBlock();
         l->setColor(c);
       })},
      {"linetype setNumDashes negative", makeLinetype,
       on<AcDbLinetypeTableRecord>([](AcDbLinetypeTableRecord* t) { t->setNumDashes(-1); })},
      {"linetype setDashLengthAt out of range", makeLinetype,
       on<AcDbLinetypeTableRecord>([](AcDbLinetypeTableRecord* t) { t->setDashLengthAt(2, 1); })},
      {"linetype setDashLengthAt NaN", makeLinetype,
       on<AcDbLinetypeTableRecord>([](AcDbLinetypeTableRecord* t) { t->setDashLengthAt(0, kNaN); })},
      {"linetype setPatternLength NaN", makeLinetype,
       on<AcDbLinetypeTableRecord>([](AcDbLinetypeTableRecord* t) { t->setPatternLength(kNaN); })},
      {"linetype setPatternLength negative", makeLinetype,
       on<AcDbLinetypeTableRecord>([](AcDbLinetypeTableRecord* t) { t->setPatternLength(-3); })},
      {"style setTextSize negative", makeTextStyle,
       on<AcDbTextStyleTableRecord>([](AcDbTextStyleTableRecord* s) { return s->setTextSize(-1); }),
       Acad::eOutOfRange},
      {"style setXScale NaN", makeTextStyle,
       on<AcDbTextStyleTableRecord>([](AcDbTextStyleTableRecord* s) { return s->setXScale(kNaN); }),
       Acad::eOutOfRange},
      {"style setObliquingAngle too steep", makeTextStyle,
       on<AcDbTextStyleTableRecord>([](AcDbTextStyleTableRecord* s) { return s->setObliquingAngle(1.6); }),
       Acad::eOutOfRange},
      {"style setPriorSize zero", makeTextStyle,
       on<AcDbTextStyleTableRecord>([](AcDbTextStyleTableRecord* s) { return s->setPriorSize(0); }),
       Acad::eOutOfRange},
      {"style setFont character set out of range", makeTextStyle,
       on<AcDbTextStyleTableRecord>(
           [](AcDbTextStyleTableRecord* s) { return s->setFont("SimSun", false, false, 300, 0); }),
       Acad::eOutOfRange},
      {"style setFont pitch out of range", makeTextStyle,
       on<AcDbTextStyleTableRecord>(
           [](AcDbTextStyleTableRecord* s) { return s->setFont("SimSun", false, false, 134, -1); }),
       Acad::eOutOfRange},
      // block table record
      {"appendAcDbEntity null", makeBlock,
       on<AcDbBlockTableRecord>([](AcDbBlockTableRecord* b) { return b->appendAcDbEntity(nullptr); }),
       Acad::eNullEntityPointer},
      {"appendAcDbEntity of a resident entity", makeBlock, on<AcDbBlockTableRecord>([=](AcDbBlockTableRecord* b) {
         // The entity already has an owner, so the block must not take it a second time. It is
         // opened and closed here, not given to handOver, because a refused entity would be
         // deleted there while the drawing still holds it.
         AcDbEntity* e = nullptr;
         acdbOpenAcDbEntity(e, circle, AcDb::kForRead);
         const Acad::ErrorStatus es = b->appendAcDbEntity(e);
         e->close();
         return es;
       }),
       Acad::eAlreadyInDb},
      {"appendAcDbEntity on a layer of another drawing", makeBlock,
       on<AcDbBlockTableRecord>([=](AcDbBlockTableRecord* b) {
         AcDbLine* l = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
         // The line is in no drawing yet when it gets this layer, so the mismatch is expected to
         // come up at the append, where the line's layer and the block's drawing meet. The block
         // has to look at what the entity refers to and not just at the entity.
         l->setLayer(otherLayer);
         return handOver<AcDbLine>(l, [b](AcDbLine* x) { return b->appendAcDbEntity(x); });
       }),
       Acad::eWrongDatabase},
      {"appendResident of a layer", makeBlock,
       on<AcDbBlockTableRecord>([=](AcDbBlockTableRecord* b) { return b->appendResident(layer); }),
       Acad::eWrongObjectType},
      {"appendResident null", makeBlock,
       on<AcDbBlockTableRecord>([](AcDbBlockTableRecord* b) { return b->appendResident(AcDbObjectId::kNull); }),
       Acad::eNullObjectId},
      {"setOrigin NaN", makeBlock,
       on<AcDbBlockTableRecord>([](AcDbBlockTableRecord* b) { return b->setOrigin(AcGePoint3d(kNaN, 0, 0)); }),
       Acad::eInvalidInput},
      {"setLayoutId of a circle", makeBlock,
       on<AcDbBlockTableRecord>([=](AcDbBlockTableRecord* b) { return b->setLayoutId(circle); }),
       Acad::eNotThatKindOfClass},
      {"setLayoutId erased", makeBlock,
       on<AcDbBlockTableRecord>([=](AcDbBlockTableRecord* b) { return b->setLayoutId(erasedLayout); }),
       Acad::eWasErased},
      {"block iterator past the end", makeBlock, on<AcDbBlockTableRecord>([](AcDbBlockTableRecord* b) {
         AcDbBlockTableRecordIterator* it = nullptr;
         b->newIterator(it);
         // makeBlock puts one line into its block, so one step from the start is already past the
         // end. getEntity must then answer eInvalidIndex and leave e alone, as nothing is closed
         // afterwards.
         it->step();
         AcDbEntity* e = nullptr;
         const Acad::ErrorStatus es = it->getEntity(e, AcDb::kForRead);
         delete it;
         return es;
       }),
       Acad::eInvalidIndex},
      // layout and group
      {"setLayoutName empty", makeLayout, on<AcDbLayout>([](AcDbLayout* l) { return l->setLayoutName(""); }),
       Acad::eInvalidInput},
      {"setLayoutName null", makeLayout, on<AcDbLayout>([](AcDbLayout* l) { return l->setLayoutName(nullptr); }),
       Acad::eInvalidInput},
      {"setTabOrder negative", makeLayout, on<AcDbLayout>([](AcDbLayout* l) { return l->setTabOrder(-1); }),
       Acad::eOutOfRange},
      {"setBlockTableRecordId of a layer", makeLayout,
       on<AcDbLayout>([=](AcDbLayout* l) { return l->setBlockTableRecordId(layer); }), Acad::eNotThatKindOfClass},
      {"setBlockTableRecordId erased", makeLayout,
       on<AcDbLayout>([=](AcDbLayout* l) { return l->setBlockTableRecordId(erasedBlock); }), Acad::eWasErased},
      {"group setName empty", makeGroup, on<AcDbGroup>([](AcDbGroup* g) { return g->setName(""); }),
       Acad::eInvalidInput},
      {"group append null", makeGroup, on<AcDbGroup>([](AcDbGroup* g) { return g->append(AcDbObjectId::kNull); }),
       Acad::eNullObjectId},
      {"group append erased", makeGroup, on<AcDbGroup>([=](AcDbGroup* g) { return g->append(erasedLine); }),
       Acad::eWasErased},
      {"group append a layer", makeGroup, on<AcDbGroup>([=](AcDbGroup* g) { return g->append(layer); }),
       Acad::eNotThatKindOfClass},
      {"group append of another drawing", makeGroup,
       on<AcDbGroup>([=](AcDbGroup* g) { return g->append(otherLine); }), Acad::eWrongDatabase},
      {"group append twice", makeGroup,
       on<AcDbGroup>([](AcDbGroup* g) { return g->append(g->entityIds().front()); }), Acad::eDuplicateKey},
      {"group remove of no member", makeGroup, on<AcDbGroup>([=](AcDbGroup* g) { return g->remove(circle); }),
       Acad::eKeyNotFound},
      // the entity base
      {"setLayer null name", makeCircle,
       on<AcDbEntity>([](AcDbEntity* e) { return e->setLayer(static_cast<const char*>(nullptr)); }),
       Acad::eInvalidInput},
      {"setLayer unknown name", makeCircle, on<AcDbEntity>([](AcDbEntity* e) { return e->setLayer("no such"); }),
       Acad::eKeyNotFound},
      {"setLayer null id", makeCircle,
       on<AcDbEntity>([](AcDbEntity* e) { return e->setLayer(AcDbObjectId::kNull); }), Acad::eNullObjectId},
      {"setLayer of a circle", makeCircle, on<AcDbEntity>([=](AcDbEntity* e) { return e->setLayer(circle); }),
       Acad::eInvalidLayer},
      {"setLayer erased", makeCircle, on<AcDbEntity>([=](AcDbEntity* e) { return e->setLayer(erasedLayer); }),
       Acad::eWasErased},
      {"setLayer of another drawing", makeCircle,
       on<AcDbEntity>([=](AcDbEntity* e) { return e->setLayer(otherLayer); }), Acad::eWrongDatabase},
      {"setLinetype of a layer", makeCircle, on<AcDbEntity>([=](AcDbEntity* e) { return e->setLinetype(layer); }),
       Acad::eInvalidLinetype},
      {"setLinetype erased", makeCircle,
       on<AcDbEntity>([=](AcDbEntity* e) { return e->setLinetype(erasedLinetype); }), Acad::eWasErased},
      {"setLinetype unknown name", makeCircle,
       on<AcDbEntity>([](AcDbEntity* e) { return e->setLinetype("no such"); }), Acad::eKeyNotFound},
      {"setColorIndex 257", makeCircle, on<AcDbEntity>([](AcDbEntity* e) { return e->setColorIndex(257); }),
       Acad::eOutOfRange},
      {"setLinetypeScale zero", makeCircle, on<AcDbEntity>([](AcDbEntity* e) { return e->setLinetypeScale(0); }),
       Acad::eOutOfRange},
      {"setLinetypeScale NaN", makeCircle, on<AcDbEntity>([](AcDbEntity* e) { return e->setLinetypeScale(kNaN); }),
       Acad::eOutOfRange},
      {"setLineWeight not a weight", makeCircle,
       on<AcDbEntity>([](AcDbEntity* e) { return e->setLineWeight(static_cast<AcDb::LineWeight>(7)); }),
       Acad::eOutOfRange},
      {"setVisibility not a value", makeCircle,
       on<AcDbEntity>([](AcDbEntity* e) { return e->setVisibility(static_cast<AcDb::Visibility>(5)); }),
       Acad::eInvalidInput},
      {"setPropertiesFrom null", makeCircle,
       on<AcDbEntity>([](AcDbEntity* e) { return e->setPropertiesFrom(nullptr); }), Acad::eNullEntityPointer},
      {"setPropertiesFrom another drawing", makeCircle, on<AcDbEntity>([=](AcDbEntity* e) {
         // The source is a good, open entity, but its layer and linetype are ids of the other
         // drawing. Copying them would tie the circle to foreign objects. The source is closed
         // here because run() looks at open objects in db and would not notice it.
         AcDbEntity* src = nullptr;
         acdbOpenAcDbEntity(src, otherLine, AcDb::kForRead);
         const Acad::ErrorStatus es = e->setPropertiesFrom(src);
         src->close();
         return es;
       }),
       Acad::eWrongDatabase},
      // text
      {"text setPosition NaN", makeText,
       on<AcDbText>([](AcDbText* t) { return t->setPosition(AcGePoint3d(kNaN, 0, 0)); }), Acad::eInvalidInput},
      {"text setHeight zero", makeText, on<AcDbText>([](AcDbText* t) { return t->setHeight(0); }),
       Acad::eInvalidInput},
      {"text setHeight negative", makeText, on<AcDbText>([](AcDbText* t) { return t->setHeight(-2); }),
       Acad::eInvalidInput},
      {"text setWidthFactor zero", makeText, on<AcDbText>([](AcDbText* t) { return t->setWidthFactor(0); }),
       Acad::eInvalidInput},
      {"text setOblique too steep", makeText, on<AcDbText>([](AcDbText* t) { return t->setOblique(1.6); }),
       Acad::eInvalidInput},
      {"text setRotation infinite", makeText, on<AcDbText>([](AcDbText* t) { return t->setRotation(kInf); }),
       Acad::eInvalidInput},
      {"text setTextString null", makeText, on<AcDbText>([](AcDbText* t) { return t->setTextString(nullptr); }),
       Acad::eInvalidInput},
      {"text setTextStyle of a layer", makeText, on<AcDbText>([=](AcDbText* t) { return t->setTextStyle(layer); }),
       Acad::eWrongObjectType},
      {"text setTextStyle erased", makeText,
       on<AcDbText>([=](AcDbText* t) { return t->setTextStyle(erasedStyle); }), Acad::eWasErased},
      {"text setHorizontalMode not a mode", makeText,
       on<AcDbText>([](AcDbText* t) { return t->setHorizontalMode(static_cast<AcDb::TextHorzMode>(9)); }),
       Acad::eInvalidInput},
      {"text setNormal zero", makeText,
       on<AcDbText>([](AcDbText* t) { return t->setNormal(AcGeVector3d(0, 0, 0)); }), Acad::eInvalidInput},
      // lightweight polyline
      {"addVertexAt past the end", makePolyline,
       on<AcDbPolyline>([](AcDbPolyline* p) { return p->addVertexAt(9, AcGePoint2d(1, 1)); }),
       Acad::eInvalidIndex},
      {"addVertexAt NaN", makePolyline,
       on<AcDbPolyline>([](AcDbPolyline* p) { return p->addVertexAt(0, AcGePoint2d(kNaN, 1)); }),
       Acad::eInvalidInput},
      {"addVertexAt negative width", makePolyline,
       on<AcDbPolyline>([](AcDbPolyline* p) { return p->addVertexAt(0, AcGePoint2d(1, 1), 0, -2, 1); }),
       Acad::eInvalidInput},
      {"removeVertexAt past the end", makePolyline,
       on<AcDbPolyline>([](AcDbPolyline* p) { return p->removeVertexAt(4); }), Acad::eInvalidIndex},
      {"setPointAt past the end", makePolyline,
       on<AcDbPolyline>([](AcDbPolyline* p) { return p->setPointAt(4, AcGePoint2d(1, 1)); }), Acad::eInvalidIndex},
      {"setBulgeAt infinite", makePolyline,
       on<AcDbPolyline>([](AcDbPolyline* p) { return p->setBulgeAt(0, kInf); }), Acad::eInvalidInput},
      {"setWidthsAt negative", makePolyline,
       on<AcDbPolyline>([](AcDbPolyline* p) { return p->setWidthsAt(0, -1, 1); }), Acad::eInvalidInput},
      {"setConstantWidth negative", makePolyline,
       on<AcDbPolyline>([](AcDbPolyline* p) { return p->setConstantWidth(-1); }), Acad::eInvalidInput},
      {"setElevation NaN", makePolyline, on<AcDbPolyline>([](AcDbPolyline* p) { return p->setElevation(kNaN); }),
       Acad::eInvalidInput},
      {"setNormal zero", makePolyline,
       on<AcDbPolyline>([](AcDbPolyline* p) { return p->setNormal(AcGeVector3d(0, 0, 0)); }), Acad::eInvalidInput},
      {"getPointAt past the end", makePolyline, on<AcDbPolyline>([](AcDbPolyline* p) {
         // The polyline has four vertices with indexes 0 to 3, so 4 is the first index past the
         // end. The same boundary is used for removing and setting a point, while addVertexAt is
         // tried with 9.
         AcGePoint3d pt;
         return p->getPointAt(4, pt);
       }),
       Acad::eInvalidIndex},
      // 2D polyline
      {"insertVertexAt negative index", makePolyline2d,
       on<AcDb2dPolyline>([](AcDb2dPolyline* p) { return p->insertVertexAt(-1, Tz2dVertex()); }),
       Acad::eInvalidIndex},
      {"insertVertexAt NaN", makePolyline2d, on<AcDb2dPolyline>([](AcDb2dPolyline* p) {
         // The index 0 is good and y is finite, so the one bad coordinate has to be found. The
         // check must come before the insert, or the polyline would already have a fourth vertex
         // when the error is answered.
         Tz2dVertex v;
         v.position.set(kNaN, 0);
         return p->insertVertexAt(0, v);
       }),
       Acad::eInvalidInput},
      {"removeVertexAt negative", makePolyline2d,
       on<AcDb2dPolyline>([](AcDb2dPolyline* p) { return p->removeVertexAt(-1); }), Acad::eInvalidIndex},
      {"setVertexAt negative width", makePolyline2d, on<AcDb2dPolyline>([](AcDb2dPolyline* p) {
         // Setting a vertex replaces it as a whole, so one bad member must hold back the good ones
         // too. The end width and the bulge keep their defaults; the start width of -3 is the bad
         // value.
         Tz2dVertex v;
         v.startWidth = -3;
         return p->setVertexAt(0, v);
       }),
       Acad::eInvalidInput},
      {"setPolyType not a type", makePolyline2d,
       on<AcDb2dPolyline>([](AcDb2dPolyline* p) { return p->setPolyType(static_cast<AcDb::Poly2dType>(7)); }),
       Acad::eInvalidInput},
      {"setDefaultEndWidth negative", makePolyline2d,
       on<AcDb2dPolyline>([](AcDb2dPolyline* p) { return p->setDefaultEndWidth(-1); }), Acad::eInvalidInput},
      {"setVertexHandleAt past the end", makePolyline2d,
       on<AcDb2dPolyline>([](AcDb2dPolyline* p) { return p->setVertexHandleAt(3, AcDbHandle(0x999)); }),
       Acad::eInvalidIndex},
      // circle, arc, ellipse
      {"circle setRadius zero", makeCircle, on<AcDbCircle>([](AcDbCircle* c) { return c->setRadius(0); }),
       Acad::eInvalidInput},
      {"circle setRadius negative", makeCircle, on<AcDbCircle>([](AcDbCircle* c) { return c->setRadius(-1); }),
       Acad::eInvalidInput},
      {"circle setCenter infinite", makeCircle,
       on<AcDbCircle>([](AcDbCircle* c) { return c->setCenter(AcGePoint3d(0, kInf, 0)); }), Acad::eInvalidInput},
      {"circle setNormal NaN", makeCircle,
       on<AcDbCircle>([](AcDbCircle* c) { return c->setNormal(AcGeVector3d(kNaN, 0, 1)); }), Acad::eInvalidInput},
      {"arc setRadius NaN", makeArc, on<AcDbArc>([](AcDbArc* a) { return a->setRadius(kNaN); }),
       Acad::eInvalidInput},
      {"arc setEndAngle infinite", makeArc, on<AcDbArc>([](AcDbArc* a) { return a->setEndAngle(kInf); }),
       Acad::eInvalidInput},
      {"ellipse setRadiusRatio zero", makeEllipse,
       on<AcDbEllipse>([](AcDbEllipse* e) { return e->setRadiusRatio(0); }), Acad::eInvalidInput},
      {"ellipse setRadiusRatio above one", makeEllipse,
       on<AcDbEllipse>([](AcDbEllipse* e) { return e->setRadiusRatio(1.5); }), Acad::eInvalidInput},
      {"ellipse setMajorAxis along the normal", makeEllipse,
       on<AcDbEllipse>([](AcDbEllipse* e) { return e->setMajorAxis(AcGeVector3d(0, 0, 3)); }),
       Acad::eInvalidInput},
      {"ellipse set with a zero axis", makeEllipse, on<AcDbEllipse>([](AcDbEllipse* e) {
         // A zero major axis has no direction and no length, so neither the ellipse's orientation
         // nor its minor axis can be worked out from it. set() takes several values at once, and
         // none of them may be stored when one is refused.
         return e->set(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(0, 0, 0), 0.5);
       }),
       Acad::eInvalidInput},
      // block reference
      {"setBlockTableRecord null", makeBlockReference,
       on<AcDbBlockReference>([](AcDbBlockReference* r) { return r->setBlockTableRecord(AcDbObjectId::kNull); }),
       Acad::eNullObjectId},
      {"setBlockTableRecord of a layer", makeBlockReference,
       on<AcDbBlockReference>([=](AcDbBlockReference* r) { return r->setBlockTableRecord(layer); }),
       Acad::eWrongObjectType},
      {"setBlockTableRecord erased", makeBlockReference,
       on<AcDbBlockReference>([=](AcDbBlockReference* r) { return r->setBlockTableRecord(erasedBlock); }),
       Acad::eWasErased},
      {"setBlockTableRecord model space", makeBlockReference,
       on<AcDbBlockReference>([=](AcDbBlockReference* r) { return r->setBlockTableRecord(db->modelSpaceId()); }),
       Acad::eInvalidInput},
      {"setScaleFactors zero", makeBlockReference,
       on<AcDbBlockReference>([](AcDbBlockReference* r) { return r->setScaleFactors(AcGeScale3d(1, 0, 1)); }),
       Acad::eInvalidInput},
      {"setPosition NaN", makeBlockReference,
       on<AcDbBlockReference>([](AcDbBlockReference* r) { return r->setPosition(AcGePoint3d(0, 0, kNaN)); }),
       Acad::eInvalidInput},
      {"appendAttribute null", makeBlockReference, on<AcDbBlockReference>([](AcDbBlockReference* r) {
         AcDbObjectId id;
         return r->appendAttribute(id, nullptr);
       }),
       Acad::eNullEntityPointer},
      // hatch
      {"setPattern not in the catalogue", makeHatch,
       on<AcDbHatch>([](AcDbHatch* h) { return h->setPattern(AcDbHatch::kPreDefined, "NO_SUCH_PATTERN"); }),
       Acad::eInvalidInput},
      {"setPattern without a name", makeHatch,
       on<AcDbHatch>([](AcDbHatch* h) { return h->setPattern(AcDbHatch::kPreDefined, nullptr); }),
       Acad::eInvalidInput},
      {"setPattern of no type", makeHatch, on<AcDbHatch>([](AcDbHatch* h) {
         // "SOLID" is a pattern that the writing calls use as a good value, so the name cannot be
         // the reason to refuse. The cast makes a pattern type that the enum does not list.
         return h->setPattern(static_cast<AcDbHatch::HatchPatternType>(5), "SOLID");
       }),
       Acad::eInvalidInput},
      {"setPatternScale zero", makeHatch, on<AcDbHatch>([](AcDbHatch* h) { return h->setPatternScale(0); }),
       Acad::eInvalidInput},
      {"setPatternScale NaN", makeHatch, on<AcDbHatch>([](AcDbHatch* h) { return h->setPatternScale(kNaN); }),
       Acad::eInvalidInput},
      {"setPatternAngle infinite", makeHatch, on<AcDbHatch>([](AcDbHatch* h) { return h->setPatternAngle(kInf); }),
       Acad::eInvalidInput},
      {"setPatternSpace negative", makeHatch, on<AcDbHatch>([](AcDbHatch* h) { return h->setPatternSpace(-1); }),
       Acad::eInvalidInput},
      {"setHatchStyle not a style", makeHatch,
       on<AcDbHatch>([](AcDbHatch* h) { return h->setHatchStyle(static_cast<AcDbHatch::HatchStyle>(4)); }),
       Acad::eInvalidInput},
      {"appendLoop of no ids", makeHatch,
       on<AcDbHatch>([](AcDbHatch* h) { return h->appendLoop(AcDbHatch::kDefault, AcDbObjectIdArray()); }),
       Acad::eInvalidInput},
      {"appendLoop of a null id", makeHatch, on<AcDbHatch>([](AcDbHatch* h) {
         // The list is not empty, which sets this apart from the row before: the call has to look
         // at each id and not just at the length of the list.
         return h->appendLoop(AcDbHatch::kDefault, idsOf({AcDbObjectId::kNull}));
       }),
       Acad::eInvalidInput},
      {"appendLoop of an erased outline", makeHatch,
       on<AcDbHatch>([=](AcDbHatch* h) { return h->appendLoop(AcDbHatch::kDefault, idsOf({erasedOutline})); }),
       Acad::eInvalidInput},
      {"appendLoop of a layer", makeHatch,
       on<AcDbHatch>([=](AcDbHatch* h) { return h->appendLoop(AcDbHatch::kDefault, idsOf({layer})); }),
       Acad::eInvalidInput},
      {"appendLoop of an open outline", makeHatch,
       on<AcDbHatch>([=](AcDbHatch* h) { return h->appendLoop(AcDbHatch::kDefault, idsOf({openOutline})); }),
       Acad::eInvalidInput},
      {"appendLoop of one vertex", makeHatch, on<AcDbHatch>([](AcDbHatch* h) {
         // One point bounds nothing, whatever its position. This is the version that takes
         // vertices, so the count has to be checked here and not by way of an outline entity.
         AcGePoint2dArray pts;
         pts.append(AcGePoint2d(1, 1));
         return h->appendLoop(AcDbHatch::kDefault, pts, AcGeDoubleArray());
       }),
       Acad::eInvalidInput},
      {"appendLoop of a NaN vertex", makeHatch, on<AcDbHatch>([](AcDbHatch* h) {
         AcGePoint2dArray pts = square(2);
         // The bad point is the second of four, so a check of the first vertex alone would miss
         // it. The bulge array is empty and therefore good.
         pts[1] = AcGePoint2d(kNaN, 0);
         return h->appendLoop(AcDbHatch::kDefault, pts, AcGeDoubleArray());
       }),
       Acad::eInvalidInput},
      {"appendLoop with bulges of another count", makeHatch, on<AcDbHatch>([](AcDbHatch* h) {
         AcGeDoubleArray bulges;
         // One bulge for four vertices leaves it open which side is to be curved, so the two
         // arrays must agree in length when bulges are given.
         bulges.append(0.5);
         return h->appendLoop(AcDbHatch::kDefault, square(2), bulges);
       }),
       Acad::eInvalidInput},
      {"removeLoopAt past the end", makeHatch, on<AcDbHatch>([](AcDbHatch* h) { return h->removeLoopAt(1); }),
       Acad::eInvalidIndex},
      {"removeLoopAt negative", makeHatch, on<AcDbHatch>([](AcDbHatch* h) { return h->removeLoopAt(-1); }),
       Acad::eInvalidIndex},
      {"setAssocObjIdsAt past the end", makeHatch,
       on<AcDbHatch>([=](AcDbHatch* h) { return h->setAssocObjIdsAt(3, idsOf({circle})); }), Acad::eInvalidIndex},
      {"setNormal zero", makeHatch,
       on<AcDbHatch>([](AcDbHatch* h) { return h->setNormal(AcGeVector3d(0, 0, 0)); }), Acad::eInvalidInput},
      {"appendSeedPoint NaN", makeHatch,
       on<AcDbHatch>([](AcDbHatch* h) { return h->appendSeedPoint(AcGePoint2d(1, kNaN)); }), Acad::eInvalidInput},
      {"appendSeedPoint infinite", makeHatch,
       on<AcDbHatch>([](AcDbHatch* h) { return h->appendSeedPoint(AcGePoint2d(-kInf, 0)); }), Acad::eInvalidInput},
      // viewport
      {"viewport setWidth zero", makeViewport, on<AcDbViewport>([](AcDbViewport* v) { return v->setWidth(0); }),
       Acad::eInvalidInput},
      {"viewport setHeight negative", makeViewport,
       on<AcDbViewport>([](AcDbViewport* v) { return v->setHeight(-5); }), Acad::eInvalidInput},
      {"viewport setViewHeight NaN", makeViewport,
       on<AcDbViewport>([](AcDbViewport* v) { return v->setViewHeight(kNaN); }), Acad::eInvalidInput},
      {"viewport setCustomScale zero", makeViewport,
       on<AcDbViewport>([](AcDbViewport* v) { return v->setCustomScale(0); }), Acad::eInvalidInput},
      {"viewport setCustomScale so small the view overflows", makeViewport,
       on<AcDbViewport>([](AcDbViewport* v) { return v->setCustomScale(1e-308); }), Acad::eInvalidInput},
      {"viewport setTwistAngle NaN", makeViewport,
       on<AcDbViewport>([](AcDbViewport* v) { return v->setTwistAngle(kNaN); }), Acad::eInvalidInput},
      {"viewport setViewDirection zero", makeViewport,
       on<AcDbViewport>([](AcDbViewport* v) { return v->setViewDirection(AcGeVector3d(0, 0, 0)); }),
       Acad::eInvalidInput},
      {"viewport setNumber negative", makeViewport,
       on<AcDbViewport>([](AcDbViewport* v) { return v->setNumber(-1); }), Acad::eInvalidInput},
      {"freeze a circle", makeViewport, on<AcDbViewport>([=](AcDbViewport* v) {
         // The good layer comes first and the circle second. A call that froze layers while
         // walking the list would have frozen the first before meeting the second, and the
         // snapshot would show it; the whole list has to be checked beforehand.
         return v->freezeLayersInViewport(idsOf({layer, circle}));
       }),
       Acad::eInvalidInput},
      {"freeze an erased layer", makeViewport,
       on<AcDbViewport>([=](AcDbViewport* v) { return v->freezeLayersInViewport(idsOf({erasedLayer})); }),
       Acad::eInvalidInput},
      {"freeze a null id", makeViewport,
       on<AcDbViewport>([](AcDbViewport* v) { return v->freezeLayersInViewport(idsOf({AcDbObjectId::kNull})); }),
       Acad::eInvalidInput},
      {"freeze a layer of another drawing", makeViewport,
       on<AcDbViewport>([=](AcDbViewport* v) { return v->freezeLayersInViewport(idsOf({otherLayer})); }),
       Acad::eInvalidInput},
      {"clip by a layer", makeViewport,
       on<AcDbViewport>([=](AcDbViewport* v) { return v->setNonRectClipEntityId(layer); }), Acad::eInvalidInput},
      {"clip by an erased outline", makeViewport,
       on<AcDbViewport>([=](AcDbViewport* v) { return v->setNonRectClipEntityId(erasedOutline); }),
       Acad::eWasErased},
      {"clip by itself", makeViewport,
       on<AcDbViewport>([](AcDbViewport* v) { return v->setNonRectClipEntityId(v->objectId()); }),
       Acad::eInvalidInput},
      // wipeout
      {"wipeout setBoundary of two points", makeWipeout, on<AcDbWipeout>([](AcDbWipeout* w) {
         // Two different, finite points: each is good, but a boundary needs at least three to
         // enclose an area.
         AcArray<AcGePoint2d> pts;
         pts.append(AcGePoint2d(0, 0));
         pts.append(AcGePoint2d(1, 1));
         return w->setBoundary(pts);
       }),
       Acad::eInvalidInput},
      {"wipeout setBoundary on a line", makeWipeout, on<AcDbWipeout>([](AcDbWipeout* w) {
         AcArray<AcGePoint2d> pts;
         // The points (0,0), (1,1) and (2,2) are enough in number but lie on one line and enclose
         // no area. Counting the points is not sufficient to refuse this one.
         for (double x : {0.0, 1.0, 2.0}) pts.append(AcGePoint2d(x, x));
         return w->setBoundary(pts);
       }),
       Acad::eInvalidInput},
      {"wipeout setBoundary NaN", makeWipeout, on<AcDbWipeout>([](AcDbWipeout* w) {
         // Starts from a good square and spoils the third point, so the scan has to get beyond the
         // first two. NaN also slips through area and range tests built on comparisons, which
         // calls for a test of its own.
         AcArray<AcGePoint2d> pts = square(2);
         pts[2] = AcGePoint2d(kNaN, kNaN);
         return w->setBoundary(pts);
       }),
       Acad::eInvalidInput},
      {"wipeout setElevation infinite", makeWipeout,
       on<AcDbWipeout>([](AcDbWipeout* w) { return w->setElevation(kInf); }), Acad::eInvalidInput},
      {"wipeout setDisplayOptions unknown bits", makeWipeout,
       on<AcDbWipeout>([](AcDbWipeout* w) { return w->setDisplayOptions(64); }), Acad::eInvalidInput},
      {"wipeout setFromImageFrame of a zero size", makeWipeout, on<AcDbWipeout>([](AcDbWipeout* w) {
         // The corner and the two directions are good and at right angles; the size of zero by
         // zero is what is wrong. Scaling a boundary to such a frame would squeeze it into a
         // single point.
         return w->setFromImageFrame(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0),
                                     AcGePoint2d(0, 0), AcDbWipeout::kInvalid, AcArray<AcGePoint2d>());
       }),
       Acad::eInvalidInput},
      // transforms a kind cannot take
      {"viewport turned", makeViewport, on<AcDbEntity>([](AcDbEntity* e) {
         // A turn by half a radian about the z axis. A viewport is stored as a centre with a width
         // and a height, with sides along the paper's axes, so it has no place for the angle. The
         // matrix is finite and affine, hence eNotApplicable and not eInvalidInput.
         return e->transformBy(AcGeMatrix3d::rotation(0.5, AcGeVector3d::kZAxis));
       }),
       Acad::eNotApplicable},
      {"wipeout tilted out of its plane", makeWipeout, on<AcDbEntity>([](AcDbEntity* e) {
         // The turn is about the x axis and so lifts the wipeout out of its plane. As with the
         // viewport the matrix itself is good; it is this kind that cannot take the result.
         return e->transformBy(AcGeMatrix3d::rotation(0.5, AcGeVector3d::kXAxis));
       }),
       Acad::eNotApplicable},
      {"hatch stretched", makeHatch, on<AcDbEntity>([](AcDbEntity* e) {
         AcGeMatrix3d m;
         // The matrix starts as the identity, and this entry doubles x while y stays: (1, 1) goes
         // to (2, 1). A hatch has one pattern scale for both directions, so the pattern could not
         // follow an uneven stretch.
         m.entry[0][0] = 2;
         return e->transformBy(m);
       }),
       Acad::eNotApplicable},
      {"block reference sheared", makeBlockReference, on<AcDbEntity>([](AcDbEntity* e) {
         AcGeMatrix3d m;
         // Adds half of y to x, so (0, 2) goes to (1, 2) and right angles are lost. A block
         // reference keeps a position, a rotation and a scale per axis, and no mix of these gives
         // a shear.
         m.entry[0][1] = 0.5;
         return e->transformBy(m);
       }),
       Acad::eNotApplicable},
      // others
      {"attribute definition setTag empty", makeAttributeDefinition,
       on<AcDbAttributeDefinition>([](AcDbAttributeDefinition* a) { return a->setTag(""); }), Acad::eInvalidInput},
      {"attribute definition setFieldLength negative", makeAttributeDefinition,
       on<AcDbAttributeDefinition>([](AcDbAttributeDefinition* a) { return a->setFieldLength(-1); }),
       Acad::eInvalidInput},
      {"mtext setAttachment not a point", makeMText,
       on<AcDbMText>([](AcDbMText* m) { return m->setAttachment(static_cast<AcDbMText::AttachmentPoint>(0)); }),
       Acad::eInvalidInput},
      {"mtext setTextHeight zero", makeMText, on<AcDbMText>([](AcDbMText* m) { return m->setTextHeight(0); }),
       Acad::eInvalidInput},
      {"mtext setWidth negative", makeMText, on<AcDbMText>([](AcDbMText* m) { return m->setWidth(-1); }),
       Acad::eInvalidInput},
      {"line setEndPoint NaN", makeLine,
       on<AcDbLine>([](AcDbLine* l) { return l->setEndPoint(AcGePoint3d(kNaN, 0, 0)); }), Acad::eInvalidInput},
  };
  // Every kind refuses a transform that is not finite, not affine, or that collapses it.
  const std::pair<const char*, Maker> kinds[] = {
      {"text", makeText},
      {"polyline", makePolyline},
      {"2d polyline", makePolyline2d},
      {"circle", makeCircle},
      {"arc", makeArc},
      {"ellipse", makeEllipse},
      {"block reference", makeBlockReference},
      {"hatch", makeHatch},
      {"wipeout", makeWipeout},
      {"line", makeLine},
      {"mtext", makeMText},
      {"viewport", makeViewport},
  };
  // Three bad matrices for each of the twelve kinds and a fourth for all but the line, 47 rows in
  // all. The rows of one kind share its name, so in a failure the wanted status helps to tell them
  // apart.
  for (const auto& k : kinds) {
    // Entry (0, 3) is the shift along x. The rest of the matrix is good, so a check of the turning
    // and scaling part alone would let this one through.
    cases.push_back({k.first, k.second,
                     on<AcDbEntity>([](AcDbEntity* e) { return e->transformBy(withEntry(0, 3, kNaN)); }),
                     Acad::eInvalidInput});
    // Here the infinite number sits on the diagonal, in the part that scales y. Together with the
    // row before, it asks for a finite test over the matrix and not over one corner of it.
    cases.push_back({k.first, k.second,
                     on<AcDbEntity>([](AcDbEntity* e) { return e->transformBy(withEntry(1, 1, kInf)); }),
                     Acad::eInvalidInput});
    // The bottom row of an affine matrix is 0, 0, 0, 1. With 0.5 in its first place a point at x =
    // 2 gets the divisor 0.5 * 2 + 1 = 2, which is a perspective. The numbers are finite, so the
    // answer is eNotApplicable.
    cases.push_back({k.first, k.second,
                     on<AcDbEntity>([](AcDbEntity* e) { return e->transformBy(withEntry(3, 0, 0.5)); }),
                     Acad::eNotApplicable});
    // A line takes any affine transform, even one that collapses it to a point.
    if (std::string(k.first) != "line")
      cases.push_back({k.first, k.second,
                       on<AcDbEntity>([](AcDbEntity* e) { return e->transformBy(AcGeMatrix3d::scaling(0)); }),
                       Acad::eNotApplicable});
  }
  return cases;
}

TEST_F(DbBadInput, BadValuesUnderAWriteOpenAreRefusedAndChangeNothing) {
  // A second drawing with the default contents, so that it has a layer table, a model space and
  // the Continuous linetype for the foreign ids. It is declared before the rows and so outlives
  // them.
  AcDbDatabase other(true);
  const std::vector<Case> cases = badValues(db, &other);
  // The write mode makes run() also demand that no violation was recorded: these calls may write,
  // and the value is what they refuse.
  runAll(cases, &kWrite);
  // run() looks at db alone. This check covers the other drawing, whose objects some rows open or
  // refer to, so that an open left there is not missed.
  expectClean(&other);
}

// ---- calls of the database, the layout manager and free functions ----

struct Plain {
  const char* what;
  // Returns an int so that database statuses, the editor's result codes and yes-or-no answers fit
  // in one table. A row that has to check two things at once returns 1 when both hold and wants 1.
  std::function<int()> call;
  int want;
};

// Turns a wanted status into the int form of the rows, to match the casts inside the calls.
int st(Acad::ErrorStatus es) { return static_cast<int>(es); }

// Opens the object, lets the call have it and closes it: the call's answer.
template <class T>
int withOpen(AcDbObjectId id, AcDb::OpenMode mode, const std::function<int(T*)>& call) {
  T* obj = nullptr;
  // The -1 is a value that no row wants, so an object that cannot be opened fails the row instead
  // of passing for the expected refusal.
  if (acdbOpenObject(obj, id, mode) != Acad::eOk) return -1;
  const int r = call(obj);
  // Closed before the answer goes back, since runPlain checks for open objects right after the
  // call. Nested uses close from the inside out. The call must not close the object itself.
  obj->close();
  return r;
}

TEST_F(DbBadInput, DatabaseAndLayoutCallsRefuseBadIdsNamesAndValues) {
  AcDbDatabase other(true);
  // The objects of the rows are made before the table, for the same reason as in badValues: each
  // row compares the drawing before and after, so nothing may be added in between by the setup.
  const AcDbObjectId circle = makeCircle(db);
  const AcDbObjectId erasedLayer = erasedCopyOf(db, makeLayer);
  const AcDbObjectId erasedCircle = erasedCopyOf(db, makeCircle);
  const AcDbObjectId erasedLayout = erasedCopyOf(db, makeLayout);
  const AcDbObjectId otherLayer = makeLayer(&other);
  const AcDbObjectId layer = makeLayer(db);
  makeLayout(db);        // so that Layout1 is not the last paper layout
  AcDbObjectId unknown;  // a handle referred to and never defined
  // The second argument asks for an id even though no object has this handle. The id is therefore
  // not null but has nothing behind it, a state that the rows below tell apart from both a null id
  // and an erased object.
  ASSERT_EQ(db->getAcDbObjectId(unknown, true, AcDbHandle(0xFFFF0)), Acad::eOk);
  // Calls that name no drawing act on the host's working drawing. A row that needs another one
  // passes it by hand, as the row with the fresh drawing does.
  AcDbLayoutManager* lm = acdbHostApplicationServices()->layoutManager();
  // Neither the folders nor the file are expected to exist, so the same path serves for reading a
  // missing file and for saving into a missing folder.
  const std::string missingFile = std::string(TZ_SOURCE_DIR) + "/no/such/drawing.dxf";
  const std::vector<Plain> calls = {
      // opening
      {"open a null id",
       [] {
         AcDbObject* o = nullptr;
         return static_cast<int>(acdbOpenAcDbObject(o, AcDbObjectId::kNull, AcDb::kForRead));
       },
       st(Acad::eNullObjectId)},
      {"open an erased object",
       [=] {
         // No fourth argument is given here, so erased objects stay out of reach and the open
         // answers eWasErased. run() passes true in that place to get at such objects.
         AcDbObject* o = nullptr;
         return static_cast<int>(acdbOpenAcDbObject(o, erasedCircle, AcDb::kForWrite));
       },
       st(Acad::eWasErased)},
      {"open a handle never defined",
       [=] {
         AcDbObject* o = nullptr;
         return static_cast<int>(acdbOpenAcDbObject(o, unknown, AcDb::kForRead));
       },
       st(Acad::eUnknownHandle)},
      {"open a circle as a layer",
       [=] {
         // The circle is free and could be opened for write, so the pointer type is what has to
         // stop the call. If the object were opened first and then refused without a close, the
         // check for open objects would find it.
         AcDbLayerTableRecord* l = nullptr;
         return static_cast<int>(acdbOpenObject(l, circle, AcDb::kForWrite));
       },
       st(Acad::eNotThatKindOfClass)},
      {"open a layer as an entity",
       [=] {
         AcDbEntity* e = nullptr;
         return static_cast<int>(acdbOpenAcDbEntity(e, layer, AcDb::kForRead));
       },
       st(Acad::eNotThatKindOfClass)},
      {"open for write what is open for read",
       [=] {
         // The outer open holds the circle for read while the inner one asks to write. The inner
         // call gets no object and has nothing to close; withOpen closes the reader afterwards.
         return withOpen<AcDbEntity>(circle, AcDb::kForRead, [=](AcDbEntity*) {
           AcDbObject* o = nullptr;
           return static_cast<int>(acdbOpenAcDbObject(o, circle, AcDb::kForWrite));
         });
       },
       st(Acad::eWasOpenForRead)},
      {"upgradeOpen with two readers",
       [=] {
         // Both opens are for read and may exist side by side. An upgrade would change the object
         // under the second reader, so first must stay a reader until it is alone, and both are
         // then closed in turn.
         return withOpen<AcDbEntity>(circle, AcDb::kForRead, [=](AcDbEntity* first) {
           return withOpen<AcDbEntity>(circle, AcDb::kForRead,
                                       [=](AcDbEntity*) { return static_cast<int>(first->upgradeOpen()); });
         });
       },
       st(Acad::eHadMultipleReaders)},
      {"downgradeOpen of a read open",
       [=] {
         // There is no write open to give up. The refused call must leave the read open as it is,
         // because withOpen still closes the object once afterwards.
         return withOpen<AcDbEntity>(circle, AcDb::kForRead,
                                     [](AcDbEntity* e) { return static_cast<int>(e->downgradeOpen()); });
       },
       st(Acad::eWasNotOpenForWrite)},
      // objects and handles
      {"addAcDbObject null",
       [=] {
         AcDbObjectId id;
         return static_cast<int>(db->addAcDbObject(id, nullptr));
       },
       st(Acad::eNullObjectPointer)},
      {"addAcDbObject of a resident object",
       [=] {
         // The object has to be open to be passed by pointer. It already has an id and a handle in
         // this drawing, and adding it again would give one object two ids.
         return withOpen<AcDbEntity>(circle, AcDb::kForRead, [=](AcDbEntity* e) {
           AcDbObjectId id;
           return static_cast<int>(db->addAcDbObject(id, e));
         });
       },
       st(Acad::eAlreadyInDb)},
      {"addAcDbObjectWithHandle of a handle in use",
       [=] {
         AcDbXrecord* rec = new AcDbXrecord;
         AcDbObjectId id;
         const Acad::ErrorStatus es = db->addAcDbObjectWithHandle(id, rec, circle.handle());
         // The database refused the record, so it is still this row's to delete. The handle asked
         // for belongs to the circle, and handing it out twice would make references by handle
         // ambiguous.
         delete rec;
         return static_cast<int>(es);
       },
       st(Acad::eHandleInUse)},
      {"addAcDbObjectWithHandle of the null handle",
       [=] {
         AcDbXrecord* rec = new AcDbXrecord;
         AcDbObjectId id;
         // A default handle is the null handle. This call promises the handle it is given, so it
         // must refuse and not pick a free one in its place.
         const Acad::ErrorStatus es = db->addAcDbObjectWithHandle(id, rec, AcDbHandle());
         delete rec;
         return static_cast<int>(es);
       },
       st(Acad::eNullHandle)},
      {"getAcDbObjectId of the null handle",
       [=] {
         AcDbObjectId id;
         return static_cast<int>(db->getAcDbObjectId(id, false, AcDbHandle()));
       },
       st(Acad::eNullHandle)},
      {"getAcDbObjectId of a handle not in use",
       [=] {
         // The id starts out as the circle's so that a lookup that clears or overwrites it can be
         // told from one that leaves it alone. A null start could not show the difference from a
         // cleared id.
         AcDbObjectId id = circle;
         const Acad::ErrorStatus es = db->getAcDbObjectId(id, false, AcDbHandle(0xABCDEF));
         return es == Acad::eUnknownHandle && id == circle ? 1 : 0;  // and the id is left as it was
       },
       1},
      {"setHandseed below a handle in use", [=] { return static_cast<int>(db->setHandseed(AcDbHandle(2))); },
       st(Acad::eInvalidInput)},
      {"setHandseed null", [=] { return static_cast<int>(db->setHandseed(AcDbHandle())); },
       st(Acad::eInvalidInput)},
      // header variables
      {"setClayer null", [=] { return static_cast<int>(db->setClayer(AcDbObjectId::kNull)); },
       st(Acad::eNullObjectId)},
      {"setClayer of a circle", [=] { return static_cast<int>(db->setClayer(circle)); },
       st(Acad::eWrongObjectType)},
      {"setClayer erased", [=] { return static_cast<int>(db->setClayer(erasedLayer)); }, st(Acad::eWasErased)},
      {"setClayer of another drawing", [=] { return static_cast<int>(db->setClayer(otherLayer)); },
       st(Acad::eWrongDatabase)},
      {"setClayer of a handle never defined", [=] { return static_cast<int>(db->setClayer(unknown)); },
       st(Acad::eUnknownHandle)},
      {"setTextstyle of a layer", [=] { return static_cast<int>(db->setTextstyle(layer)); },
       st(Acad::eWrongObjectType)},
      {"setCeltype of a layer", [=] { return static_cast<int>(db->setCeltype(layer)); },
       st(Acad::eWrongObjectType)},
      {"setExtmin NaN", [=] { return static_cast<int>(db->setExtmin(AcGePoint3d(kNaN, 0, 0))); },
       st(Acad::eInvalidInput)},
      {"setExtmax infinite", [=] { return static_cast<int>(db->setExtmax(AcGePoint3d(0, kInf, 0))); },
       st(Acad::eInvalidInput)},
      {"setCurrentLayoutId null", [=] { return static_cast<int>(db->setCurrentLayoutId(AcDbObjectId::kNull)); },
       st(Acad::eNullObjectId)},
      {"setCurrentLayoutId erased", [=] { return static_cast<int>(db->setCurrentLayoutId(erasedLayout)); },
       st(Acad::eWasErased)},
      {"setCurrentLayoutId of a circle", [=] { return static_cast<int>(db->setCurrentLayoutId(circle)); },
       st(Acad::eInvalidInput)},
      {"open the group dictionary as a layout",
       [=] {
         // The group dictionary is a real object that can be opened, but not as a layout. This is
         // the typed open tried on a dictionary, after the rows that try it on a circle and a
         // layer.
         AcDbLayout* l = nullptr;
         return static_cast<int>(acdbOpenObject(l, db->groupDictionaryId(), AcDb::kForRead));
       },
       st(Acad::eNotThatKindOfClass)},
      // copies and files
      {"insert of no source",
       [=] {
         AcDbObjectId id;
         return static_cast<int>(db->insert(id, "B", nullptr));
       },
       st(Acad::eNullObjectPointer)},
      {"insert of itself",
       [=] {
         AcDbObjectId id;
         // The source and the target are the same drawing. Copying would read the model space
         // while adding to the drawing's blocks, so the call has to compare the two pointers
         // before it starts.
         return static_cast<int>(db->insert(id, "B", db));
       },
       st(Acad::eInvalidInput)},
      {"insert under a bad name",
       [&] {
         // The slash is not allowed in a block name. The lambda takes its surroundings by
         // reference because other is a drawing on the stack that must not be copied; the rows run
         // while it is still alive.
         AcDbObjectId id;
         return static_cast<int>(db->insert(id, "a/b", &other));
       },
       st(Acad::eInvalidSymbolTableName)},
      {"insert under a name in use",
       [&] {
         AcDbObjectId id;
         // Each drawing has a block of this name for its model space, so it is a sure duplicate,
         // and one whose replacement would do the most harm. The source is good and the name is
         // the reason to refuse.
         return static_cast<int>(db->insert(id, "*Model_Space", &other));
       },
       st(Acad::eDuplicateRecordName)},
      {"insert of a drawing with an entity open for write",
       [&] {
         // The line is added to the other drawing, which the snapshot of db does not cover, so it
         // does not count as a change. It is held open for write during the insert, when its
         // contents could be half changed and so must not be copied.
         const AcDbObjectId held = makeLine(&other);
         return withOpen<AcDbEntity>(held, AcDb::kForWrite, [&](AcDbEntity*) {
           AcDbObjectId id;
           return static_cast<int>(db->insert(id, "FROM_OTHER", &other));
         });
       },
       st(Acad::eWasOpenForWrite)},
      {"wblock with an object open for write",
       [=] {
         return withOpen<AcDbEntity>(circle, AcDb::kForWrite, [=](AcDbEntity*) {
           AcDbDatabase* out = nullptr;
           const Acad::ErrorStatus es = db->wblock(out);
           // out is null when nothing was made, and deleting null does nothing. Should the call
           // have made a drawing after all, it is freed here and the status still fails the row.
           delete out;
           return static_cast<int>(es);
         });
       },
       st(Acad::eWasOpenForWrite)},
      {"readDwgFile of no name", [=] { return static_cast<int>(db->readDwgFile(nullptr)); },
       st(Acad::eInvalidInput)},
      {"readDwgFile of a missing file", [=] { return static_cast<int>(db->readDwgFile(missingFile.c_str())); },
       st(Acad::eFileNotFound)},
      {"readDwgFile of a folder", [=] { return static_cast<int>(db->readDwgFile(TZ_SOURCE_DIR)); },
       st(Acad::eFileAccessErr)},
      {"saveAs of no name", [=] { return db->saveAs(nullptr) == Acad::eOk ? 0 : 1; }, 1},
      {"saveAs into a missing folder", [=] { return db->saveAs(missingFile.c_str()) == Acad::eOk ? 0 : 1; }, 1},
      {"takeContentsFrom itself", [=] { return static_cast<int>(db->takeContentsFrom(*db)); },
       st(Acad::eInvalidInput)},
      // the layout manager
      {"createLayout of no name",
       [=] {
         AcDbObjectId l, b;
         return static_cast<int>(lm->createLayout(nullptr, l, b));
       },
       st(Acad::eInvalidInput)},
      {"createLayout of an empty name",
       [=] {
         AcDbObjectId l, b;
         return static_cast<int>(lm->createLayout("", l, b));
       },
       st(Acad::eInvalidInput)},
      {"createLayout of a bad name",
       [=] {
         // A colon is not allowed in a layout name. The manager answers eInvalidInput for it,
         // where insert answers eInvalidSymbolTableName for a bad block name.
         AcDbObjectId l, b;
         return static_cast<int>(lm->createLayout("a:b", l, b));
       },
       st(Acad::eInvalidInput)},
      {"createLayout of a name in use",
       [=] {
         AcDbObjectId l, b;
         // Written in lower case on purpose: the drawing has "Layout1", and the duplicate is to be
         // found without regard to case. A search by exact spelling would let in a second layout
         // of nearly the same name.
         return static_cast<int>(lm->createLayout("layout1", l, b));
       },
       st(Acad::eDuplicateKey)},
      {"deleteLayout of no name", [=] { return static_cast<int>(lm->deleteLayout(nullptr)); },
       st(Acad::eKeyNotFound)},
      {"deleteLayout of a missing name", [=] { return static_cast<int>(lm->deleteLayout("nowhere")); },
       st(Acad::eKeyNotFound)},
      {"deleteLayout of the model", [=] { return static_cast<int>(lm->deleteLayout("Model")); },
       st(Acad::eNotApplicable)},
      {"deleteLayout of the last paper layout",
       [&] {
         // A drawing of its own, because db was given a second paper layout above and would allow
         // the deletion. The default drawing has one paper layout, Layout1, and it has to stay.
         AcDbDatabase fresh(true);
         const Acad::ErrorStatus es = lm->deleteLayout("Layout1", &fresh);
         // runPlain compares db and knows nothing of the fresh drawing, so the row checks for
         // itself that the layout is still there, and joins this with the status into one answer.
         return es == Acad::eNotApplicable && lm->layoutExists("Layout1", &fresh) ? 1 : 0;
       },
       1},
      {"deleteLayout with its viewport open",
       [=] {
         AcDbObjectId vp;
         {
           AcDbBlockTableRecord* ps = nullptr;
           acdbOpenObject(ps, db->paperSpaceId(), AcDb::kForRead);
           // Takes the first entity of paper space, which must not be empty for this. The block is
           // closed again right after, so that the viewport held below is what stops the deletion
           // and not a reader on its block.
           vp = ps->entityIds().front();
           ps->close();
         }
         // Deleting a layout has to erase what its block holds, and the viewport cannot be erased
         // while it is being read. The refusal must come before anything else is erased, or the
         // snapshot would show a layout taken half apart.
         return withOpen<AcDbEntity>(vp, AcDb::kForRead,
                                     [=](AcDbEntity*) { return static_cast<int>(lm->deleteLayout("Layout1")); });
       },
       st(Acad::eWasOpenForRead)},
      {"deleteLayout refused the open of its block",
       [=] {
         // Plants a fault that makes an open for write of the paper space block answer eRefused, a
         // failure that is hard to bring about otherwise. It tries the way back out of a deletion
         // that cannot go on.
         db->faultPlan().arm(AcDbFaultPlan::kOpenForWrite, db->paperSpaceId(), Acad::eRefused, 1);
         const Acad::ErrorStatus es = lm->deleteLayout("Layout1");
         // fired() equal to 1 proves that the deletion reached the planted fault, so eRefused is
         // not an answer from some earlier check. That the drawing is whole afterwards is left to
         // runPlain.
         return es == Acad::eRefused && db->faultPlan().fired(AcDbFaultPlan::kOpenForWrite) == 1 ? 1 : 0;
       },
       1},
      {"setCurrentLayout of a missing name", [=] { return static_cast<int>(lm->setCurrentLayout("nowhere")); },
       st(Acad::eKeyNotFound)},
      {"setCurrentLayout of no name", [=] { return static_cast<int>(lm->setCurrentLayout(nullptr)); },
       st(Acad::eKeyNotFound)},
      {"setCurrentLayoutId null", [=] { return static_cast<int>(lm->setCurrentLayoutId(AcDbObjectId::kNull)); },
       st(Acad::eNullObjectId)},
      {"setCurrentLayoutId of a circle", [=] { return static_cast<int>(lm->setCurrentLayoutId(circle)); },
       st(Acad::eNotThatKindOfClass)},
      {"setCurrentLayoutId erased", [=] { return static_cast<int>(lm->setCurrentLayoutId(erasedLayout)); },
       st(Acad::eWasErased)},
      {"findLayoutNamed of no name",
       [=] {
         AcDbObjectId l;
         return static_cast<int>(lm->findLayoutNamed(nullptr, l));
       },
       st(Acad::eKeyNotFound)},
      {"getLayoutBlockId of no name", [=] { return lm->getLayoutBlockId(nullptr).isNull() ? 1 : 0; }, 1},
  };
  // The state here is an empty text, because what these calls could change is held by the drawing
  // and is already in the snapshot.
  runPlain(calls, [] { return std::string(); });
  expectClean(&other);
}

// ---- the editor's calls ----

// The editor variables the calls below might touch, as text.
std::string editorState() {
  std::string out;
  // A mix on purpose: CMDECHO belongs to the editor and not to the drawing's text, while CLAYER
  // and CTAB follow the drawing and show whether the editor's view of it has moved.
  for (const char* name : {"CMDECHO", "LTSCALE", "TILEMODE", "CLAYER", "CTAB"}) {
    resbuf rb;
    if (acedGetVar(name, &rb) != RTNORM) {
      // A variable that cannot be read still leaves a mark in the text, so becoming unreadable, or
      // readable again, counts as a change. Leaving it out in silence would also work against
      // finding which one it was.
      out += std::string(name) + "=?;";
      continue;
    }
    out += name;
    // The type code tells which member of the value holds the answer; reading another one would
    // give nonsense. A real is printed with six decimals, such as LTSCALE=1.000000;, so a smaller
    // change than that would not show.
    if (rb.restype == RTSTR) {
      out += "=" + std::string(rb.resval.rstring) + ";";
      // The string was allocated for the caller of acedGetVar and has to be freed here, after its
      // text has been copied into out. Numbers own no memory and need nothing of the kind.
      std::free(rb.resval.rstring);
    } else if (rb.restype == RTSHORT) {
      out += "=" + std::to_string(rb.resval.rint) + ";";
    } else {
      out += "=" + std::to_string(rb.resval.rreal) + ";";
    }
  }
  return out;
}

// Drives the wipeout command as a script would: the polyline option, the polyline's entity name,
// then the answer to whether the polyline is to be erased. With the default "_yes" a run that went
// through would erase the outline, which the test looks for at the end.
int wipeoutOf(AcDbObjectId id, const char* answer = "_yes") {
  ads_name name;
  acdbGetAdsName(name, id);
  return acedCommand(RTSTR, "_.wipeout", RTSTR, "_p", RTENAME, name, RTSTR, answer, RTNONE);
}

// The value is taken as a copy, so cutting its link to a next item touches nothing of the
// caller's. name may be null, which one row uses.
int setVar(const char* name, resbuf value) {
  value.rbnext = nullptr;
  return acedSetVar(name, &value);
}

// The braces clear the whole record first, so the link and the unused members hold no leftovers.
// The number is stored as a short, which is enough for the small values used here.
resbuf shortValue(int v) {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(v);
  return rb;
}

// The cast is needed because the field is not const. The record does not own the text and nobody
// frees it, so s must live until the call is over; a null s is passed on as it is for one of the
// rows.
resbuf stringValue(const char* s) {
  resbuf rb{};
  rb.restype = RTSTR;
  rb.resval.rstring = const_cast<char*>(s);
  return rb;
}

// The coordinates are zero from the braces. The type is the right one for EXTMIN, so a refusal has
// to come from the variable being read-only and not from a wrong kind of value.
resbuf pointValue() {
  resbuf rb{};
  rb.restype = RT3DPOINT;
  return rb;
}

TEST_F(DbBadInput, EditorCallsRefuseWhatTheyCannotTake) {
  // Clears what earlier tests may have left in the editor, so that the first editorState() starts
  // from a known point. The same call at the end does this for the tests that follow.
  tzEditor().reset();
  const AcDbObjectId erasedOutline = erasedCopyOf(db, makePolyline);
  const AcDbObjectId outline = makePolyline(db);
  const AcDbObjectId frozen = makeLayer(db);
  // The layer is frozen through a normal write open, before any snapshot. The row below needs it,
  // since a frozen layer cannot be made the current one.
  withOpen<AcDbLayerTableRecord>(frozen, AcDb::kForWrite,
                                 [](AcDbLayerTableRecord* l) { return static_cast<int>(l->setIsFrozen(true)); });
  // Points at the name kept by the record and is captured as a bare pointer by a row. It holds as
  // long as the layer is not renamed or removed while the rows run.
  const char* frozenName = AcDbSymbolTableRecord::nameOfRecord(frozen)->GetString();
  // Starts with text so that the check after the run means something: an empty buffer would look
  // the same whether the refused calls had cleared it or left it alone.
  char found[64] = "unchanged";
  const std::vector<Plain> calls = {
      {"wipeout of an erased polyline", [=] { return wipeoutOf(erasedOutline); }, RTERROR},
      {"wipeout of a polyline held open for read",
       [=] {
         // The default answer asks for the outline to be erased, and it cannot be while this
         // reader holds it. The command must then fail as a whole and leave no wipeout behind.
         return withOpen<AcDbEntity>(outline, AcDb::kForRead, [=](AcDbEntity*) { return wipeoutOf(outline); });
       },
       RTERROR},
      {"wipeout with the current space held open for write",
       [=] {
         // With "_no" the outline is to be kept, so it is not what stops the command. The new
         // wipeout has to go into the current space, and that is held by another writer.
         return withOpen<AcDbBlockTableRecord>(db->currentSpaceId(), AcDb::kForWrite,
                                               [=](AcDbBlockTableRecord*) { return wipeoutOf(outline, "_no"); });
       },
       RTERROR},
      {"a command of no arguments", [] { return acedCommand(RTNONE); }, RTERROR},
      {"a command of no name", [] { return acedCommand(RTSTR, static_cast<const char*>(nullptr), RTNONE); },
       RTREJ},
      {"acedCmd of nothing", [] { return acedCmd(nullptr); }, RTERROR},
      {"acedCmd of an unknown type code",
       [] {
         // The list is built with proper codes and spoiled afterwards, because acutBuildList uses
         // the codes to read its arguments. Release also goes by the code, which is why it is put
         // back before the chain is freed.
         resbuf* args = acutBuildList(RTSTR, "_.wipeout", RTNONE);
         args->restype = 42;  // a group code, not an argument type
         const int r = acedCmd(args);
         args->restype = RTSTR;  // so that its text is freed
         acutRelRb(args);
         return r;
       },
       RTERROR},
      {"getvar into nothing", [] { return acedGetVar("CMDECHO", nullptr); }, RTERROR},
      {"setvar of no name", [] { return setVar(nullptr, shortValue(0)); }, RTERROR},
      {"setvar of a read-only variable", [] { return setVar("EXTMIN", pointValue()); }, RTERROR},
      {"setvar CLAYER of an unknown layer", [] { return setVar("CLAYER", stringValue("no such")); }, RTERROR},
      {"setvar CLAYER of no text", [] { return setVar("CLAYER", stringValue(nullptr)); }, RTERROR},
      {"setvar CLAYER of a frozen layer", [=] { return setVar("CLAYER", stringValue(frozenName)); }, RTERROR},
      {"setvar CLAYER of a number", [] { return setVar("CLAYER", shortValue(1)); }, RTERROR},
      {"setvar CTAB of an unknown layout", [] { return setVar("CTAB", stringValue("nowhere")); }, RTERROR},
      {"setvar TILEMODE out of range", [] { return setVar("TILEMODE", shortValue(2)); }, RTERROR},
      {"setvar CMDECHO of text", [] { return setVar("CMDECHO", stringValue("1")); }, RTERROR},
      {"findfile of no name", [&] { return acedFindFile(nullptr, found, sizeof found); }, RTERROR},
      {"findfile of an empty name", [&] { return acedFindFile("", found, sizeof found); }, RTERROR},
      {"findfile into no room", [&] { return acedFindFile("x.dxf", found, 0); }, RTERROR},
      {"object id of no name",
       [] {
         // The null stands for an entity name that is missing altogether. The call has to check
         // the pointer before it reads the two numbers behind it.
         AcDbObjectId id;
         return static_cast<int>(acdbGetObjectId(id, nullptr));
       },
       st(Acad::eNullObjectId)},
      {"name of the null id",
       [] {
         ads_name n = {1, 1};
         return static_cast<int>(acdbGetAdsName(n, AcDbObjectId::kNull));
       },
       st(Acad::eNullObjectId)},
  };
  // The editor's variables are compared together with the drawing here. A refused setvar of
  // CMDECHO, for one, could change something the snapshot of the drawing does not hold.
  runPlain(calls, editorState);
  // Two rows gave this outline to the command and both were refused, one of them after asking for
  // it to be erased. It must still be there, and the calls further down use it again.
  EXPECT_FALSE(outline.isErased());
  EXPECT_STREQ(found, "");  // a refused search leaves an empty answer, not an old one
  // Without a working drawing the drawing's calls answer an error.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  ads_name last;
  EXPECT_EQ(acdbEntLast(last), RTERROR);
  // An error alone is not enough: the name is an output and was not set before the call, so it has
  // to come back as nil and not with whatever was in it.
  EXPECT_TRUE(ads_name_nil(last));
  resbuf rb;
  // The current layer is kept with the drawing, so without one there is no value to give. rb is
  // not read or freed afterwards, as the refused call hands nothing over.
  EXPECT_EQ(acedGetVar("CLAYER", &rb), RTERROR);
  // The outline and its drawing still exist; what is missing is a working drawing for the command
  // to act in. The id alone must not lead it back to db.
  EXPECT_EQ(wipeoutOf(outline), RTERROR);
  // Put back before the test ends, because the editor and the layout manager act on the working
  // drawing and whatever runs afterwards would otherwise find none.
  acdbHostApplicationServices()->setWorkingDatabase(db);
  EXPECT_FALSE(outline.isErased());
  tzEditor().reset();
}

}  // namespace
