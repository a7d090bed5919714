/*
 * Exercises the common entity properties through probe entities, some standing alone and some
 * resident in a drawing. Layer and linetype setters resolve a name or an id against a database, so
 * the tests vary which database that is and expect a refused call to leave the old value in place.
 * The working database is state shared through the host services; a test that changes it has to
 * put the fixture's drawing back. The last two tests cover the base class defaults and the drawing
 * extents.
 */
#include <gtest/gtest.h>
#include "platform/db/host_services.h"
#include "platform/db/layer_table_record.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/fixtures/probe_entity.h"

namespace {

using Entity = DbTest;
using tzt::ProbeEntity;

TEST_F(Entity, LayerByNameLooksInTheEntitysOwnDrawingOrTheWorkingOne) {
  AcDbDatabase other;
  // The same layer name exists in both drawings under different ids, so comparing ids tells which
  // drawing was searched.
  const AcDbObjectId here = tzt::addLayer(db, "Shared");
  const AcDbObjectId there = tzt::addLayer(&other, "Shared");
  tzt::addLayer(&other, "OnlyThere");

  // Not resident: the working database decides.
  ProbeEntity loose;
  EXPECT_EQ(loose.setLayer("shared"), Acad::eOk);
  EXPECT_EQ(loose.layerId(), here);
  acdbHostApplicationServices()->setWorkingDatabase(&other);
  EXPECT_EQ(loose.setLayer("SHARED"), Acad::eOk);
  EXPECT_EQ(loose.layerId(), there);

  // Resident in db: db decides, whatever the working database.
  const AcDbObjectId id = tzt::appendTo(db->modelSpaceId(), new ProbeEntity());
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(ent->setLayer("Shared"), Acad::eOk);
  EXPECT_EQ(ent->layerId(), here);
  // The working database is still the other drawing, which does have this layer, so a lookup that
  // wrongly went there would succeed.
  EXPECT_EQ(ent->setLayer("OnlyThere"), Acad::eKeyNotFound);
  EXPECT_EQ(ent->layerId(), here);  // unchanged
  // An id carries its own database, so the refusal names the wrong drawing instead of a missing
  // key. The next two ids belong to the right drawing but to the wrong kind of record.
  EXPECT_EQ(ent->setLayer(there), Acad::eWrongDatabase);
  EXPECT_EQ(ent->setLayer(db->continuousLinetype()), Acad::eInvalidLayer);
  EXPECT_EQ(ent->setLinetype(db->layerZero()), Acad::eInvalidLinetype);
  EXPECT_EQ(ent->setLinetype("continuous"), Acad::eOk);
  EXPECT_EQ(ent->linetype(), "Continuous");
  EXPECT_EQ(ent->layerId(), here);
  ent->close();
  acdbHostApplicationServices()->setWorkingDatabase(db);

  // With no working database a loose entity has no table to search, so even layer "0", which the
  // fixture's drawing has, cannot be resolved.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  ProbeEntity orphan;
  EXPECT_EQ(orphan.setLayer("0"), Acad::eNoDatabase);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  expectClean(&other);
}

TEST_F(Entity, AnErasedLayerCannotBeGiven) {
  const AcDbObjectId gone = tzt::addLayer(db, "Gone");
  AcDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(acdbOpenObject(layer, gone, AcDb::kForWrite), Acad::eOk);
  layer->erase();
  layer->close();
  ProbeEntity ent;
  // The id still leads to the erased record and reports that state, while the search by name
  // passes over it and finds nothing.
  EXPECT_EQ(ent.setLayer(gone), Acad::eWasErased);
  EXPECT_EQ(ent.setLayer("Gone"), Acad::eKeyNotFound);
  EXPECT_TRUE(ent.layerId().isNull());
}

TEST_F(Entity, PropertiesRefuseValuesOutOfRange) {
  ProbeEntity ent;
  // 256 stands for ByLayer and 0 for ByBlock, so 257 is the first value above the range.
  EXPECT_EQ(ent.setColorIndex(257), Acad::eOutOfRange);
  EXPECT_EQ(ent.colorIndex(), 256);  // ByLayer by default, unchanged
  EXPECT_EQ(ent.setColorIndex(0), Acad::eOk);
  EXPECT_TRUE(ent.color().isByBlock());
  EXPECT_EQ(ent.setColorIndex(3), Acad::eOk);
  EXPECT_EQ(ent.colorIndex(), 3);
  // NaN makes every ordered comparison false, so a plain test for scale <= 0 would let it through;
  // that is why it is listed beside zero and a negative.
  for (double bad : {0.0, -1.0, std::nan("")}) EXPECT_EQ(ent.setLinetypeScale(bad), Acad::eOutOfRange);
  EXPECT_DOUBLE_EQ(ent.linetypeScale(), 1.0);
  EXPECT_EQ(ent.setLineWeight(static_cast<AcDb::LineWeight>(7)), Acad::eOutOfRange);
  EXPECT_EQ(ent.lineWeight(), AcDb::kLnWtByLayer);
  EXPECT_EQ(ent.setLineWeight(AcDb::kLnWt030), Acad::eOk);
  EXPECT_EQ(ent.lineWeight(), AcDb::kLnWt030);
}

TEST_F(Entity, PropertiesComeFromAnotherEntityAndFromTheDatabase) {
  const AcDbObjectId red = tzt::addLayer(db, "Red", 1);
  ProbeEntity source;
  // The values set here differ from the ones setDatabaseDefaults gives below, except the layer, so
  // a property that is not copied or not reset shows up.
  source.setLayer(red);
  source.setColorIndex(5);
  source.setLinetype(db->continuousLinetype());
  source.setLinetypeScale(2.5);
  source.setLineWeight(AcDb::kLnWt050);
  source.setVisibility(AcDb::kInvisible);
  ProbeEntity copy;
  ASSERT_EQ(copy.setPropertiesFrom(&source), Acad::eOk);
  EXPECT_EQ(copy.layerId(), red);
  EXPECT_EQ(copy.colorIndex(), 5);
  EXPECT_EQ(copy.linetypeId(), db->continuousLinetype());
  EXPECT_DOUBLE_EQ(copy.linetypeScale(), 2.5);
  EXPECT_EQ(copy.lineWeight(), AcDb::kLnWt050);
  EXPECT_EQ(copy.visibility(), AcDb::kInvisible);
  EXPECT_EQ(copy.setPropertiesFrom(nullptr), Acad::eNullEntityPointer);

  // Making the red layer current first means the defaults keep the copy on it, while its scale
  // goes from 2.5 back to 1.0 and its colour from 5 to ByLayer.
  ASSERT_EQ(db->setClayer(red), Acad::eOk);
  copy.setDatabaseDefaults();
  EXPECT_EQ(copy.layerId(), red);
  EXPECT_EQ(copy.linetypeId(), db->byLayerLinetype());
  EXPECT_TRUE(copy.color().isByLayer());
  EXPECT_DOUBLE_EQ(copy.linetypeScale(), 1.0);
  EXPECT_EQ(copy.lineWeight(), AcDb::kLnWtByLayer);
  EXPECT_EQ(copy.visibility(), AcDb::kVisible);
}

TEST_F(Entity, TheBaseHasNoExtentsAndCannotBeTransformed) {
  tzt::BareEntity bare;
  AcDbExtents ext;
  EXPECT_EQ(bare.getGeomExtents(ext), Acad::eInvalidExtents);
  // Even the identity matrix, which would move nothing, is refused.
  EXPECT_EQ(bare.transformBy(AcGeMatrix3d::kIdentity), Acad::eNotApplicable);
}

TEST_F(Entity, ClosingAModelSpaceEntityGrowsTheDrawingExtents) {
  tzt::appendTo(db->modelSpaceId(), new ProbeEntity(AcGePoint3d(1, 2, 0), AcGePoint3d(3, 4, 0)));
  // This box encloses the model space one, so if paper space counted, both corners of the extents
  // would move out to -50 and 50.
  tzt::appendTo(db->paperSpaceId(), new ProbeEntity(AcGePoint3d(-50, -50, 0), AcGePoint3d(50, 50, 0)));
  EXPECT_EQ(db->extmin(), AcGePoint3d(1, 2, 0));
  EXPECT_EQ(db->extmax(), AcGePoint3d(3, 4, 0));
}

}  // namespace
