/*
 * Checks the two ways to copy drawing content: wblock, which makes a whole new database, and
 * insert, which brings another drawing's model space in as a block. wblock keeps handles, so its
 * tests pair source and copy by handle or slot; insert joins what is there already, so its tests
 * look records up by name. Small probe entities carry a layer, a reference and a note, the links a
 * copy must redirect to its own objects. Entities are created while their drawing is the working
 * database, because layer names are looked up there.
 */
#include <gtest/gtest.h>
#include <memory>
#include "platform/db/block_table_record.h"
#include "platform/db/dictionary.h"
#include "platform/db/fault_plan.h"
#include "platform/db/host_services.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/symbol_table.h"
#include "platform/db/xrecord.h"
#include "platform/mbcs/mbcs.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/fixtures/probe_entity.h"

namespace {

using Copies = DbTest;
using tzt::ProbeEntity;

// ref is a second link beside the layer, used to see whether a copy redirects references held by
// entities.
ProbeEntity* probeOn(const char* layer, AcDbObjectId ref = AcDbObjectId::kNull) {
  ProbeEntity* ent = new ProbeEntity(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  ent->setLayer(layer);  // looked up in the working database
  ent->setRefId(ref);
  return ent;
}

// Gives the entity an extension dictionary holding an Xrecord "NOTE" with one text.
void attachNote(AcDbObjectId entId, const char* text) {
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, entId, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(obj->createExtensionDictionary(), Acad::eOk);
  AcDbDictionary* dict = nullptr;
  // The id of the dictionary is read while obj is still open; after that obj can be closed.
  ASSERT_EQ(acdbOpenObject(dict, obj->extensionDictionary(), AcDb::kForWrite), Acad::eOk);
  obj->close();
  AcDbXrecord* rec = new AcDbXrecord();
  AcDbXrecord::Item item;
  item.code = 1;
  item.kind = RbValueKind::kString;
  item.text = text;
  rec->setItems({item});
  AcDbObjectId recId;
  ASSERT_EQ(dict->setAt("NOTE", rec, recId), Acad::eOk);
  rec->close();
  dict->close();
}

// The text of the note attachNote left on an entity ("" when there is none).
std::string noteOf(AcDbObjectId entId) {
  AcDbObject* obj = nullptr;
  if (acdbOpenAcDbObject(obj, entId, AcDb::kForRead) != Acad::eOk) return "";
  const AcDbObjectId dictId = obj->extensionDictionary();
  obj->close();
  AcDbDictionary* dict = nullptr;
  if (acdbOpenObject(dict, dictId, AcDb::kForRead) != Acad::eOk) return "";
  // The owners are checked on the way, so a copy with the right text but links to the wrong parent
  // still fails.
  EXPECT_EQ(dict->ownerId(), entId);
  AcDbXrecord* rec = nullptr;
  std::string text;
  if (dict->getAt("NOTE", rec, AcDb::kForRead) == Acad::eOk) {
    EXPECT_EQ(rec->ownerId(), dictId);
    if (rec->items().size() == 1) text = rec->items()[0].text;
    rec->close();
  }
  dict->close();
  return text;
}

// Finds the counterpart by the source's handle, so it works for a database made by wblock, which
// keeps handles.
AcDbObjectId inCopy(AcDbDatabase* copy, AcDbObjectId source) {
  AcDbObjectId id;
  EXPECT_EQ(copy->getAcDbObjectId(id, false, source.handle()), Acad::eOk) << source.handle().toString();
  return id;
}

// The list includes erased entities. A block that cannot be opened gives an empty list, the same
// as an empty block, so check the size before using an index.
std::vector<AcDbObjectId> contentsOf(AcDbObjectId blockId) {
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return {};
  std::vector<AcDbObjectId> ids = block->entityIds();
  block->close();
  return ids;
}

TEST_F(Copies, WblockKeepsEveryHandleAndEveryLink) {
  const AcDbObjectId roads = tzt::addLayer(db, "Roads", 3);
  const AcDbObjectId sym = tzt::addBlock(db, "Sym");
  tzt::appendTo(sym, probeOn("Roads"));
  const AcDbObjectId road = tzt::appendTo(db->modelSpaceId(), probeOn("Roads", sym));
  const AcDbObjectId gone = tzt::appendTo(db->modelSpaceId(), probeOn("0"));
  // An erased entity keeps its slot, so the copy must have a slot for it too, with the same handle
  // and the erased mark.
  tzt::eraseObject(gone);
  attachNote(road, "kept");
  tzt::addLayout(db, "Sheet");
  ASSERT_EQ(db->setClayer(roads), Acad::eOk);

  AcDbDatabase* raw = nullptr;
  ASSERT_EQ(db->wblock(raw), Acad::eOk);
  std::unique_ptr<AcDbDatabase> copy(raw);

  ASSERT_EQ(copy->slotCount(), db->slotCount());
  for (std::size_t i = 0; i < db->slotCount(); ++i) {
    const AcDbObjectId src = db->slotAt(i);
    const AcDbObjectId dst = copy->slotAt(i);
    SCOPED_TRACE(src.handle().toString());
    EXPECT_EQ(dst.handle(), src.handle());
    EXPECT_EQ(dst.isErased(), src.isErased());
    AcDbObject* a = nullptr;
    AcDbObject* b = nullptr;
    // The last argument lets the erased entity be opened as well.
    ASSERT_EQ(acdbOpenAcDbObject(a, src, AcDb::kForRead, true), Acad::eOk);
    ASSERT_EQ(acdbOpenAcDbObject(b, dst, AcDb::kForRead, true), Acad::eOk);
    EXPECT_EQ(b->isA(), a->isA());
    // Ids belong to one database and would differ, so links are compared by handle.
    EXPECT_EQ(b->ownerId().handle(), a->ownerId().handle());
    EXPECT_EQ(b->extensionDictionary().handle(), a->extensionDictionary().handle());
    // Equal handles would not reveal an owner pointing back into the source, so its database is
    // checked too.
    EXPECT_TRUE(b->ownerId().isNull() || b->ownerId().database() == copy.get());
    a->close();
    b->close();
  }
  EXPECT_EQ(copy->handseed(), db->handseed());

  // Ids inside the copy name the copy's objects.
  ProbeEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenObject(ent, inCopy(copy.get(), road), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(ent->layerId(), inCopy(copy.get(), roads));
  EXPECT_EQ(ent->refId(), inCopy(copy.get(), sym));
  EXPECT_EQ(ent->layer(), "Roads");
  ent->close();
  EXPECT_EQ(noteOf(inCopy(copy.get(), road)), "kept");
  // Two, because road and the erased entity are both listed.
  EXPECT_EQ(contentsOf(copy->modelSpaceId()).size(), 2u);
  EXPECT_EQ(copy->clayer(), inCopy(copy.get(), roads));
  EXPECT_EQ(copy->modelSpaceId(), inCopy(copy.get(), db->modelSpaceId()));
  EXPECT_EQ(copy->currentLayoutId(), inCopy(copy.get(), db->currentLayoutId()));
  AcDbObjectId sheetInCopy;
  AcDbDictionary* layouts = nullptr;
  ASSERT_EQ(copy->getLayoutDictionary(layouts, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(layouts->getAt("Sheet", sheetInCopy), Acad::eOk);
  EXPECT_EQ(layouts->numEntries(), 3u);
  layouts->close();
  EXPECT_EQ(copy->extmin(), db->extmin());
  EXPECT_EQ(copy->extmax(), db->extmax());
  expectClean(copy.get());
}

TEST_F(Copies, WblockRefusesWhileAnObjectIsOpenForWrite) {
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  AcDbDatabase* copy = nullptr;
  EXPECT_EQ(db->wblock(copy), Acad::eWasOpenForWrite);
  EXPECT_EQ(copy, nullptr);
  layers->close();
}

// The source drawing has two live entities and one erased in model space; the live ones refer to
// Sym and to the anonymous *U1. The destination db already has a Shared of colour 1 and an empty
// *U1, so the tests can tell which records were reused and which were copied.
class Insert : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    src.reset(new AcDbDatabase(true));
    // probeOn resolves layer names in the working database, so src must be current while its
    // entities are made; db becomes current again before the tests run.
    acdbHostApplicationServices()->setWorkingDatabase(src.get());
    tzt::addLayer(src.get(), "Roads", 3);
    tzt::addLayer(src.get(), "Shared", 4);
    symId = tzt::addBlock(src.get(), "Sym");
    tzt::appendTo(symId, probeOn("Shared"));
    const AcDbObjectId anon = tzt::addBlock(src.get(), "*U1");
    tzt::appendTo(anon, probeOn("Roads"));
    roadId = tzt::appendTo(src->modelSpaceId(), probeOn("Roads", symId));
    attachNote(roadId, "from source");
    tzt::eraseObject(tzt::appendTo(src->modelSpaceId(), probeOn("Roads")));
    tzt::appendTo(src->modelSpaceId(), probeOn("Shared", anon));
    acdbHostApplicationServices()->setWorkingDatabase(db);
    // The destination has its own "Shared" and its own "*U1".
    sharedHere = tzt::addLayer(db, "Shared", 1);
    anonHere = tzt::addBlock(db, "*U1");
  }
  void TearDown() override {
    // The check needs src alive, so it comes before the reset.
    expectClean(src.get());
    src.reset();
    DbTest::TearDown();
  }

  std::unique_ptr<AcDbDatabase> src;
  AcDbObjectId symId, roadId, sharedHere, anonHere;
};

TEST_F(Insert, BringsTheModelSpaceWithWhatItReferences) {
  const std::size_t sourceSlots = src->slotCount();
  AcDbObjectId blockId;
  ASSERT_EQ(db->insert(blockId, "Imported", src.get()), Acad::eOk);
  EXPECT_EQ(src->slotCount(), sourceSlots);  // the source is left as it was

  // The order of the source is kept: ids[0] comes from roadId and ids[1] from the entity that
  // refers to *U1.
  const std::vector<AcDbObjectId> ids = contentsOf(blockId);
  ASSERT_EQ(ids.size(), 2u);  // the erased entity stays behind
  const AcDbObjectId roadsHere = AcDbSymbolTable::lookupRecord(db->layerTableId(), "Roads");
  ASSERT_FALSE(roadsHere.isNull());
  AcDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(acdbOpenObject(layer, roadsHere, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(layer->color().colorIndex(), 3);
  EXPECT_EQ(layer->linetypeObjectId(), db->continuousLinetype());  // this drawing's Continuous
  layer->close();

  ProbeEntity* first = nullptr;
  ASSERT_EQ(acdbOpenObject(first, ids[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(first->layerId(), roadsHere);
  EXPECT_EQ(first->ownerId(), blockId);
  const AcDbObjectId symHere = first->refId();
  first->close();
  EXPECT_EQ(noteOf(ids[0]), "from source");

  // The referenced block came along under its name, its entity on this drawing's "Shared".
  EXPECT_EQ(symHere, AcDbSymbolTable::lookupRecord(db->blockTableId(), "Sym"));
  ASSERT_EQ(symHere.database(), db);
  const std::vector<AcDbObjectId> symContents = contentsOf(symHere);
  ASSERT_EQ(symContents.size(), 1u);
  AcDbEntity* inSym = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(inSym, symContents[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(inSym->layerId(), sharedHere);
  inSym->close();

  // An anonymous block is never merged with this drawing's block of the same name.
  ProbeEntity* second = nullptr;
  ASSERT_EQ(acdbOpenObject(second, ids[1], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(second->layerId(), sharedHere);
  const AcDbObjectId anonCopy = second->refId();
  second->close();
  EXPECT_NE(anonCopy, anonHere);
  // *U1 is taken in this drawing, so the copy gets the next number.
  EXPECT_EQ(*AcDbSymbolTableRecord::nameOfRecord(anonCopy), "*U2");
  EXPECT_EQ(contentsOf(anonCopy).size(), 1u);
  EXPECT_TRUE(contentsOf(anonHere).empty());

  // "Shared" was used, not copied: still one, still red.
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
  int shared = 0;
  // The names are compared without regard to case, so a second layer that differs in case alone
  // would be counted too.
  for (const AcDbObjectId& id : layers->recordIds())
    if (_mbsicmp(*AcDbSymbolTableRecord::nameOfRecord(id), "Shared") == 0) ++shared;
  layers->close();
  EXPECT_EQ(shared, 1);

  // Imported exists by now, and block names are compared without regard to case.
  EXPECT_EQ(db->insert(blockId, "imported", src.get()), Acad::eDuplicateRecordName);
}

TEST_F(Insert, ARefusedAppendLeavesNothingLive) {
  // The null id ties the fault to no particular block, and the final 1 limits it to one refusal,
  // which is why the second insert succeeds.
  db->faultPlan().arm(AcDbFaultPlan::kAppendToBlock, AcDbObjectId::kNull, Acad::eRefused, 1);
  AcDbObjectId blockId;
  EXPECT_EQ(db->insert(blockId, "Imported", src.get()), Acad::eRefused);
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kAppendToBlock), 1);
  EXPECT_TRUE(blockId.isNull());
  // The block and the records brought along with it must be undone together, or the next attempt
  // would find a leftover Roads or Sym and reuse it.
  EXPECT_TRUE(AcDbSymbolTable::lookupRecord(db->blockTableId(), "Imported").isNull());
  EXPECT_TRUE(AcDbSymbolTable::lookupRecord(db->blockTableId(), "Sym").isNull());
  EXPECT_TRUE(AcDbSymbolTable::lookupRecord(db->layerTableId(), "Roads").isNull());
  // The name is free for the next attempt.
  ASSERT_EQ(db->insert(blockId, "Imported", src.get()), Acad::eOk);
  EXPECT_EQ(contentsOf(blockId).size(), 2u);
}

TEST_F(Insert, RefusesItselfABadNameAndAnOpenSource) {
  AcDbObjectId blockId;
  EXPECT_EQ(db->insert(blockId, "Self", db), Acad::eInvalidInput);
  EXPECT_EQ(db->insert(blockId, "a|b", src.get()), Acad::eInvalidSymbolTableName);
  EXPECT_EQ(db->insert(blockId, "X", nullptr), Acad::eNullObjectPointer);
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(ent, roadId, AcDb::kForWrite), Acad::eOk);
  // One entity of the source open for write is enough to refuse the whole insert, and no block
  // record is left under the name.
  EXPECT_EQ(db->insert(blockId, "WhileOpen", src.get()), Acad::eWasOpenForWrite);
  ent->close();
  EXPECT_TRUE(AcDbSymbolTable::lookupRecord(db->blockTableId(), "WhileOpen").isNull());
}

}  // namespace
