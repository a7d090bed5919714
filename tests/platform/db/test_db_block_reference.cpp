// Block references: the transform, exact extents through it, attributes.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include "platform/db/attribute.h"
#include "platform/db/attribute_definition.h"
#include "platform/db/block_reference.h"
#include "platform/db/block_table_record.h"
#include "platform/db/circle.h"
#include "platform/db/database.h"
#include "platform/db/fault_plan.h"
#include "platform/db/object_peek.h"
#include "platform/db/polyline.h"
#include "platform/ge/extents.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/platform/db/db_entity_samples.h"

namespace {
// Angles in these tests are in radians: kPi / 2 is a quarter turn and kPi / 4 is 45 degrees.
constexpr double kPi = 3.14159265358979323846;

// The helpers that return a value report failures with EXPECT, because the ASSERT macros return
// without a value and so only compile in void functions. A failed check therefore doesn't stop a
// helper, which has to cope with the result itself.
class BlockReferenceTest : public DbTest {
 protected:
  // A block whose only entity is the polyline square (0,0)-(10,10).
  AcDbObjectId squareBlock(const char* name = "SQUARE") {
    const AcDbObjectId id = tzt::addBlock(db, name);
    tzt::addRectangle(id, 0, 0, 10, 10);
    return id;
  }
  // Puts a new reference to a block into the owner, which may be model space or another block, and
  // returns its id. The tests open that id again by themselves, often for write.
  AcDbObjectId insert(AcDbObjectId owner, AcDbObjectId block, AcGePoint3d at, double rotation, AcGeScale3d scale) {
    AcDbBlockReference* ref = new AcDbBlockReference(at, block);
    // Rotation and scale are set before the append, while the reference is outside the database
    // and needs no open mode to be changed.
    EXPECT_EQ(ref->setRotation(rotation), Acad::eOk);
    EXPECT_EQ(ref->setScaleFactors(scale), Acad::eOk);
    return tzt::appendTo(owner, ref);
  }
  AcDbExtents extentsOf(AcDbObjectId id) {
    AcDbEntity* ent = nullptr;
    AcDbExtents e;
    EXPECT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eOk);
    // EXPECT goes on after a failure, so a null pointer has to be caught here. The caller then
    // compares its box with default extents.
    if (ent == nullptr) return e;
    EXPECT_EQ(ent->getGeomExtents(e), Acad::eOk);
    // The read open must end here: left standing, it would make a later open for write of the same
    // entity fail.
    ent->close();
    return e;
  }
};

// A flat box at z = 0; callers pass the smaller x and y first.
AcDbExtents box(double x0, double y0, double x1, double y1) {
  return AcDbExtents(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
}

// Followed by one corner, (10, 10) is doubled to (20, 20), turned to (-20, 20) and moved to (80,
// 70). The corner (0, 0) goes straight to (100, 50), and these two span the expected box.
TEST_F(BlockReferenceTest, RotatedScaledReferenceHasExactExtents) {
  // The square turned a quarter (x in [-10, 0], y in [0, 10]), doubled, moved to (100, 50).
  const AcDbObjectId ref =
      insert(db->modelSpaceId(), squareBlock(), AcGePoint3d(100, 50, 0), kPi / 2, AcGeScale3d(2));
  // The cosine of kPi / 2 is about 6e-17 in double arithmetic and not zero, so the corners can
  // miss the round numbers slightly and are compared within a tolerance.
  EXPECT_TRUE(sameExtents(extentsOf(ref), box(80, 50, 100, 70), 1e-12));
  // A turn of 45 degrees: exact for the square, not the turned box of the block's box.
  const AcDbObjectId turned =
      insert(db->modelSpaceId(), squareBlock("SQUARE2"), AcGePoint3d(0, 0, 0), kPi / 4, AcGeScale3d(1));
  // With d about 7.07, the corner (10, 0) turns to (d, d), (0, 10) to (-d, d) and (10, 10) to (0,
  // 2d), which gives the width 2d and the height 2d.
  const double d = 10 / std::sqrt(2.0);
  EXPECT_TRUE(sameExtents(extentsOf(turned), box(-d, 0, d, 2 * d)));
}

// The order of the steps matters: subtract the block's origin, scale, turn, then add the position.
// Unequal factors and an origin away from zero make a swapped order show up in the mapped points.
TEST_F(BlockReferenceTest, BlockTransformScalesAndTurnsAboutTheBlockOrigin) {
  const AcDbObjectId block = squareBlock();
  AcDbBlockTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, block, AcDb::kForWrite), Acad::eOk);
  rec->setOrigin(AcGePoint3d(10, 0, 0));
  rec->close();
  // This reference lives on the stack and is never appended, so no database will try to delete it.
  // It still finds its block through the id.
  AcDbBlockReference ref(AcGePoint3d(1, 1, 0), block);
  ref.setRotation(kPi / 2);
  ref.setScaleFactors(AcGeScale3d(2, 3, 1));
  // The block's origin lands on the position; (10, 10) is 10 above it, scaled by 3 and
  // turned a quarter: 30 to the left.
  const AcGeMatrix3d m = ref.blockTransform();
  EXPECT_TRUE((m * AcGePoint3d(10, 0, 0)).isEqualTo(AcGePoint3d(1, 1, 0), AcGeTol(1e-9, 1e-9)));
  EXPECT_TRUE((m * AcGePoint3d(10, 10, 0)).isEqualTo(AcGePoint3d(-29, 1, 0), AcGeTol(1e-9, 1e-9)));
  // One unit right of the origin is doubled to (2, 0), turned to (0, 2) and moved by (1, 1) to (1,
  // 3).
  EXPECT_TRUE((m * AcGePoint3d(11, 0, 0)).isEqualTo(AcGePoint3d(1, 3, 0), AcGeTol(1e-9, 1e-9)));
  AcDbExtents e;
  ASSERT_EQ(ref.getGeomExtents(e), Acad::eOk);
  // The far corner (0, 10) lies at (-10, 10) from the block's origin, is scaled to (-20, 30),
  // turned to (-30, -20) and moved to (-29, -19). The corner (10, 0) is the origin itself and
  // gives the maximum, (1, 1).
  EXPECT_TRUE(sameExtents(e, box(-29, -19, 1, 1)));
}

// Transforms have to be chained from the inside out. The centre (5, 0) turns to (0, 5) in OUTER,
// is doubled to (0, 10) and moved to (100, 10), while the radius grows from 1 to 2.
TEST_F(BlockReferenceTest, NestedReferencesAndStretchedCircles) {
  // INNER: a circle of radius 1 at (5, 0). OUTER: INNER turned a quarter at (0, 0).
  const AcDbObjectId inner = tzt::addBlock(db, "INNER");
  tzt::appendTo(inner, new AcDbCircle(AcGePoint3d(5, 0, 0), AcGeVector3d::kZAxis, 1));
  const AcDbObjectId outer = tzt::addBlock(db, "OUTER");
  insert(outer, inner, AcGePoint3d(0, 0, 0), kPi / 2, AcGeScale3d(1));
  // OUTER doubled at (100, 0): the circle of radius 2 about (100, 10).
  const AcDbObjectId ref = insert(db->modelSpaceId(), outer, AcGePoint3d(100, 0, 0), 0, AcGeScale3d(2));
  EXPECT_TRUE(sameExtents(extentsOf(ref), box(98, 8, 102, 12)));
  // Stretched 3 times along x the circle cannot stay a circle: its box is stretched.
  const AcDbObjectId wide = insert(db->modelSpaceId(), inner, AcGePoint3d(0, 0, 0), 0, AcGeScale3d(3, 1, 1));
  // The circle spans x from 4 to 6, which becomes 12 to 18, while y keeps its range of -1 to 1.
  EXPECT_TRUE(sameExtents(extentsOf(wide), box(12, -1, 18, 1)));
}

// Measuring must end although the block contains itself; following every reference down would
// never finish.
TEST_F(BlockReferenceTest, BlockThatRefersToItselfIsMeasuredOnce) {
  // A broken drawing: the block holds three references to itself besides its square.
  const AcDbObjectId block = squareBlock("LOOP");
  // The inner references stand at x = 100, 200 and 300, well apart from the square. Counting even
  // one more level would push the maximum x from 10 to 310.
  for (int i = 0; i < 3; ++i) insert(block, block, AcGePoint3d(100.0 * (i + 1), 0, 0), 0, AcGeScale3d(1));
  const AcDbObjectId ref = insert(db->modelSpaceId(), block, AcGePoint3d(0, 0, 0), 0, AcGeScale3d(1));
  // Each inner reference would repeat the block: only the first level's square counts.
  EXPECT_TRUE(sameExtents(extentsOf(ref), box(0, 0, 10, 10)));
}

// The rectangle at 500 and the definition at -300 both lie far outside the square, so whichever
// was wrongly counted would widen the box visibly.
TEST_F(BlockReferenceTest, ErasedEntitiesAndAttributeDefinitionsDoNotCount) {
  const AcDbObjectId block = squareBlock();
  const AcDbObjectId far = tzt::addRectangle(block, 500, 500, 501, 501);
  AcDbAttributeDefinition* asked = new AcDbAttributeDefinition(AcGePoint3d(-300, 0, 0), "v", "ASKED", "?");
  tzt::appendTo(block, asked);
  AcDbEntity* ent = nullptr;
  // Erasing needs an open for write, and the entity is closed again before the block is measured.
  ASSERT_EQ(acdbOpenAcDbEntity(ent, far, AcDb::kForWrite), Acad::eOk);
  ent->erase();
  ent->close();
  const AcDbObjectId ref = insert(db->modelSpaceId(), block, AcGePoint3d(0, 0, 0), 0, AcGeScale3d(1));
  EXPECT_TRUE(sameExtents(extentsOf(ref), box(0, 0, 10, 10)));
  // A constant definition is drawn by every reference.
  AcDbAttributeDefinition* fixed = new AcDbAttributeDefinition(AcGePoint3d(20, 0, 0), "v", "FIXED", "");
  // The flag is set before the append, while the definition can still be changed without an open.
  fixed->setConstant(true);
  tzt::appendTo(block, fixed);
  // Only a lower bound is checked, since the width of the text is not fixed here. The text starts
  // at x = 20 and the square ends at 10, so passing 20 takes the definition.
  EXPECT_GT(extentsOf(ref).maxPoint().x, 20);
}

TEST_F(BlockReferenceTest, AppendedAttributeIsOwnedAndCountsWhenVisible) {
  const AcDbObjectId ref = insert(db->modelSpaceId(), squareBlock(), AcGePoint3d(0, 0, 0), 0, AcGeScale3d(1));
  AcDbBlockReference* r = nullptr;
  ASSERT_EQ(acdbOpenObject(r, ref, AcDb::kForWrite), Acad::eOk);
  // Once the append has succeeded, the database owns the attribute. The test closes it and must
  // not delete it.
  AcDbAttribute* attr = new AcDbAttribute(AcGePoint3d(50, 0, 0), "A-1", "NO");
  AcDbObjectId attrId;
  ASSERT_EQ(r->appendAttribute(attrId, attr), Acad::eOk);
  EXPECT_TRUE(attr->isDatabaseResident());
  EXPECT_TRUE(attr->isWriteEnabled());  // left open for the caller
  EXPECT_EQ(attr->ownerId(), ref);
  // The test sets no layer itself; after the append the attribute is on the drawing's current one.
  EXPECT_EQ(attr->layerId(), db->clayer());
  attr->close();
  // The size is asserted, not just expected, because the next check reads element 0.
  ASSERT_EQ(r->attributeIds().size(), 1u);
  EXPECT_EQ(r->attributeIds()[0], attrId);
  AcDbExtents e;
  ASSERT_EQ(r->getGeomExtents(e), Acad::eOk);
  // The square ends at x = 10, so a maximum beyond 50 can only come from the visible attribute.
  EXPECT_GT(e.maxPoint().x, 50);
  r->close();
  // The closing SEQEND of the attributes got a handle of its own.
  ASSERT_EQ(acdbOpenObject(r, ref, AcDb::kForWrite), Acad::eOk);
  EXPECT_FALSE(r->seqendHandle().isNull());
  EXPECT_NE(r->seqendHandle(), attrId.handle());
  r->close();
  AcDbAttribute* a = nullptr;
  ASSERT_EQ(acdbOpenObject(a, attrId, AcDb::kForWrite), Acad::eOk);
  // The attribute is an object with its own id and is changed without opening the reference.
  // Hiding it brings the box back to the bare square.
  a->setInvisible(true);
  a->close();
  EXPECT_TRUE(sameExtents(extentsOf(ref), box(0, 0, 10, 10)));
}

// Each refusal must leave the attribute outside the database, so the same one can be tried again
// in the next case.
TEST_F(BlockReferenceTest, AppendAttributeRefusals) {
  const AcDbObjectId block = squareBlock();
  // Not resident.
  AcDbBlockReference loose(AcGePoint3d(0, 0, 0), block);
  // The unique_ptr can keep ownership only because all the appends in this test fail. After a
  // successful one the database would own the attribute too, and deleting it here would be a
  // fault.
  std::unique_ptr<AcDbAttribute> attr(new AcDbAttribute(AcGePoint3d(0, 0, 0), "x", "T"));
  AcDbObjectId id;
  EXPECT_EQ(loose.appendAttribute(id, attr.get()), Acad::eNotInDatabase);
  // This reference is not resident either, so the status shows that the null attribute is looked
  // at first.
  EXPECT_EQ(loose.appendAttribute(id, nullptr), Acad::eNullEntityPointer);
  // Open only for read.
  const AcDbObjectId ref = insert(db->modelSpaceId(), block, AcGePoint3d(0, 0, 0), 0, AcGeScale3d(1));
  AcDbBlockReference* r = nullptr;
  ASSERT_EQ(acdbOpenObject(r, ref, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(r->appendAttribute(id, attr.get()), Acad::eNotOpenForWrite);
  r->close();
  // Refused by the fault plan: the attribute stays the caller's.
  db->faultPlan().arm(AcDbFaultPlan::kAppendToBlock, ref);
  // The fault is armed for appending to this reference, not for opening it, so the open succeeds
  // and the refusal comes from the append.
  ASSERT_EQ(acdbOpenObject(r, ref, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(r->appendAttribute(id, attr.get()), Acad::eRefused);
  // A refused append must not leave an id behind in the list.
  EXPECT_TRUE(r->attributeIds().empty());
  r->close();
  EXPECT_FALSE(attr->isDatabaseResident());
  // A count of one confirms that the refusal came from the plan and not from another check.
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kAppendToBlock), 1);
}

// Measuring a reference has to open its block, and a failure there must reach the caller as it is,
// not turn into an empty or partial box.
TEST_F(BlockReferenceTest, RefusedOpenOfTheBlockIsReported) {
  const AcDbObjectId block = squareBlock();
  const AcDbObjectId ref = insert(db->modelSpaceId(), block, AcGePoint3d(0, 0, 0), 0, AcGeScale3d(1));
  // The block's id is armed, not the reference's, so the reference itself still opens below.
  db->faultPlan().arm(AcDbFaultPlan::kOpen, block);
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(ent, ref, AcDb::kForRead), Acad::eOk);
  AcDbExtents e;
  EXPECT_EQ(ent->getGeomExtents(e), Acad::eRefused);
  ent->close();
  // A fault that is still armed could refuse later opens of the block, so the plan is emptied.
  db->faultPlan().clear();
}

// An ordinary open for read of an object held for write is refused, yet a box must not lose an
// entity because someone is editing it.
TEST_F(BlockReferenceTest, EntityHeldOpenForWriteIsStillMeasured) {
  const AcDbObjectId block = tzt::addBlock(db, "HELD");
  const AcDbObjectId square = tzt::addRectangle(block, 0, 0, 10, 10);
  AcDbBlockReference ref(AcGePoint3d(5, 5, 0), block);
  AcDbPolyline* pl = nullptr;
  ASSERT_EQ(acdbOpenObject(pl, square, AcDb::kForWrite), Acad::eOk);
  pl->setPointAt(2, AcGePoint2d(20, 10));  // not closed yet
  AcDbExtents e;
  EXPECT_EQ(ref.getGeomExtents(e), Acad::eOk);
  // The new vertex at x = 20 plus the position's 5 gives 25; the unchanged square would give 15.
  // The unclosed edit is therefore already visible to the measurement.
  EXPECT_NEAR(e.maxPoint().x, 25, 1e-12);
  pl->close();
}

TEST_F(BlockReferenceTest, TransformComposesAndMovesTheAttributes) {
  const AcDbObjectId ref =
      insert(db->modelSpaceId(), squareBlock(), AcGePoint3d(10, 0, 0), 0, AcGeScale3d(-1, 1, 1));
  AcDbBlockReference* r = nullptr;
  ASSERT_EQ(acdbOpenObject(r, ref, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId attrId;
  AcDbAttribute* attr = new AcDbAttribute(AcGePoint3d(10, 0, 0), "v", "T");
  ASSERT_EQ(r->appendAttribute(attrId, attr), Acad::eOk);
  // The append leaves the attribute open for write. It is closed here because transformBy has to
  // move it along with the reference.
  attr->close();
  // A quarter turn about the origin: the position turns, the rotation grows, the
  // mirrored x factor stays mirrored.
  ASSERT_EQ(r->transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis)), Acad::eOk);
  EXPECT_TRUE(r->position().isEqualTo(AcGePoint3d(0, 10, 0), AcGeTol(1e-9, 1e-9)));
  EXPECT_NEAR(r->rotation(), kPi / 2, 1e-12);
  // The same transform could be written as a turn of -90 degrees with y mirrored instead. The
  // checks on the rotation and both factors pin down the form that keeps the mirroring in x.
  EXPECT_NEAR(r->scaleFactors().sx, -1, 1e-12);
  EXPECT_NEAR(r->scaleFactors().sy, 1, 1e-12);
  // A stretch of a reference with attributes is refused and changes nothing.
  AcGeMatrix3d stretch;
  // Only the x scale is changed, so the matrix doubles x and leaves y and z alone.
  stretch.entry[0][0] = 2;
  // The description serves as a snapshot: comparing it afterwards covers more than the few values
  // checked by hand.
  const std::string before = describeEntity(r);
  EXPECT_EQ(r->transformBy(stretch), Acad::eNotApplicable);
  EXPECT_EQ(describeEntity(r), before);
  r->close();
  AcDbAttribute* a = nullptr;
  ASSERT_EQ(acdbOpenObject(a, attrId, AcDb::kForRead), Acad::eOk);
  // The attribute stood on the reference's position (10, 0) and has followed the quarter turn to
  // (0, 10).
  EXPECT_TRUE(a->position().isEqualTo(AcGePoint3d(0, 10, 0), AcGeTol(1e-9, 1e-9)));
  a->close();
  // A stretch along the block's own axes is a reference with other factors.
  const AcDbObjectId plain =
      insert(db->modelSpaceId(), squareBlock("PLAIN"), AcGePoint3d(0, 0, 0), 0, AcGeScale3d(1));
  ASSERT_EQ(acdbOpenObject(r, plain, AcDb::kForWrite), Acad::eOk);
  // The same matrix is accepted here: this reference has no attributes, and without rotation its x
  // axis lies along the stretch, so the x factor goes from 1 to 2.
  ASSERT_EQ(r->transformBy(stretch), Acad::eOk);
  EXPECT_NEAR(r->scaleFactors().sx, 2, 1e-12);
  r->close();
  EXPECT_TRUE(sameExtents(extentsOf(plain), box(0, 0, 20, 10)));
}

TEST_F(BlockReferenceTest, CopiesOfTheDrawingKeepTheAttributes) {
  const AcDbObjectId ref = insert(db->modelSpaceId(), squareBlock(), AcGePoint3d(0, 0, 0), 0, AcGeScale3d(1));
  AcDbBlockReference* r = nullptr;
  ASSERT_EQ(acdbOpenObject(r, ref, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId attrId;
  // The text comes before the tag in this constructor, so the expected entry below reads tag NO,
  // text 甲-1.
  AcDbAttribute* attr = new AcDbAttribute(AcGePoint3d(3, 4, 0), "甲-1", "NO");
  ASSERT_EQ(r->appendAttribute(attrId, attr), Acad::eOk);
  attr->close();
  r->close();
  // The attributes of a reference, as the reference in another drawing has them.
  auto attributesOf = [](AcDbObjectId refId) {
    std::vector<std::string> found;
    AcDbBlockReference* r = nullptr;
    EXPECT_EQ(acdbOpenObject(r, refId, AcDb::kForRead), Acad::eOk);
    if (r == nullptr) return found;
    for (const AcDbObjectId& id : r->attributeIds()) {
      AcDbAttribute* a = nullptr;
      EXPECT_EQ(acdbOpenObject(a, id, AcDb::kForRead), Acad::eOk);
      if (a == nullptr) continue;
      // A copied attribute must point to the copied reference and live in its database. A link
      // left to the source drawing would fail here.
      EXPECT_EQ(a->ownerId(), refId);
      EXPECT_EQ(a->database(), r->database());
      found.push_back(a->tag().str() + "=" + a->textString().str());
      a->close();
    }
    r->close();
    return found;
  };
  const std::vector<std::string> expected = {std::string("NO=") + "甲-1"};

  AcDbDatabase* copy = nullptr;
  ASSERT_EQ(db->wblock(copy), Acad::eOk);
  // The caller owns the database that wblock hands out, so it is deleted at the end of the test.
  std::unique_ptr<AcDbDatabase> owned(copy);
  AcDbObjectId copiedRef;
  // The copy keeps the handles of the source, so the reference is found by its old handle.
  ASSERT_EQ(copy->getAcDbObjectId(copiedRef, false, ref.handle()), Acad::eOk);
  EXPECT_EQ(attributesOf(copiedRef), expected);
  expectClean(copy);

  // Inserted as a block of another drawing, the reference brings its attribute along.
  AcDbDatabase other(true);
  AcDbObjectId newBlock;
  ASSERT_EQ(other.insert(newBlock, "FROM_DB", db), Acad::eOk);
  AcDbBlockTableRecord* block = nullptr;
  ASSERT_EQ(acdbOpenObject(block, newBlock, AcDb::kForRead), Acad::eOk);
  AcDbObjectId insertedRef;
  // The reference is looked for by class among the block's entities. The source drawing has just
  // one in model space, so it does not matter that the loop keeps the last match.
  for (const AcDbObjectId& id : block->entityIds())
    if (AcDbBlockReference::cast(tzPeekObject(id))) insertedRef = id;
  block->close();
  // Without this stop, a missing reference would go on as a null id and blur the cause of the
  // failure.
  ASSERT_FALSE(insertedRef.isNull());
  EXPECT_EQ(attributesOf(insertedRef), expected);
  expectClean(&other);
}

// Each setter has to check its value before storing it, so the description taken first must still
// hold after all the refusals.
TEST_F(BlockReferenceTest, BadValuesAreRefused) {
  const AcDbObjectId block = squareBlock();
  AcDbBlockReference ref(AcGePoint3d(0, 0, 0), block);
  const std::string before = describeEntity(&ref);
  // A zero factor would flatten the block and leave a transform that cannot be inverted.
  EXPECT_EQ(ref.setScaleFactors(AcGeScale3d(1, 0, 1)), Acad::eInvalidInput);
  EXPECT_EQ(ref.setScaleFactors(AcGeScale3d(NAN)), Acad::eInvalidInput);
  EXPECT_EQ(ref.setRotation(INFINITY), Acad::eInvalidInput);
  EXPECT_EQ(ref.setNormal(AcGeVector3d()), Acad::eInvalidInput);
  EXPECT_EQ(ref.setBlockTableRecord(AcDbObjectId::kNull), Acad::eNullObjectId);
  // Layer zero is a live object, so this status is about its class and not about a missing id.
  EXPECT_EQ(ref.setBlockTableRecord(db->layerZero()), Acad::eWrongObjectType);
  EXPECT_EQ(ref.setBlockTableRecord(db->modelSpaceId()), Acad::eInvalidInput);  // a layout's block
  EXPECT_EQ(describeEntity(&ref), before);
  AcDbExtents e;
  AcDbBlockReference empty(AcGePoint3d(0, 0, 0), tzt::addBlock(db, "EMPTY"));
  // A block without entities has no box, and the caller is told so instead of getting one of zero
  // size at the position.
  EXPECT_EQ(empty.getGeomExtents(e), Acad::eInvalidExtents);
}

}  // namespace
