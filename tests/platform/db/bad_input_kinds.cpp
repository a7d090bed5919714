/*
 * Builds sample objects of many kinds in a drawing and compares drawings as text. The make
 * functions create an object, attach it by way of inModelSpace, setInto, addRecord or the tzt
 * builders, and return its id; once attached, the object belongs to the drawing. snapshot writes
 * the drawing as DXF into a string, and sameDrawing sets one taken before an operation against one
 * taken after it and shows where they part.
 */
#include "tests/platform/db/bad_input_kinds.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include "platform/db/arc.h"
#include "platform/db/attribute_definition.h"
#include "platform/db/block_reference.h"
#include "platform/db/block_table_record.h"
#include "platform/db/circle.h"
#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/ellipse.h"
#include "platform/db/group.h"
#include "platform/db/hatch.h"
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
#include "platform/dxf/dxf_saver.h"
#include "tests/fixtures/drawing_builders.h"

namespace tzbad {

namespace {
// Shared by the names fresh makes, whatever the stem or the drawing: "layer1" may be followed by
// "DASH2". Repeated calls of a make function on one drawing therefore do not collide.
int g_serial = 0;

std::string fresh(const char* stem) { return std::string(stem) + std::to_string(++g_serial); }

AcDbObjectId inModelSpace(AcDbDatabase* db, AcDbEntity* ent) { return tzt::appendTo(db->modelSpaceId(), ent); }

// Sets obj into the dictionary with that id under key; null on a refusal.
AcDbObjectId setInto(AcDbObjectId dictId, const std::string& key, AcDbObject* obj) {
  AcDbDictionary* dict = nullptr;
  AcDbObjectId id;
  if (acdbOpenObject(dict, dictId, AcDb::kForWrite) != Acad::eOk) {
    // obj is owned here from the call on: both refusal paths delete it, so a caller can pass a new
    // object straight in.
    delete obj;
    ADD_FAILURE() << "dictionary for " << key << " does not open";
    return id;
  }
  const Acad::ErrorStatus es = dict->setAt(key.c_str(), obj, id);
  dict->close();
  if (es != Acad::eOk) {
    delete obj;
    ADD_FAILURE() << "setAt " << key << ": " << acadErrorStatusText(es);
    return AcDbObjectId::kNull;
  }
  obj->close();
  return id;
}

// Expects the table open for writing and closes it in either case; a refused record is deleted, an
// accepted one closed.
template <class Table>
AcDbObjectId addRecord(Table* table, AcDbSymbolTableRecord* rec) {
  AcDbObjectId id;
  const Acad::ErrorStatus es = table->add(id, rec);
  table->close();
  if (es != Acad::eOk) {
    delete rec;
    ADD_FAILURE() << "record refused: " << acadErrorStatusText(es);
    return AcDbObjectId::kNull;
  }
  rec->close();
  return id;
}
}  // namespace

std::string snapshot(AcDbDatabase* db) {
  char* buf = nullptr;
  std::size_t len = 0;
  std::FILE* f = open_memstream(&buf, &len);
  std::string error;
  const Acad::ErrorStatus es = f == nullptr ? Acad::eFileAccessErr : dxfWrite(*db, f, error);
  // The stream has to be closed before buf and len are read, since open_memstream settles them
  // only on a flush or close. The buffer comes from malloc and is the caller's to free; it is
  // still null if the stream did not open.
  if (f != nullptr) std::fclose(f);
  std::string text = es == Acad::eOk ? std::string(buf, len) : "not written: " + error;
  std::free(buf);
  return text;
}

::testing::AssertionResult sameDrawing(const std::string& before, const std::string& after) {
  if (before == after) return ::testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < before.size() && at < after.size() && before[at] == after[at]) ++at;
  // From a few lines before the first difference, a few lines of each.
  std::size_t from = at;
  // Goes back to the eighth line break before the difference, or to the start. The strings are
  // equal up to the difference, so the same offset suits both, and it lies within the shorter one
  // even when that is just a prefix of the other.
  for (int lines = 0; from > 0 && lines < 8; --from)
    if (before[from - 1] == '\n') ++lines;
  auto excerpt = [from](const std::string& s) {
    std::string part = s.substr(from, 200);
    for (char& ch : part)
      if (ch == '\n') ch = '|';
    return part;
  };
  return ::testing::AssertionFailure() << "the drawing changed:\n  before: " << excerpt(before)
                                       << "\n  after:  " << excerpt(after);
}

AcDbObjectId makeXrecord(AcDbDatabase* db) {
  AcDbXrecord* rec = new AcDbXrecord;
  resbuf* chain = acutBuildList(1, "text", 40, 2.5, 90, 7, RTNONE);
  rec->setFromRbChain(*chain);
  // The list from acutBuildList stays the caller's, so it is released once the record has taken
  // its values.
  acutRelRb(chain);
  return setInto(db->namedObjectsDictionaryId(), fresh("TZ_REC"), rec);
}

AcDbObjectId makeDictionary(AcDbDatabase* db) {
  const AcDbObjectId id = setInto(db->namedObjectsDictionaryId(), fresh("TZ_DICT"), new AcDbDictionary);
  setInto(id, "A", new AcDbXrecord);
  setInto(id, "B", new AcDbXrecord);
  return id;
}

AcDbObjectId makeLayer(AcDbDatabase* db) { return tzt::addLayer(db, fresh("layer").c_str(), 3); }

AcDbObjectId makeLinetype(AcDbDatabase* db) {
  AcDbLinetypeTable* table = nullptr;
  if (db->getLinetypeTable(table, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId::kNull;
  AcDbLinetypeTableRecord* rec = new AcDbLinetypeTableRecord;
  rec->setName(fresh("DASH").c_str());
  rec->setComments("__ __");
  rec->setPatternLength(3);
  // The count goes first because it makes room for the two lengths. A positive length is a dash
  // and a negative one a gap; the pattern length is 2 + 1 = 3.
  rec->setNumDashes(2);
  rec->setDashLengthAt(0, 2);
  rec->setDashLengthAt(1, -1);
  return addRecord(table, rec);
}

AcDbObjectId makeTextStyle(AcDbDatabase* db) {
  AcDbTextStyleTable* table = nullptr;
  if (db->getTextStyleTable(table, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId::kNull;
  AcDbTextStyleTableRecord* rec = new AcDbTextStyleTableRecord;
  rec->setName(fresh("style").c_str());
  rec->setFileName("txt.shx");
  return addRecord(table, rec);
}

AcDbObjectId makeBlock(AcDbDatabase* db) {
  const AcDbObjectId id = tzt::addBlock(db, fresh("BLK").c_str());
  tzt::appendTo(id, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 3, 0)));
  return id;
}

AcDbObjectId makeLayout(AcDbDatabase* db) { return tzt::addLayout(db, fresh("sheet").c_str()); }

AcDbObjectId makeGroup(AcDbDatabase* db) {
  AcDbGroup* group = new AcDbGroup("members", true);
  group->setName("G");
  // Leaves a line in model space as well, since a group refers to entities and does not own them.
  group->append(makeLine(db));
  return setInto(db->groupDictionaryId(), fresh("G"), group);
}

AcDbObjectId makeText(AcDbDatabase* db) { return inModelSpace(db, new AcDbText(AcGePoint3d(1, 2, 0), "标题 AB")); }

AcDbObjectId makePolyline(AcDbDatabase* db) { return tzt::addRectangle(db->modelSpaceId(), 0, 0, 10, 10); }

AcDbObjectId makePolyline2d(AcDbDatabase* db) {
  AcDb2dPolyline* pl = new AcDb2dPolyline;
  // Gives (0, 0), (5, 4) and (5, 4) again: the last two vertices coincide.
  for (double x : {0.0, 5.0, 5.0}) {
    Tz2dVertex v;
    v.position.set(x, x == 0 ? 0 : 4);
    pl->appendVertex(v);
  }
  return inModelSpace(db, pl);
}

AcDbObjectId makeCircle(AcDbDatabase* db) {
  return inModelSpace(db, new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, 2));
}

AcDbObjectId makeArc(AcDbDatabase* db) { return inModelSpace(db, new AcDbArc(AcGePoint3d(1, 1, 0), 3, 0.5, 2.5)); }

AcDbObjectId makeEllipse(AcDbDatabase* db) {
  return inModelSpace(db, new AcDbEllipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5));
}

AcDbObjectId makeBlockReference(AcDbDatabase* db) {
  return inModelSpace(db, new AcDbBlockReference(AcGePoint3d(20, 10, 0), makeBlock(db)));
}

AcDbObjectId makeHatch(AcDbDatabase* db) {
  AcDbHatch* hatch = new AcDbHatch;
  hatch->setPattern(AcDbHatch::kPreDefined, "ANSI31");
  AcGePoint2dArray pts;
  for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(8, 0), AcGePoint2d(8, 8), AcGePoint2d(0, 8)})
    pts.append(p);
  hatch->appendLoop(AcDbHatch::kExternal, pts, AcGeDoubleArray());
  return inModelSpace(db, hatch);
}

AcDbObjectId makeViewport(AcDbDatabase* db) {
  AcDbObjectId block;
  tzt::addLayout(db, fresh("vp").c_str(), &block);
  AcDbViewport* vp = new AcDbViewport;
  vp->setCenterPoint(AcGePoint3d(100, 80, 0));
  vp->setWidth(120);
  vp->setHeight(90);
  vp->setViewCenter(AcGePoint2d(500, 400));
  // At 0.5 paper units to a drawing unit, the 120 by 90 window shows 240 by 180 units around (500,
  // 400).
  vp->setCustomScale(0.5);
  return tzt::appendTo(block, vp);
}

AcDbObjectId makeWipeout(AcDbDatabase* db) {
  AcDbWipeout* w = new AcDbWipeout;
  AcArray<AcGePoint2d> pts;
  for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(6, 0), AcGePoint2d(6, 4), AcGePoint2d(0, 4)})
    pts.append(p);
  w->setBoundary(pts);
  return inModelSpace(db, w);
}

AcDbObjectId makeLine(AcDbDatabase* db) {
  return inModelSpace(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(7, 1, 0)));
}

AcDbObjectId makeMText(AcDbDatabase* db) {
  // The \P is the paragraph mark of MText, so the text has two lines.
  return tzt::addMText(db->modelSpaceId(), "第一行\\P second", AcGePoint3d(3, 9, 0));
}

AcDbObjectId makeAttributeDefinition(AcDbDatabase* db) {
  return tzt::appendTo(makeBlock(db), new AcDbAttributeDefinition(AcGePoint3d(0, 0, 0), "v", "TAG", "?"));
}

// Makes a new object with make and erases it, so the id returned names an erased object and is not
// simply null. Opening it as a plain AcDbObject suits whatever kind make gives.
AcDbObjectId erasedCopyOf(AcDbDatabase* db, const Maker& make) {
  const AcDbObjectId id = make(db);
  AcDbObject* obj = nullptr;
  if (acdbOpenAcDbObject(obj, id, AcDb::kForWrite) != Acad::eOk) {
    ADD_FAILURE() << "a new object does not open";
    return id;
  }
  EXPECT_EQ(obj->erase(), Acad::eOk);
  obj->close();
  return id;
}

}  // namespace tzbad
