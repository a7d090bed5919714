#pragma once
#include <vector>
#include "platform/db/entity.h"
#include "platform/db/handle.h"
#include "platform/ge/ge_point3d.h"
#include "platform/ge/ge_scale3d.h"
#include "platform/ge/ge_vector3d.h"

class AcDbAttribute;

// A reference to a block definition: the block's entities drawn through the
// reference's transform, and the attributes the reference owns.
class AcDbBlockReference : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbBlockReference);

 public:
  AcDbBlockReference();
  AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockId);
  ~AcDbBlockReference() override;

  AcDbObjectId blockTableRecord() const;
  // A live block of the same drawing that is not a layout's block.
  Acad::ErrorStatus setBlockTableRecord(AcDbObjectId blockId);
  AcGePoint3d position() const;  // world coordinates
  Acad::ErrorStatus setPosition(const AcGePoint3d& p);
  double rotation() const;  // about the normal
  Acad::ErrorStatus setRotation(double angle);
  AcGeScale3d scaleFactors() const;
  Acad::ErrorStatus setScaleFactors(const AcGeScale3d& s);  // no zero factor
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);  // stored as a unit vector
  // Block coordinates to world: translation to the position * rotation in the plane of
  // the normal * scaling, about the block's origin.
  AcGeMatrix3d blockTransform() const;

  // Makes the attribute resident, owned by this reference (which must be resident and
  // open for write), and leaves it open for write; the caller closes it.
  Acad::ErrorStatus appendAttribute(AcDbObjectId& id, AcDbAttribute* attr);
  const std::vector<AcDbObjectId>& attributeIds() const;
  // Adds an attribute that is already resident (reader's link pass), setting its owner.
  Acad::ErrorStatus appendResidentAttribute(AcDbObjectId id);
  // The handle of the SEQEND that closes the attributes in drawing files; given from the
  // database's seed when a write open of a reference with attributes ends.
  AcDbHandle seqendHandle() const;
  Acad::ErrorStatus setSeqendHandle(const AcDbHandle& h);

  // The block's entities through blockTransform (exact for the kinds that can take the
  // transform, nested references included) and the visible attributes.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  // Composes with the reference's transform; the attributes move with it. A transform
  // that does not keep the block's axes perpendicular, or one that is not uniform when
  // there are attributes, gives eNotApplicable and changes nothing.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  void remapIds(const AcDbIdMapping& mapping) override;
  void subClose() override;
  // The copy refers to the same block but owns no attributes.
  AcDbObject* clone() const override;

 protected:
  AcDbBlockReference(const AcDbBlockReference& other);

 private:
  AcDbObjectId m_block;
  AcGePoint3d m_position;
  AcGeScale3d m_scale;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  double m_rotation = 0;
  std::vector<AcDbObjectId> m_attributes;
  AcDbHandle m_seqend;
};
