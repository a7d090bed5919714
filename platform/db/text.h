#pragma once
#include "platform/db/entity.h"
#include "platform/ge/ge_point3d.h"
#include "platform/ge/ge_vector3d.h"

// A single-line text.
//
// Points are world coordinates. With the default alignment (left, baseline) the text
// starts at position(); with any other the alignment point is the reference the text is
// placed about, and for "align" and "fit" the text runs from position() to the
// alignment point. Extents come from the real metrics of the text's font (see
// text_metrics.h): for the default alignment the box runs from the position along the
// baseline, from the lowest to the highest ink of the string.
//
// A null text style means the current text style of the text's database (of the working
// database while the text is not resident).
class AcDbText : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbText);

 public:
  AcDbText();
  AcDbText(const AcGePoint3d& position, const char* text, AcDbObjectId style = AcDbObjectId::kNull,
           double height = 2.5, double rotation = 0);
  ~AcDbText() override;

  AcGePoint3d position() const;
  Acad::ErrorStatus setPosition(const AcGePoint3d& p);
  AcGePoint3d alignmentPoint() const;
  Acad::ErrorStatus setAlignmentPoint(const AcGePoint3d& p);
  bool isDefaultAlignment() const;  // left and baseline

  CString textString() const;
  const char* textStringConst() const;  // valid until the text changes or closes
  Acad::ErrorStatus setTextString(const char* text);

  double height() const;
  Acad::ErrorStatus setHeight(double h);  // > 0
  double rotation() const;
  Acad::ErrorStatus setRotation(double angle);
  double widthFactor() const;
  Acad::ErrorStatus setWidthFactor(double f);  // > 0
  double oblique() const;
  Acad::ErrorStatus setOblique(double angle);  // within +-85 degrees
  AcDbObjectId textStyle() const;
  Acad::ErrorStatus setTextStyle(AcDbObjectId style);  // a text style of the same drawing, or null

  AcDb::TextHorzMode horizontalMode() const;
  Acad::ErrorStatus setHorizontalMode(AcDb::TextHorzMode mode);
  AcDb::TextVertMode verticalMode() const;
  Acad::ErrorStatus setVerticalMode(AcDb::TextVertMode mode);
  // Drawn backwards (glyphs run against the text direction) or upside down.
  bool isMirroredInX() const;
  Acad::ErrorStatus mirrorInX(bool mirrored);
  bool isMirroredInY() const;
  Acad::ErrorStatus mirrorInY(bool mirrored);

  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);  // stored as a unit vector
  double thickness() const;
  Acad::ErrorStatus setThickness(double t);

  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  // Moves, rotates, mirrors and scales uniformly (height with it); a scaling that is not
  // uniform in the text's plane gives eNotApplicable.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  void remapIds(const AcDbIdMapping& mapping) override;
  TZ_DEFINE_CLONE(AcDbText)

 protected:
  AcDbText(const AcDbText&) = default;
  // Takes every text value of another text (not the entity properties).
  void copyTextDataFrom(const AcDbText& other);

 private:
  AcGePoint3d m_position, m_alignment;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  CString m_text;
  double m_height = 2.5, m_rotation = 0, m_widthFactor = 1, m_oblique = 0, m_thickness = 0;
  AcDbObjectId m_style;
  unsigned char m_hmode = AcDb::kTextLeft, m_vmode = AcDb::kTextBase;
  bool m_mirrorX = false, m_mirrorY = false;
};
