/*
 * Checks how layers are added, found and modified through CAcadLayerMgr and g_acadFunManager. Each
 * test makes a call, then reopens the layer record and compares its state, so what counts is what
 * the drawing holds and not just the return value. The calls answer 1 for success and 0 for
 * refusal, and a refused call must leave the layer table and the layer's settings as they were.
 */
#include <gtest/gtest.h>

#include "platform/db/color.h"
#include "platform/db/database.h"
#include "platform/db/fault_plan.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/linetype_table_record.h"
#include "services/acad_fun_manager.h"
#include "services/acad_layer_mgr.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"

namespace {

class Layers : public DbTest {
 protected:
  struct Flags {
    bool frozen, off, locked, plottable;
    int color;
    AcDbObjectId linetype;
  };
  // Copies the settings out and closes the record before returning, so a later call can open the
  // same layer for write.
  static Flags flagsOf(AcDbObjectId id) {
    AcDbLayerTableRecord* layer = nullptr;
    EXPECT_EQ(acdbOpenObject(layer, id, AcDb::kForRead), Acad::eOk);
    if (layer == nullptr) return Flags{};
    Flags f{layer->isFrozen(),           layer->isOff(),           layer->isLocked(), layer->isPlottable(),
            layer->color().colorIndex(), layer->linetypeObjectId()};
    layer->close();
    return f;
  }
  // Compared before and after a call to show whether a record was added.
  int layerCount() {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db->getLayerTable(table, AcDb::kForRead), Acad::eOk);
    const int n = static_cast<int>(table->recordIds().size());
    table->close();
    return n;
  }
  CAcadLayerMgr layers;
};

TEST_F(Layers, AddIsIdempotentAndFindsIgnoringCase) {
  ASSERT_EQ(layers.AddLayer(CString("道路-Road")), 1);
  const int count = layerCount();
  AcDbObjectId id;
  ASSERT_EQ(layers.GetLayerId("道路-ROAD", id), 1);
  // A second add, by another case and with other settings, changes nothing.
  CLayerConfig cfg("道路-road");
  // Both settings differ from those of the existing layer (colour 7, plottable), so an add that
  // overwrote it would show below.
  cfg.m_colorIndex = 1;
  cfg.m_plottable = 0;
  EXPECT_EQ(layers.AddLayer(cfg), 1);
  EXPECT_EQ(layerCount(), count);
  const Flags f = flagsOf(id);
  EXPECT_EQ(f.color, 7);
  EXPECT_TRUE(f.plottable);
  EXPECT_EQ(f.linetype, db->continuousLinetype());

  AcDbObjectId viaFun;
  EXPECT_EQ(g_acadFunManager.FindLayerIdByName("道路-road", viaFun), 1);
  EXPECT_EQ(viaFun, id);
  EXPECT_EQ(g_acadFunManager.FindLayerIdByName("missing", viaFun), 0);
  // viaFun held a valid id from the lookup before, so this proves that a miss resets it to null.
  EXPECT_TRUE(viaFun.isNull());
  EXPECT_EQ(layers.GetLayerId("", viaFun), 0);
}

TEST_F(Layers, NewLayerTakesTheConfiguration) {
  CLayerConfig cfg("QN-NOTPRINT-1");
  cfg.m_plottable = 0;
  cfg.m_colorIndex = 3;
  ASSERT_EQ(layers.AddLayer(cfg), 1);
  AcDbObjectId id;
  ASSERT_EQ(layers.GetLayerId("QN-NOTPRINT-1", id), 1);
  Flags f = flagsOf(id);
  EXPECT_FALSE(f.plottable);
  EXPECT_EQ(f.color, 3);
  // A colour outside the table and a linetype the drawing lacks fall back to 7, Continuous.
  CLayerConfig odd("Odd");
  // 300 lies above 255, the highest colour index a layer can take.
  odd.m_colorIndex = 300;
  odd.m_linetype = "NoSuchLinetype";
  ASSERT_EQ(layers.AddLayer(odd), 1);
  ASSERT_EQ(layers.GetLayerId("Odd", id), 1);
  f = flagsOf(id);
  EXPECT_EQ(f.color, 7);
  EXPECT_EQ(f.linetype, db->continuousLinetype());
  AcCmColor color;
  ASSERT_EQ(layers.GetLayerColor("QN-NOTPRINT-1", color), 1);
  EXPECT_EQ(color.colorIndex(), 3);
  EXPECT_EQ(layers.GetLayerColor("missing", color), 0);
}

TEST_F(Layers, AddRefusedByTheTableLeavesNothing) {
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(db->getLayerTable(table, AcDb::kForRead), Acad::eOk);
  const AcDbObjectId tableId = table->objectId();
  table->close();
  const int count = layerCount();
  db->faultPlan().arm(AcDbFaultPlan::kAddToTable, tableId);
  EXPECT_EQ(layers.AddLayer(CString("Refused")), 0);
  EXPECT_EQ(layers.AddLayer(CString("")), 0);
  EXPECT_EQ(layerCount(), count);
  // Two adds were refused but the fault fired once: the empty name did not trip it.
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kAddToTable), 1);
}

TEST_F(Layers, ModifySetsFlagsAndKeepsTheColourOnMinusOne) {
  const AcDbObjectId id = tzt::addLayer(db, "Plan", 5);
  // The arguments are frozen, on, locked and colour. The second is the opposite of isOff(), so 1,
  // 0, 1 reads back as frozen, off and locked, and -1 keeps colour 5.
  ASSERT_EQ(g_acadFunManager.modifyLayer("plan", 1, 0, 1, -1), 1);
  Flags f = flagsOf(id);
  EXPECT_TRUE(f.frozen);
  EXPECT_TRUE(f.off);
  EXPECT_TRUE(f.locked);
  EXPECT_EQ(f.color, 5);
  // The call the library makes: thawed, on, unlocked, colour kept.
  ASSERT_EQ(g_acadFunManager.modifyLayer("Plan", 0, 1, 0, -1), 1);
  f = flagsOf(id);
  EXPECT_FALSE(f.frozen);
  EXPECT_FALSE(f.off);
  EXPECT_FALSE(f.locked);
  EXPECT_EQ(f.color, 5);
  ASSERT_EQ(g_acadFunManager.modifyLayer("Plan", 0, 1, 0, 2), 1);
  EXPECT_EQ(flagsOf(id).color, 2);
  // Bad colours and missing layers change nothing.
  EXPECT_EQ(g_acadFunManager.modifyLayer("Plan", 1, 1, 1, 0), 0);
  // Valid colours run from 1 to 255, so 0 and 256 sit just outside. Both calls also ask for
  // freezing, and the layer staying thawed shows that a bad colour stops the whole change.
  EXPECT_EQ(g_acadFunManager.modifyLayer("Plan", 1, 1, 1, 256), 0);
  EXPECT_EQ(g_acadFunManager.modifyLayer("Nope", 0, 1, 0, -1), 0);
  f = flagsOf(id);
  EXPECT_FALSE(f.frozen);
  EXPECT_EQ(f.color, 2);
}

TEST_F(Layers, FreezingTheCurrentLayerIsRefusedAndChangesNothing) {
  const AcDbObjectId id = tzt::addLayer(db, "Current", 4);
  ASSERT_EQ(db->setClayer(id), Acad::eOk);
  // Every argument here would change something, so a refusal that came after a partial write would
  // show in one of the four checks.
  EXPECT_EQ(g_acadFunManager.modifyLayer("Current", 1, 0, 1, 1), 0);
  const Flags f = flagsOf(id);
  EXPECT_FALSE(f.frozen);
  EXPECT_FALSE(f.off);
  EXPECT_FALSE(f.locked);
  EXPECT_EQ(f.color, 4);
}

}  // namespace
