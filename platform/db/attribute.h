#pragma once
#include "platform/db/text.h"

class AcDbAttributeDefinition;

// An attribute of a block reference: a text with a tag, owned by the reference.
class AcDbAttribute : public AcDbText {
  ACRX_DECLARE_MEMBERS(AcDbAttribute);

 public:
  AcDbAttribute();
  AcDbAttribute(const AcGePoint3d& position, const char* text, const char* tag,
                AcDbObjectId style = AcDbObjectId::kNull);
  ~AcDbAttribute() override;

  CString tag() const;
  const char* tagConst() const;
  Acad::ErrorStatus setTag(const char* tag);  // not empty
  bool isInvisible() const;
  Acad::ErrorStatus setInvisible(bool invisible);
  bool isConstant() const;
  Acad::ErrorStatus setConstant(bool constant);
  bool isVerifiable() const;
  Acad::ErrorStatus setVerifiable(bool verify);
  bool isPreset() const;
  Acad::ErrorStatus setPreset(bool preset);
  int fieldLength() const;
  Acad::ErrorStatus setFieldLength(int length);  // >= 0

  // Takes the definition's text, tag, flags and properties, placed by the reference's
  // block transform. A transform that is not uniform in the text's plane gives
  // eNotApplicable and changes nothing.
  Acad::ErrorStatus setAttributeFromBlock(const AcDbAttributeDefinition* def, const AcGeMatrix3d& blockTransform);

  TZ_DEFINE_CLONE(AcDbAttribute)

 protected:
  AcDbAttribute(const AcDbAttribute&) = default;

 private:
  CString m_tag;
  int m_fieldLength = 0;
  unsigned char m_flags = 0;  // 1 invisible, 2 constant, 4 verify, 8 preset
};
