// What every everyday entity kind must do alike: copy itself, and move, turn, mirror and
// scale so that its extents follow the transform.
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/ge/extents.h"
#include "platform/ge/ge_matrix3d.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/platform/db/db_entity_samples.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

class EntityKindsTest : public DbTest {};

AcGeMatrix3d scaling(double sx, double sy, double sz) {
  AcGeMatrix3d m;
  m.entry[0][0] = sx;
  m.entry[1][1] = sy;
  m.entry[2][2] = sz;
  return m;
}

TEST_F(EntityKindsTest, CloneIsNonResidentAndEqual) {
  for (const EntitySample& s : entitySamples()) {
    SCOPED_TRACE(s.name);
    std::unique_ptr<AcDbEntity> ent(s.make(db));
    std::unique_ptr<AcDbEntity> copy(AcDbEntity::cast(ent->clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->isA(), ent->isA());
    EXPECT_EQ(describeEntity(copy.get()), describeEntity(ent.get()));

    // A resident original, open for read: the copy has no id, no owner, and is the same.
    const std::string before = describeEntity(ent.get());
    const AcDbObjectId id = tzt::appendTo(db->modelSpaceId(), ent.release());
    AcDbEntity* held = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(held, id, AcDb::kForRead), Acad::eOk);
    std::unique_ptr<AcDbEntity> residentCopy(AcDbEntity::cast(held->clone()));
    const std::string resident = describeEntity(held);
    held->close();
    ASSERT_NE(residentCopy, nullptr);
    EXPECT_FALSE(residentCopy->isDatabaseResident());
    EXPECT_TRUE(residentCopy->objectId().isNull());
    EXPECT_TRUE(residentCopy->ownerId().isNull());
    EXPECT_EQ(describeEntity(residentCopy.get()), resident);
    // Appending gave the layer and nothing else.
    EXPECT_EQ(resident.substr(resident.find(" color=")), before.substr(before.find(" color=")));
  }
}

struct Transform {
  const char* name;
  AcGeMatrix3d m;
};

// Transforms that carry axis-aligned boxes to axis-aligned boxes, so the extents of the
// transformed entity must be exactly the transformed extents.
std::vector<Transform> boxPreservingTransforms() {
  return {
      {"translation", AcGeMatrix3d::translation(AcGeVector3d(10, -5, 3))},
      {"rotation 90", AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis, AcGePoint3d(2, 3, 0))},
      {"rotation -90", AcGeMatrix3d::rotation(-kPi / 2, AcGeVector3d::kZAxis)},
      {"uniform scale", AcGeMatrix3d::scaling(2, AcGePoint3d(1, 1, 0))},
      {"uniform shrink", AcGeMatrix3d::scaling(0.25)},
      {"mirror in x", AcGeMatrix3d::translation(AcGeVector3d(6, 0, 0)) * scaling(-1, 1, 1)},
  };
}

TEST_F(EntityKindsTest, TransformMovesExtentsExactly) {
  for (const EntitySample& s : entitySamples()) {
    for (const Transform& t : boxPreservingTransforms()) {
      SCOPED_TRACE(std::string(s.name) + ", " + t.name);
      std::unique_ptr<AcDbEntity> ent(s.make(db));
      AcDbExtents before, after;
      ASSERT_EQ(ent->getGeomExtents(before), Acad::eOk);
      const std::string unchanged = describeEntity(ent.get());
      const Acad::ErrorStatus es = ent->transformBy(t.m);
      if (std::string(s.name) == "mtext" && std::string(t.name) == "mirror in x") {
        // A multiline text has no mirrored form.
        EXPECT_EQ(es, Acad::eNotApplicable);
        EXPECT_EQ(describeEntity(ent.get()), unchanged);
        continue;
      }
      ASSERT_EQ(es, Acad::eOk);
      ASSERT_EQ(ent->getGeomExtents(after), Acad::eOk);
      before.transformBy(t.m);
      EXPECT_TRUE(sameExtents(after, before));
    }
  }
}

TEST_F(EntityKindsTest, NonUniformScalingOnlyWhereTheKindCanTakeIt) {
  // Stretching x by 2: straight geometry and ellipses stretch; circles, arcs, texts,
  // bulged polylines and a turned block reference cannot and stay as they were.
  const std::set<std::string> stretchable = {"line", "point", "ellipse"};
  const AcGeMatrix3d stretch = scaling(2, 1, 1);
  for (const EntitySample& s : entitySamples()) {
    SCOPED_TRACE(s.name);
    std::unique_ptr<AcDbEntity> ent(s.make(db));
    AcDbExtents before, after;
    ASSERT_EQ(ent->getGeomExtents(before), Acad::eOk);
    const std::string unchanged = describeEntity(ent.get());
    const Acad::ErrorStatus es = ent->transformBy(stretch);
    if (stretchable.count(s.name) == 0) {
      EXPECT_EQ(es, Acad::eNotApplicable);
      EXPECT_EQ(describeEntity(ent.get()), unchanged);
      continue;
    }
    ASSERT_EQ(es, Acad::eOk);
    ASSERT_EQ(ent->getGeomExtents(after), Acad::eOk);
    before.transformBy(stretch);
    EXPECT_TRUE(sameExtents(after, before));
  }
}

TEST_F(EntityKindsTest, ResidentEntityTransformsThroughAWriteOpen) {
  for (const EntitySample& s : entitySamples()) {
    SCOPED_TRACE(s.name);
    const AcDbObjectId id = tzt::appendTo(db->modelSpaceId(), s.make(db));
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForWrite), Acad::eOk);
    AcDbExtents before, after;
    ASSERT_EQ(ent->getGeomExtents(before), Acad::eOk);
    EXPECT_EQ(ent->transformBy(AcGeMatrix3d::translation(AcGeVector3d(100, 0, 0))), Acad::eOk);
    ASSERT_EQ(ent->getGeomExtents(after), Acad::eOk);
    ent->close();
    EXPECT_NEAR(after.minPoint().x, before.minPoint().x + 100, 1e-9);
    // The drawing's extents followed the entity when its write open ended.
    EXPECT_GE(db->extmax().x, after.maxPoint().x - 1e-9);
  }
}

TEST_F(EntityKindsTest, AccessorsRecordUseOutsideAnOpen) {
  for (const EntitySample& s : entitySamples()) {
    SCOPED_TRACE(s.name);
    const AcDbObjectId id = tzt::appendTo(db->modelSpaceId(), s.make(db));
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eOk);
    ent->close();
    describeEntity(ent);  // every reader of the kind, after the close
    EXPECT_FALSE(db->violations().empty());
    db->clearViolations();
    ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eOk);
    ent->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0)));  // a write under a read open
    ent->close();
    EXPECT_FALSE(db->violations().empty());
    db->clearViolations();
  }
}

}  // namespace
