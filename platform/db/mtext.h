#pragma once
#include "platform/db/entity.h"
#include "platform/ge/ge_point3d.h"
#include "platform/ge/ge_vector3d.h"

// A multiline text (not a kind of single-line text).
//
// The location is the attachment point of the text's box (top left ... bottom right).
// Extents are approximate: each line ("\P" ends one) is measured with the font of the
// text style, lines follow each other at 5/3 of the text height, and a defined width
// does not wrap them.
class AcDbMText : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbMText);

 public:
  enum AttachmentPoint {
    kTopLeft = 1,
    kTopCenter = 2,
    kTopRight = 3,
    kMiddleLeft = 4,
    kMiddleCenter = 5,
    kMiddleRight = 6,
    kBottomLeft = 7,
    kBottomCenter = 8,
    kBottomRight = 9
  };

  AcDbMText();
  ~AcDbMText() override;

  AcGePoint3d location() const;
  Acad::ErrorStatus setLocation(const AcGePoint3d& p);
  CString contents() const;
  const char* contentsConst() const;  // valid until the text changes or closes
  Acad::ErrorStatus setContents(const char* text);
  double textHeight() const;
  Acad::ErrorStatus setTextHeight(double h);  // > 0
  double width() const;                       // 0: no defined width
  Acad::ErrorStatus setWidth(double w);       // >= 0
  AttachmentPoint attachment() const;
  Acad::ErrorStatus setAttachment(AttachmentPoint a);
  double rotation() const;
  Acad::ErrorStatus setRotation(double angle);
  AcDbObjectId textStyle() const;  // null: the drawing's current text style
  Acad::ErrorStatus setTextStyle(AcDbObjectId style);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  AcGeVector3d direction() const;  // the text's x axis in world coordinates

  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  // Moves, rotates and scales uniformly (height and width with it); a mirror or a
  // scaling that is not uniform gives eNotApplicable.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  void remapIds(const AcDbIdMapping& mapping) override;
  TZ_DEFINE_CLONE(AcDbMText)

 protected:
  AcDbMText(const AcDbMText&) = default;

 private:
  AcGePoint3d m_location;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  CString m_contents;
  double m_height = 2.5, m_width = 0, m_rotation = 0;
  AcDbObjectId m_style;
  unsigned char m_attachment = kTopLeft;
};
