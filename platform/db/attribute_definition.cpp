/*
 * Extends a text with the tag, prompt, field length and flags that describe an attribute within a
 * block. AcDbAttribute::setAttributeFromBlock clones such an object and reads the clone's getters
 * to fill an attribute, while the block measuring code asks isConstant to decide whether the text
 * counts. Setters test write access before the value, and a refused value leaves the old one in
 * place.
 */
#include "platform/db/attribute_definition.h"
#include "platform/db/attribute_flags.h"

ACRX_DEFINE_MEMBERS(AcDbAttributeDefinition, AcDbText, "ATTDEF")

AcDbAttributeDefinition::AcDbAttributeDefinition() = default;

// The statuses of both setters are dropped: a null or empty tag, or a null prompt, leaves that
// string empty and the object is still built.
AcDbAttributeDefinition::AcDbAttributeDefinition(const AcGePoint3d& position, const char* text, const char* tag,
                                                 const char* prompt, AcDbObjectId style)
    : AcDbText(position, text, style) {
  setTag(tag);
  setPrompt(prompt);
}

AcDbAttributeDefinition::~AcDbAttributeDefinition() = default;

CString AcDbAttributeDefinition::tag() const {
  assertReadEnabled();
  return m_tag;
}

// Gives m_tag's internal buffer without a copy, so the pointer is good only until the tag is
// changed or the definition is destroyed; tag() returns a string the caller can keep.
const char* AcDbAttributeDefinition::tagConst() const {
  assertReadEnabled();
  return m_tag.GetString();
}

Acad::ErrorStatus AcDbAttributeDefinition::setTag(const char* tag) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (tag == nullptr || *tag == '\0') return Acad::eInvalidInput;
  m_tag = tag;
  return Acad::eOk;
}

CString AcDbAttributeDefinition::prompt() const {
  assertReadEnabled();
  return m_prompt;
}

const char* AcDbAttributeDefinition::promptConst() const {
  assertReadEnabled();
  return m_prompt.GetString();
}

Acad::ErrorStatus AcDbAttributeDefinition::setPrompt(const char* prompt) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // Unlike the tag, a prompt may be empty; only null is refused.
  if (prompt == nullptr) return Acad::eInvalidInput;
  m_prompt = prompt;
  return Acad::eOk;
}

bool AcDbAttributeDefinition::isInvisible() const {
  assertReadEnabled();
  return (m_flags & tz::kAttInvisible) != 0;
}

Acad::ErrorStatus AcDbAttributeDefinition::setInvisible(bool invisible) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // The four flags share one byte, and this call sets or clears one bit: adding invisible (1) to
  // constant (2) gives 3.
  tz::setAttributeFlag(m_flags, tz::kAttInvisible, invisible);
  return Acad::eOk;
}

// tzAddBlockExtents measures a definition only when this is true, so changing the flag can change
// the box of each reference to the block.
bool AcDbAttributeDefinition::isConstant() const {
  assertReadEnabled();
  return (m_flags & tz::kAttConstant) != 0;
}

Acad::ErrorStatus AcDbAttributeDefinition::setConstant(bool constant) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  tz::setAttributeFlag(m_flags, tz::kAttConstant, constant);
  return Acad::eOk;
}

bool AcDbAttributeDefinition::isVerifiable() const {
  assertReadEnabled();
  return (m_flags & tz::kAttVerify) != 0;
}

Acad::ErrorStatus AcDbAttributeDefinition::setVerifiable(bool verify) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  tz::setAttributeFlag(m_flags, tz::kAttVerify, verify);
  return Acad::eOk;
}

bool AcDbAttributeDefinition::isPreset() const {
  assertReadEnabled();
  return (m_flags & tz::kAttPreset) != 0;
}

Acad::ErrorStatus AcDbAttributeDefinition::setPreset(bool preset) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  tz::setAttributeFlag(m_flags, tz::kAttPreset, preset);
  return Acad::eOk;
}

int AcDbAttributeDefinition::fieldLength() const {
  assertReadEnabled();
  return m_fieldLength;
}

Acad::ErrorStatus AcDbAttributeDefinition::setFieldLength(int length) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // Zero is accepted and is also the starting value; only negative lengths are refused.
  if (length < 0) return Acad::eInvalidInput;
  m_fieldLength = length;
  return Acad::eOk;
}
