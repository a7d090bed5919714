/*
 * Extends a text with a tag, a field length and four flags packed into one byte. The values can be
 * set one by one, or taken together from a block's attribute definition by setAttributeFromBlock,
 * which works through a temporary copy placed by the block transform. Getters assert read access,
 * and setters return a status and change nothing when they refuse.
 */
#include "platform/db/attribute.h"
#include <memory>
#include "platform/db/attribute_definition.h"
#include "platform/db/attribute_flags.h"

ACRX_DEFINE_MEMBERS(AcDbAttribute, AcDbText, "ATTRIB")

AcDbAttribute::AcDbAttribute() = default;

// A null or empty tag is refused by setTag and its status is dropped, so such an attribute starts
// with an empty tag.
AcDbAttribute::AcDbAttribute(const AcGePoint3d& position, const char* text, const char* tag, AcDbObjectId style)
    : AcDbText(position, text, style) {
  setTag(tag);
}

AcDbAttribute::~AcDbAttribute() = default;

CString AcDbAttribute::tag() const {
  assertReadEnabled();
  return m_tag;
}

// The pointer leads into m_tag's own buffer, so it must not be kept past a change of the tag or
// the life of the attribute.
const char* AcDbAttribute::tagConst() const {
  assertReadEnabled();
  return m_tag.GetString();
}

Acad::ErrorStatus AcDbAttribute::setTag(const char* tag) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (tag == nullptr || *tag == '\0') return Acad::eInvalidInput;
  m_tag = tag;
  return Acad::eOk;
}

bool AcDbAttribute::isInvisible() const {
  assertReadEnabled();
  return (m_flags & tz::kAttInvisible) != 0;
}

Acad::ErrorStatus AcDbAttribute::setInvisible(bool invisible) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // Only this flag's bit changes: with 5 (invisible and verify) stored, turning invisible off
  // leaves 4.
  tz::setAttributeFlag(m_flags, tz::kAttInvisible, invisible);
  return Acad::eOk;
}

bool AcDbAttribute::isConstant() const {
  assertReadEnabled();
  return (m_flags & tz::kAttConstant) != 0;
}

Acad::ErrorStatus AcDbAttribute::setConstant(bool constant) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  tz::setAttributeFlag(m_flags, tz::kAttConstant, constant);
  return Acad::eOk;
}

bool AcDbAttribute::isVerifiable() const {
  assertReadEnabled();
  return (m_flags & tz::kAttVerify) != 0;
}

Acad::ErrorStatus AcDbAttribute::setVerifiable(bool verify) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  tz::setAttributeFlag(m_flags, tz::kAttVerify, verify);
  return Acad::eOk;
}

bool AcDbAttribute::isPreset() const {
  assertReadEnabled();
  return (m_flags & tz::kAttPreset) != 0;
}

Acad::ErrorStatus AcDbAttribute::setPreset(bool preset) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  tz::setAttributeFlag(m_flags, tz::kAttPreset, preset);
  return Acad::eOk;
}

int AcDbAttribute::fieldLength() const {
  assertReadEnabled();
  return m_fieldLength;
}

Acad::ErrorStatus AcDbAttribute::setFieldLength(int length) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (length < 0) return Acad::eInvalidInput;
  m_fieldLength = length;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAttribute::setAttributeFromBlock(const AcDbAttributeDefinition* def,
                                                       const AcGeMatrix3d& blockTransform) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (def == nullptr) return Acad::eNullObjectPointer;
  // The placed copy is made first, so a refusal leaves this attribute as it was.
  std::unique_ptr<AcDbAttributeDefinition> placed(static_cast<AcDbAttributeDefinition*>(def->clone()));
  if (placed == nullptr) return Acad::eNullObjectPointer;
  // Only the copy is moved, so the definition stays in the block's coordinates; the unique_ptr
  // frees the copy on every return.
  Acad::ErrorStatus es = placed->transformBy(blockTransform);
  if (es != Acad::eOk) return es;
  // The last step whose refusal ends the call. Text, tag, length and flags are written only after
  // it succeeds.
  es = setPropertiesFrom(def);
  if (es != Acad::eOk) return es;
  // The text data comes from the placed copy, not from def, because the copy carries the
  // transformed placement.
  copyTextDataFrom(*placed);
  m_tag = placed->tag();
  m_fieldLength = placed->fieldLength();
  // Cleared and then rebuilt through the definition's getters, so no flag set earlier on this
  // attribute survives.
  m_flags = 0;
  tz::setAttributeFlag(m_flags, tz::kAttInvisible, placed->isInvisible());
  tz::setAttributeFlag(m_flags, tz::kAttConstant, placed->isConstant());
  tz::setAttributeFlag(m_flags, tz::kAttVerify, placed->isVerifiable());
  tz::setAttributeFlag(m_flags, tz::kAttPreset, placed->isPreset());
  return Acad::eOk;
}
