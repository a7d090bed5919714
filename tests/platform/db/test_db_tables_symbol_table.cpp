/*
 * Tests the rules that symbol tables share, using layers and blocks as the samples: lookup by
 * name, which names are accepted, duplicates, renaming, adding and iterating. A record starts as a
 * plain heap object; once add accepts it, it is closed instead of deleted, and a refused record
 * stays with its maker. Erased records keep their place in a table but are passed over by name
 * lookup, which several tests rely on. The last test follows layer settings through closing and
 * reopening.
 */
#include <gtest/gtest.h>
#include <string>
#include "platform/db/block_table_record.h"
#include "platform/db/fault_plan.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/symbol_table.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"

namespace {

using SymbolTable = DbTest;

// Adds a record of that name to the block or layer table; the status of add().
Acad::ErrorStatus tryAdd(AcDbDatabase* db, bool blockTable, const char* name) {
  AcDbSymbolTable* table = nullptr;
  AcDbSymbolTableRecord* rec = nullptr;
  if (blockTable) {
    // The getter takes a reference to a pointer of the exact table type, so a typed local is
    // needed before it can be held as the base class.
    AcDbBlockTable* t = nullptr;
    db->getBlockTable(t, AcDb::kForWrite);
    table = t;
    rec = new AcDbBlockTableRecord();
  } else {
    AcDbLayerTable* t = nullptr;
    db->getLayerTable(t, AcDb::kForWrite);
    table = t;
    rec = new AcDbLayerTableRecord();
  }
  // The result of setName is not looked at here: the record is in no table yet, and the callers
  // want the verdict of add on the name.
  rec->setName(name);
  Acad::ErrorStatus es = table->add(rec);
  table->close();
  // An accepted record belongs to the drawing and must be closed; a refused one still belongs to
  // this function and would leak if it were not deleted.
  if (es == Acad::eOk) rec->close();
  else delete rec;
  return es;
}

TEST_F(SymbolTable, LooksNamesUpIgnoringLatinCase) {
  const AcDbObjectId walls = tzt::addLayer(db, "Walls");
  const AcDbObjectId road = tzt::addLayer(db, "道路a");
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
  // In the mixed name the Latin letter at the end is what changes case; the characters before it
  // have to match exactly.
  const struct {
    const char* asked;
    AcDbObjectId expected;
  } cases[] = {{"Walls", walls}, {"WALLS", walls}, {"wAlLs", walls}, {"道路A", road}, {"道路a", road}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    AcDbObjectId id;
    EXPECT_EQ(layers->getAt(c.asked, id), Acad::eOk);
    EXPECT_EQ(id, c.expected);
    EXPECT_TRUE(layers->has(c.asked));
  }
  AcDbObjectId id;
  // Lookup wants the whole name: a leading part of it does not match, and neither does a trailing
  // space, which is not trimmed away.
  EXPECT_EQ(layers->getAt("Wall", id), Acad::eKeyNotFound);
  EXPECT_FALSE(layers->has("Walls "));
  EXPECT_TRUE(layers->has(walls));
  // This id is valid in the same drawing, but its record is in the linetype table.
  EXPECT_FALSE(layers->has(db->continuousLinetype()));

  AcDbLayerTableRecord* rec = nullptr;
  ASSERT_EQ(layers->getAt("WALLS", rec, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(rec->name(), "Walls");  // the record keeps the case it was given
  rec->close();
  layers->close();
}

TEST_F(SymbolTable, RefusesInvalidNames) {
  // The block flag matters for the asterisk. A block may start with one if an acceptable name
  // follows, as in "*U1"; a lone "*" has nothing after it, "**" has a second one and "a*" has it
  // in the wrong place. For a layer "*U1" is refused too.
  const struct {
    const char* name;
    bool block;
    Acad::ErrorStatus expected;
  } cases[] = {
      {"", false, Acad::eInvalidSymbolTableName},
      {"a<b", false, Acad::eInvalidSymbolTableName},
      {"a>b", false, Acad::eInvalidSymbolTableName},
      {"a/b", false, Acad::eInvalidSymbolTableName},
      {"a\\b", false, Acad::eInvalidSymbolTableName},
      {"a\"b", false, Acad::eInvalidSymbolTableName},
      {"a:b", false, Acad::eInvalidSymbolTableName},
      {"a;b", false, Acad::eInvalidSymbolTableName},
      {"a?b", false, Acad::eInvalidSymbolTableName},
      {"a*b", false, Acad::eInvalidSymbolTableName},
      {"a|b", false, Acad::eInvalidSymbolTableName},
      {"a,b", false, Acad::eInvalidSymbolTableName},
      {"a=b", false, Acad::eInvalidSymbolTableName},
      {"a`b", false, Acad::eInvalidSymbolTableName},
      {"a\nb", false, Acad::eInvalidSymbolTableName},
      {"*U1", false, Acad::eInvalidSymbolTableName},
      {"*U1", true, Acad::eOk},
      {"*", true, Acad::eInvalidSymbolTableName},
      {"**", true, Acad::eInvalidSymbolTableName},
      {"a*", true, Acad::eInvalidSymbolTableName},
      // The trail bytes of these characters are '\\' and '|': characters, not separators.
      {"乗亅", false, Acad::eOk},
      {"A-1 b_2$", false, Acad::eOk},
  };
  for (const auto& c : cases) {
    // The table is part of the trace because "*U1" occurs twice with opposite results.
    SCOPED_TRACE(std::string(c.name) + (c.block ? " (block)" : " (layer)"));
    EXPECT_EQ(tryAdd(db, c.block, c.name), c.expected);
  }
}

TEST_F(SymbolTable, RefusesDuplicatesButNotTheNameOfAnErasedRecord) {
  const AcDbObjectId first = tzt::addLayer(db, "Roads");
  EXPECT_EQ(tryAdd(db, false, "Roads"), Acad::eDuplicateRecordName);
  EXPECT_EQ(tryAdd(db, false, "ROADS"), Acad::eDuplicateRecordName);
  EXPECT_EQ(tryAdd(db, true, "Roads"), Acad::eOk);  // tables are separate name spaces

  AcDbLayerTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, first, AcDb::kForWrite), Acad::eOk);
  rec->erase();
  rec->close();
  // The name is free again once its holder is erased, and the lookup below has to lead to the new
  // record instead of the erased one.
  EXPECT_EQ(tryAdd(db, false, "roads"), Acad::eOk);
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
  AcDbObjectId live, any;
  layers->getAt("Roads", live);
  EXPECT_NE(live, first);
  layers->close();
}

TEST_F(SymbolTable, RenamingToANameInUseIsRefused) {
  tzt::addLayer(db, "A");
  const AcDbObjectId b = tzt::addLayer(db, "B");
  AcDbLayerTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, b, AcDb::kForWrite), Acad::eOk);
  // Case is ignored here as in lookup, so "a" collides with layer "A".
  EXPECT_EQ(rec->setName("a"), Acad::eDuplicateRecordName);
  EXPECT_EQ(rec->setName("x|y"), Acad::eInvalidSymbolTableName);
  // The check for duplicates must leave out the record being renamed, or changing the case of a
  // name would be impossible.
  EXPECT_EQ(rec->setName("b"), Acad::eOk);  // its own name in another case
  EXPECT_EQ(rec->name(), "b");
  rec->close();
}

TEST_F(SymbolTable, AddNeedsAWriteOpenAFittingRecordAndANewRecord) {
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
  // One layer record serves for the whole test: the refusal on the read-only table leaves it
  // unowned, so the same object can be added after the upgrade.
  AcDbLayerTableRecord* layer = new AcDbLayerTableRecord();
  layer->setName("L");
  EXPECT_EQ(layers->add(layer), Acad::eNotOpenForWrite);
  ASSERT_EQ(layers->upgradeOpen(), Acad::eOk);
  AcDbBlockTableRecord* block = new AcDbBlockTableRecord();
  block->setName("B");
  EXPECT_EQ(layers->add(block), Acad::eWrongObjectType);
  // The layer table did not take the block record, so it has to be deleted here.
  delete block;
  EXPECT_EQ(layers->add(nullptr), Acad::eNullObjectPointer);
  ASSERT_EQ(layers->add(layer), Acad::eOk);
  EXPECT_EQ(layer->ownerId(), db->layerTableId());
  // The record is resident by now, and that is reported ahead of the clash with its own name.
  EXPECT_EQ(layers->add(layer), Acad::eAlreadyInDb);
  layer->close();
  layers->close();
}

TEST_F(SymbolTable, RefusalOfTheFaultPlanLeavesTheRecordToItsMaker) {
  // The rule is tied to the id of the layer table, so adding to a different table goes through, as
  // the end of the test shows.
  db->faultPlan().arm(AcDbFaultPlan::kAddToTable, db->layerTableId());
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  // The count is taken before the attempt, so the test does not depend on how many layers the
  // drawing starts with.
  const std::size_t before = layers->recordIds().size();
  AcDbLayerTableRecord* layer = new AcDbLayerTableRecord();
  layer->setName("Refused");
  AcDbObjectId id;
  EXPECT_EQ(layers->add(id, layer), Acad::eRefused);
  EXPECT_FALSE(layer->isDatabaseResident());
  EXPECT_TRUE(id.isNull());
  EXPECT_EQ(layers->recordIds().size(), before);
  EXPECT_FALSE(layers->has("Refused"));
  layers->close();
  // The record never became resident, so it is still a plain heap object for this test to delete.
  delete layer;
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kAddToTable), 1);
  // Another table is not affected by a rule armed for the layer table.
  EXPECT_FALSE(tzt::addBlock(db, "Allowed").isNull());
}

TEST_F(SymbolTable, IteratorsSkipErasedRecordsFromEitherEnd) {
  const AcDbObjectId a = tzt::addLayer(db, "A");
  const AcDbObjectId b = tzt::addLayer(db, "B");
  const AcDbObjectId c = tzt::addLayer(db, "C");
  // Layer "0" comes first: erase it too, so the very first record is an erased one.
  for (AcDbObjectId id : {db->layerZero(), a, c}) {
    AcDbLayerTableRecord* rec = nullptr;
    ASSERT_EQ(acdbOpenObject(rec, id, AcDb::kForWrite), Acad::eOk);
    rec->erase();
    rec->close();
  }
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
  // recordIds lists erased records as well, so the front is still layer "0" although it was erased
  // above.
  const AcDbObjectId zero = layers->recordIds().front();
  // The same two flags go to newIterator and to step: the first picks the starting end and the
  // direction, the second decides whether erased records are passed over. Mixing them would start
  // at one end and walk off it.
  auto walk = [&](bool atBeginning, bool skipDeleted) {
    std::vector<AcDbObjectId> seen;
    AcDbLayerTableIterator* it = nullptr;
    layers->newIterator(it, atBeginning, skipDeleted);
    for (; !it->done(); it->step(atBeginning, skipDeleted)) {
      AcDbObjectId id;
      EXPECT_EQ(it->getRecordId(id), Acad::eOk);
      seen.push_back(id);
    }
    AcDbObjectId none;
    // Once the walk is done there is no current record, and asking for its id is an error instead
    // of a null id with eOk.
    EXPECT_EQ(it->getRecordId(none), Acad::eInvalidIndex);
    delete it;
    return seen;
  };
  // Only B is live, so both directions give the same single id; with erased records included, the
  // second order is the reverse of the first.
  EXPECT_EQ(walk(true, true), (std::vector<AcDbObjectId>{b}));
  EXPECT_EQ(walk(false, true), (std::vector<AcDbObjectId>{b}));
  EXPECT_EQ(walk(true, false), (std::vector<AcDbObjectId>{zero, a, b, c}));
  EXPECT_EQ(walk(false, false), (std::vector<AcDbObjectId>{c, b, a, zero}));

  AcDbLayerTableIterator* it = nullptr;
  layers->newIterator(it);
  AcDbLayerTableRecord* rec = nullptr;
  ASSERT_EQ(it->getRecord(rec, AcDb::kForRead), Acad::eOk);
  // Without flags the iterator skips erased records, so it passes "0" and "A" and starts at "B".
  EXPECT_EQ(rec->name(), "B");
  rec->close();
  // Seek can land on an erased record even so; opening it then needs the third argument, which
  // allows erased objects.
  EXPECT_EQ(it->seek(a), Acad::eOk);
  EXPECT_EQ(it->getRecord(rec, AcDb::kForRead), Acad::eWasErased);
  EXPECT_EQ(it->getRecord(rec, AcDb::kForRead, true), Acad::eOk);
  rec->close();
  delete it;
  layers->close();
}

TEST_F(SymbolTable, LayerSettingsSurviveACloseAndReopen) {
  const AcDbObjectId id = tzt::addLayer(db, "Flags", 1);
  AcDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(acdbOpenObject(layer, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(layer->setIsFrozen(true), Acad::eOk);
  layer->setIsOff(true);
  layer->setIsLocked(true);
  EXPECT_EQ(layer->setIsPlottable(false), Acad::eOk);
  layer->setVPDFLT(true);
  AcCmColor color;
  color.setRGB(10, 20, 30);
  layer->setColor(color);
  EXPECT_EQ(layer->setLineWeight(AcDb::kLnWt050), Acad::eOk);
  // ByLayer would make a layer refer to itself, and 51 is not one of the line weights. Neither
  // refusal may disturb the weight of 50 set just before, which is read back after reopening.
  EXPECT_EQ(layer->setLineWeight(AcDb::kLnWtByLayer), Acad::eInvalidInput);
  EXPECT_EQ(layer->setLineWeight(static_cast<AcDb::LineWeight>(51)), Acad::eInvalidInput);
  EXPECT_EQ(layer->setLinetypeObjectId(db->layerZero()), Acad::eInvalidLinetype);
  EXPECT_EQ(layer->setLinetypeObjectId(db->byBlockLinetype()), Acad::eOk);
  layer->close();

  ASSERT_EQ(acdbOpenObject(layer, id, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(layer->isFrozen());
  EXPECT_TRUE(layer->isOff());
  EXPECT_TRUE(layer->isLocked());
  EXPECT_FALSE(layer->isPlottable());
  EXPECT_TRUE(layer->VPDFLT());
  EXPECT_TRUE(layer->color().isByColor());
  // The components are packed with red highest: 10 is 0x0A, 20 is 0x14 and 30 is 0x1E, which gives
  // 0x0A141E. The colour index given at creation no longer counts.
  EXPECT_EQ(layer->color().rgb(), 0x0A141Eu);
  EXPECT_EQ(layer->lineWeight(), AcDb::kLnWt050);
  EXPECT_EQ(layer->linetypeObjectId(), db->byBlockLinetype());
  layer->close();

  // And back.
  ASSERT_EQ(acdbOpenObject(layer, id, AcDb::kForWrite), Acad::eOk);
  // Clearing the flags again shows that they can be taken back, since a setter that merely
  // switched them on would pass the first half.
  layer->setIsFrozen(false);
  layer->setIsOff(false);
  layer->setIsLocked(false);
  layer->setIsPlottable(true);
  layer->setVPDFLT(false);
  layer->close();
  ASSERT_EQ(acdbOpenObject(layer, id, AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(layer->isFrozen() || layer->isOff() || layer->isLocked() || layer->VPDFLT());
  EXPECT_TRUE(layer->isPlottable());
  layer->close();
}

}  // namespace
