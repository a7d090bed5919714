#pragma once
#include "platform/db/text.h"

// The definition of an attribute in a block: a text that shows the tag in the block
// and gives each reference of the block an attribute with that tag.
class AcDbAttributeDefinition : public AcDbText {
  ACRX_DECLARE_MEMBERS(AcDbAttributeDefinition);

 public:
  AcDbAttributeDefinition();
  AcDbAttributeDefinition(const AcGePoint3d& position, const char* text, const char* tag, const char* prompt,
                          AcDbObjectId style = AcDbObjectId::kNull);
  ~AcDbAttributeDefinition() override;

  CString tag() const;
  const char* tagConst() const;
  Acad::ErrorStatus setTag(const char* tag);  // not empty
  CString prompt() const;
  const char* promptConst() const;
  Acad::ErrorStatus setPrompt(const char* prompt);
  // The flags of the definition (and of the attributes made from it).
  bool isInvisible() const;
  Acad::ErrorStatus setInvisible(bool invisible);
  bool isConstant() const;  // shown from the block, never asked for
  Acad::ErrorStatus setConstant(bool constant);
  bool isVerifiable() const;
  Acad::ErrorStatus setVerifiable(bool verify);
  bool isPreset() const;
  Acad::ErrorStatus setPreset(bool preset);
  int fieldLength() const;
  Acad::ErrorStatus setFieldLength(int length);  // >= 0

  TZ_DEFINE_CLONE(AcDbAttributeDefinition)

 protected:
  AcDbAttributeDefinition(const AcDbAttributeDefinition&) = default;

 private:
  CString m_tag, m_prompt;
  int m_fieldLength = 0;
  unsigned char m_flags = 0;  // 1 invisible, 2 constant, 4 verify, 8 preset
};
