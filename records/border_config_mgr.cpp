/*
 * Keeps a border's configuration and preview data as Xrecords in the entity's extension
 * dictionary. The writers build a result buffer chain and hand it to writeEntityRecord, which
 * releases it whatever the outcome; the readers get a copy from readEntityRecord, walk it by
 * position and release it themselves. Item order is therefore the storage format, and a writer and
 * its reader must change together.
 */
#include "records/border_config_mgr.h"

#include "platform/db/entity.h"
#include "platform/db/xrecord.h"
#include "platform/mbcs/mbcs.h"
#include "records/auto_close_object.h"
#include "records/extension_record.h"
#include "records/mbcs_trim.h"
#include "records/rb_item.h"
#include "records/system_names.h"

namespace {

// Writes the chain into the Xrecord under key of the entity; the chain is released.
int writeEntityRecord(const AcDbObjectId& entityId, const char* key, resbuf* chain) {
  if (chain == nullptr) return 0;
  AcDbEntity* ent = nullptr;
  if (acdbOpenAcDbEntity(ent, entityId, AcDb::kForWrite) != Acad::eOk) {
    // SetRecordChain releases the chain on the normal path, so an exit before that call has to do
    // it here.
    acutRelRb(chain);
    return 0;
  }
  AutoCloseObject entHold(ent);
  AcDbXrecord* xrec = nullptr;
  if (OpenOrAddExtensionRecord(ent, key, xrec) != Acad::eOk) {
    acutRelRb(chain);
    return 0;
  }
  // Declared after entHold and so destroyed before it: the record closes first, then the entity
  // that owns it.
  AutoCloseObject xrecHold(xrec);
  return SetRecordChain(xrec, chain) == Acad::eOk ? 1 : 0;
}

// Opens the entity for read and takes a copy of the chain under key.
// eKeyNotFound when the entity has no such record.
Acad::ErrorStatus readEntityRecord(const AcDbObjectId& entityId, const char* key, resbuf*& chain) {
  chain = nullptr;
  AcDbEntity* ent = nullptr;
  Acad::ErrorStatus es = acdbOpenAcDbEntity(ent, entityId, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  AutoCloseObject entHold(ent);
  AcDbXrecord* xrec = nullptr;
  es = OpenExtensionRecord(ent, key, xrec, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  AutoCloseObject xrecHold(xrec);
  return xrec->rbChain(&chain);
}

}  // namespace

int CBorderConfigMgr::WriteBorderConfig(const AcDbObjectId& borderId, const CBorderConfig& config) {
  const CString name = TrimMbcsSpace(config.m_borderName);
  const CString text2 = TrimMbcsSpace(config.m_callerText2);
  const CString text1 = TrimMbcsSpace(config.m_callerText1);
  // The order is name, text 2, text 1, and ReadBorderConfig takes them back in that same order.
  resbuf* chain = acutBuildList(1, (const char*)name, 1, (const char*)text2, 1, (const char*)text1, RTNONE);
  return writeEntityRecord(borderId, kBorderRecordKey, chain);
}

int CBorderConfigMgr::ReadBorderConfig(const AcDbObjectId& borderId, CBorderConfig& config) {
  resbuf* chain = nullptr;
  const Acad::ErrorStatus es = readEntityRecord(borderId, kBorderRecordKey, chain);
  if (es == Acad::eKeyNotFound) return 1;  // not a print border: nothing to read
  if (es != Acad::eOk) return 0;
  const resbuf* rb = chain;
  // Each step checks for the end of the chain, so a record with one item sets the name and leaves
  // both texts as they were.
  if (rb != nullptr) {
    RbTakeText(rb, config.m_borderName);
    rb = rb->rbnext;
  }
  if (rb != nullptr) {
    RbTakeText(rb, config.m_callerText2);
    rb = rb->rbnext;
  }
  if (rb != nullptr) RbTakeText(rb, config.m_callerText1);
  if (chain != nullptr) acutRelRb(chain);
  return 1;
}

int CBorderConfigMgr::ReadBorderConfig(const AcDbObjectId& borderId, CBorderConfig*& config) {
  if (config == nullptr) return 0;
  return ReadBorderConfig(borderId, *config);
}

int CBorderConfigMgr::IsPrintBorder(const AcDbObjectId& borderId) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenAcDbEntity(ent, borderId, AcDb::kForRead) != Acad::eOk) return 0;
  AutoCloseObject entHold(ent);
  AcDbXrecord* xrec = nullptr;
  if (OpenExtensionRecord(ent, kBorderRecordKey, xrec, AcDb::kForRead) != Acad::eOk) return 0;
  AutoCloseObject xrecHold(xrec);
  return 1;
}

int CBorderConfigMgr::WriteBorderConfig(const AcDbObjectId& borderId, const CString& key,
                                        const stuPreviewBorderInfo& info) {
  // The comparison ignores case, so "BORDERXRECORD" is refused as well.
  if (key.IsEmpty() || _mbsicmp(key, kBorderRecordKey) == 0) return 0;
  // Group code 90 carries a 32-bit integer, 1 a text and 170 a 16-bit integer, which is why the
  // flag goes in as 1 or 0.
  resbuf* chain = acutBuildList(90, (int)info.m_previewCode, 1, (const char*)info.m_previewText1, 1,
                                (const char*)info.m_previewText2, 170, info.m_previewFlag ? 1 : 0, RTNONE);
  return writeEntityRecord(borderId, key, chain);
}

int CBorderConfigMgr::ReadBorderConfig(const AcDbObjectId& borderId, const CString& key,
                                       stuPreviewBorderInfo& info) {
  if (key.IsEmpty()) return 0;
  resbuf* chain = nullptr;
  // Unlike the border configuration, an absent record counts as failure here; info is then
  // untouched, since its id is set only after a successful read.
  if (readEntityRecord(borderId, key, chain) != Acad::eOk) return 0;
  info.m_borderId = borderId;
  const resbuf* rb = chain;
  // n is the position in the chain: with two items stored, the code and the first text are set and
  // the other two fields keep their values. Items past the fourth are ignored.
  for (int n = 1; rb != nullptr && n <= 4; ++n, rb = rb->rbnext) {
    switch (n) {
      case 1: RbTakeInt32(rb, info.m_previewCode); break;
      case 2: RbTakeText(rb, info.m_previewText1); break;
      case 3: RbTakeText(rb, info.m_previewText2); break;
      case 4: RbTakeShortFlag(rb, info.m_previewFlag); break;
    }
  }
  if (chain != nullptr) acutRelRb(chain);
  return 1;
}
