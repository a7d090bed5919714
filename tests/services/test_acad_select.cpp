/*
 * Covers two ways of collecting entity ids by property: everything on one layer across model space
 * and the layouts, and a model space search filtered by layer and entity type. Entities are placed
 * so that each exclusion has a witness, such as an erased one, one inside a block definition or
 * one in paper space. Ids are compared as ordered lists, because the order of the result is part
 * of what is promised.
 */
#include <gtest/gtest.h>

#include "platform/db/circle.h"
#include "platform/db/database.h"
#include "platform/db/entity.h"
#include "platform/db/text.h"
#include "services/acad_fun_manager.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/fixtures/probe_entity.h"

namespace {

using Select = DbTest;
using tzt::ProbeEntity;

// The layer must already exist in the drawing, or setLayer fails the EXPECT. Without an entity
// given, a ProbeEntity stands in, for cases where the kind does not matter.
AcDbObjectId addOn(AcDbObjectId block, const char* layer, AcDbEntity* ent = nullptr) {
  if (ent == nullptr) ent = new ProbeEntity();
  EXPECT_EQ(ent->setLayer(layer), Acad::eOk);
  return tzt::appendTo(block, ent);
}

// Gives the array a type that EXPECT_EQ can compare and print.
std::vector<AcDbObjectId> asVector(const AcDbObjectIdArray& ids) {
  return std::vector<AcDbObjectId>(ids.begin(), ids.end());
}

TEST_F(Select, LayerEntitiesModelSpaceFirstThenLayoutsInTableOrder) {
  tzt::addLayer(db, "Border");
  tzt::addLayer(db, "Other");
  AcDbObjectId layoutBlock2;
  tzt::addLayout(db, "Sheet2", &layoutBlock2);
  const AcDbObjectId defBlock = tzt::addBlock(db, "NotALayout");
  // Made out of order on purpose: the result follows the blocks, not creation.
  const AcDbObjectId p2 = addOn(layoutBlock2, "Border");
  const AcDbObjectId p1 = addOn(db->paperSpaceId(), "border");
  const AcDbObjectId m1 = addOn(db->modelSpaceId(), "BORDER");
  addOn(db->modelSpaceId(), "Other");
  const AcDbObjectId m2 = addOn(db->modelSpaceId(), "Border");
  const AcDbObjectId gone = addOn(db->modelSpaceId(), "Border");
  addOn(defBlock, "Border");  // inside a block definition: not a drawn entity
  ASSERT_EQ(g_acadFunManager.EraseAcDbObject(gone), Acad::eOk);

  AcDbObjectIdArray ids;
  ids.append(AcDbObjectId::kNull);  // appended to, not replaced
  // The count covers the ids added by this call, 4, although the array then holds 5 with the null
  // put in before.
  EXPECT_EQ(g_acadFunManager.GetAllIdArrOnCADLayer("bOrDeR", ids), 4);
  // p2 was made first but comes last, since its layout block follows the paper space block.
  EXPECT_EQ(asVector(ids), (std::vector<AcDbObjectId>{AcDbObjectId::kNull, m1, m2, p1, p2}));

  AcDbObjectIdArray none;
  EXPECT_EQ(g_acadFunManager.GetAllIdArrOnCADLayer("Missing", none), 0);
  EXPECT_EQ(g_acadFunManager.GetAllIdArrOnCADLayer("", none), 0);
  EXPECT_EQ(none.length(), 0);
}

TEST_F(Select, WholeModelSpaceFilteredByLayersAndKinds) {
  tzt::addLayer(db, "Z-road");
  tzt::addLayer(db, "Z-river");
  tzt::addLayer(db, "标注");
  const AcDbObjectId road = tzt::addRectangle(db->modelSpaceId(), 0, 0, 1, 1, 0, "Z-road");
  const AcDbObjectId river =
      addOn(db->modelSpaceId(), "Z-river", new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1));
  const AcDbObjectId text = addOn(db->modelSpaceId(), "标注", new AcDbText(AcGePoint3d(0, 0, 0), "x"));
  const AcDbObjectId probe = addOn(db->modelSpaceId(), "标注");
  tzt::addRectangle(db->paperSpaceId(), 0, 0, 1, 1, 0, "Z-road");  // paper space is not searched

  // An empty filter or "*" lets everything pass, commas separate alternatives, and an entity must
  // satisfy both filters. With "标注" and "TEXT,LWPOLYLINE", road has a listed type but the wrong
  // layer and probe the right layer but an unlisted type, so only text remains. Results keep the
  // order of model space, not of the filter: "标注,Z-road" still gives road first.
  struct Case {
    const char* layers;
    const char* types;
    std::vector<AcDbObjectId> expected;
  } cases[] = {
      {"", "", {road, river, text, probe}},
      {"*", "*", {road, river, text, probe}},
      {"z-ROAD", "", {road}},
      {"标注,Z-road", "", {road, text, probe}},
      {"Z-*", "", {road, river}},
      {"Z-r?ad", "", {road}},
      {"?注", "", {text, probe}},  // a double-byte character is one
      {"", "lwpolyline", {road}},
      {"", "CIRCLE,TEXT", {river, text}},
      {"标注", "TEXT,LWPOLYLINE", {text}},
      {"Nothing", "", {}},
      {"", "HATCH", {}},
  };
  for (const Case& c : cases) {
    AcDbObjectIdArray ids;
    const int n =
        g_acadFunManager.GetSelIdArayInLayersAndObjType("_X", AcDbObjectId::kNull, c.layers, ids, c.types, 0);
    EXPECT_EQ(asVector(ids), c.expected) << c.layers << " / " << c.types;
    EXPECT_EQ(n, static_cast<int>(c.expected.size()));
  }
  AcDbObjectIdArray ids;
  // The same empty filters that take all of model space under "_X" select nothing in this mode.
  EXPECT_EQ(g_acadFunManager.GetSelIdArayInLayersAndObjType("_WP", AcDbObjectId::kNull, "", ids, "", 0), 0);
  EXPECT_EQ(ids.length(), 0);
}

}  // namespace
