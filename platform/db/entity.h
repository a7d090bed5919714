#pragma once
#include "platform/db/color.h"
#include "platform/db/object.h"
#include "platform/ge/extents.h"
#include "platform/ge/ge_matrix3d.h"
#include "platform/mfc/cstring.h"

// Base of everything drawn: layer, colour, linetype, linetype scale, line weight and
// visibility, geometric extents and transformation.
class AcDbEntity : public AcDbObject {
  ACRX_DECLARE_MEMBERS(AcDbEntity);

 public:
  AcDbEntity();
  ~AcDbEntity() override;

  AcDbObjectId blockId() const { return ownerId(); }

  // Layer. setLayer by name looks the name up in the entity's database, or in the
  // working database when the entity is not resident; an unknown name gives
  // eKeyNotFound and changes nothing. A null layer id means "not set yet": appending
  // gives the entity the current layer.
  CString layer() const;
  AcDbObjectId layerId() const;
  Acad::ErrorStatus setLayer(const char* layerName, bool doSubents = true);
  Acad::ErrorStatus setLayer(AcDbObjectId layerId, bool doSubents = true);

  AcCmColor color() const;
  Acad::ErrorStatus setColor(const AcCmColor& c, bool doSubents = true);
  Adesk::UInt16 colorIndex() const;
  Acad::ErrorStatus setColorIndex(Adesk::UInt16 index, bool doSubents = true);  // 0..256

  CString linetype() const;
  AcDbObjectId linetypeId() const;
  Acad::ErrorStatus setLinetype(const char* name, bool doSubents = true);
  Acad::ErrorStatus setLinetype(AcDbObjectId id, bool doSubents = true);
  double linetypeScale() const;
  Acad::ErrorStatus setLinetypeScale(double scale, bool doSubents = true);  // > 0
  AcDb::LineWeight lineWeight() const;
  Acad::ErrorStatus setLineWeight(AcDb::LineWeight w, bool doSubents = true);
  AcDb::Visibility visibility() const;
  Acad::ErrorStatus setVisibility(AcDb::Visibility v, bool doSubents = true);

  // Layer, colour, linetype, scale, weight and visibility of another entity.
  Acad::ErrorStatus setPropertiesFrom(const AcDbEntity* other, bool doSubents = true);
  // Current layer, linetype ByLayer, colour ByLayer of the database (or the working one).
  void setDatabaseDefaults(AcDbDatabase* db = nullptr);

  // The box around the entity's geometry in its own space; eInvalidExtents when it
  // has none (an empty text, a polyline without vertices).
  virtual Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const;
  // Moves, rotates or scales the entity; eCannotScaleNonUniformly-like refusals give
  // eNotApplicable and change nothing.
  virtual Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);

  void remapIds(const AcDbIdMapping& mapping) override;
  void subClose() override;

 protected:
  AcDbEntity(const AcDbEntity&) = default;
  // What every transformBy checks before it moves anything: a write open (see
  // writeAllowed), and a transform that is finite (else eInvalidInput) and affine, with
  // a last row of 0 0 0 1 (else eNotApplicable).
  Acad::ErrorStatus checkTransform(const AcGeMatrix3d& xform) const;

 private:
  AcDbObjectId m_layer;
  AcDbObjectId m_linetype;
  AcCmColor m_color;
  double m_ltScale = 1.0;
  AcDb::LineWeight m_lineWeight = AcDb::kLnWtByLayer;
  AcDb::Visibility m_visibility = AcDb::kVisible;
};

// Opens an entity by id (an object that is not an entity gives eNotThatKindOfClass).
Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& ent, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);
