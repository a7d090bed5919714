#include "platform/db/layout.h"
#include "platform/db/block_table_record.h"
#include "platform/db/id_argument.h"

ACRX_DEFINE_MEMBERS(AcDbLayout, AcDbObject, "LAYOUT")

AcDbLayout::AcDbLayout() = default;
AcDbLayout::~AcDbLayout() = default;

Acad::ErrorStatus AcDbLayout::getLayoutName(CString& name) const {
  assertReadEnabled();
  name = m_name;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayout::getLayoutName(const char*& name) const {
  assertReadEnabled();
  name = m_name;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayout::setLayoutName(const char* name) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (name == nullptr || name[0] == '\0') return Acad::eInvalidInput;
  m_name = name;
  return Acad::eOk;
}

AcDbObjectId AcDbLayout::getBlockTableRecordId() const {
  assertReadEnabled();
  return m_blockId;
}

Acad::ErrorStatus AcDbLayout::setBlockTableRecordId(AcDbObjectId blockId) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // Null: no block yet. Otherwise a live block of this drawing.
  if (!blockId.isNull()) {
    const Acad::ErrorStatus es = tzCheckIdArgument(blockId, AcDbBlockTableRecord::desc(), database());
    if (es != Acad::eOk) return es;
  }
  m_blockId = blockId;
  return Acad::eOk;
}

int AcDbLayout::getTabOrder() const {
  assertReadEnabled();
  return m_tabOrder;
}

Acad::ErrorStatus AcDbLayout::setTabOrder(int order) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (order < 0) return Acad::eOutOfRange;
  m_tabOrder = order;
  return Acad::eOk;
}

RawTags& AcDbLayout::plotSettingsTags() {
  assertWriteEnabled();
  return m_plotSettings;
}

const RawTags& AcDbLayout::plotSettingsTags() const {
  assertReadEnabled();
  return m_plotSettings;
}

const CString& AcDbLayout::paperName() const {
  assertReadEnabled();
  return m_paperName;
}

Acad::ErrorStatus AcDbLayout::setPaperName(const char* name) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_paperName = name;
  return Acad::eOk;
}

void AcDbLayout::remapIds(const AcDbIdMapping& mapping) {
  AcDbObject::remapIds(mapping);
  if (!m_blockId.isNull()) m_blockId = mapping.map(m_blockId);
}
