/*
 * Carries a layout's print record between object ids and the handle words a drawing can store, and
 * answers whether a named layer is in one of three frozen lists. After the words are read,
 * GetObjectIds fills the ids; before they are written, SetHandleFromObjectID refreshes the words.
 * Handles and layer names are looked up in the working database, so the record's own drawing has
 * to be the working one at that moment.
 */
#include "records/layout_xrecord.h"

#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "records/layer_lookup.h"

static void setNeverSet(Adesk::Int32 (&h)[2]) {
  h[0] = -1;
  h[1] = -1;
}

static void setFromId(Adesk::Int32 (&h)[2], const AcDbObjectId& id) {
  const AcDbHandle handle = id.handle();
  // Only the bit pattern matters: a low word of 0xFFFFFFF0 is stored as -16, and GetObjectId casts
  // -16 back to 0xFFFFFFF0.
  h[0] = static_cast<Adesk::Int32>(handle.low());
  h[1] = static_cast<Adesk::Int32>(handle.high());
}

CLayoutXrecord::CLayoutXrecord()
    : m_callerCode(-1),
      m_callerValue1(0.0),
      m_callerValue2(0.0),
      m_callerValue3(0.0),
      m_callerValue4(0.0),
      m_positionWindowMode(0),
      m_positionWindowMin(0, 0, 0),
      m_positionWindowMax(0, 0, 0) {
  setNeverSet(m_borderHandle);
  setNeverSet(m_callerHandle1);
  setNeverSet(m_layoutHandle);
  setNeverSet(m_callerHandle2);
  setNeverSet(m_layoutBlockHandle);
  setNeverSet(m_positionRangeHandle);
}

int CLayoutXrecord::GetObjectId(long low, long high, AcDbObjectId& id) const {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return 0;
  // The words are stored as signed 32-bit values; the handle is their bit pattern.
  const AcDbHandle handle(static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(high));
  return db->getAcDbObjectId(id, false, handle, 0) == Acad::eOk ? 1 : 0;
}

// The six results are ignored on purpose of independence: one handle that does not resolve does
// not keep the others from being resolved.
void CLayoutXrecord::GetObjectIds() {
  GetObjectId(m_callerHandle1[0], m_callerHandle1[1], m_callerId1);
  GetObjectId(m_callerHandle2[0], m_callerHandle2[1], m_callerId2);
  GetObjectId(m_layoutHandle[0], m_layoutHandle[1], m_layoutId);
  GetObjectId(m_layoutBlockHandle[0], m_layoutBlockHandle[1], m_layoutBlockId);
  GetObjectId(m_positionRangeHandle[0], m_positionRangeHandle[1], m_positionRangeId);
  GetObjectId(m_borderHandle[0], m_borderHandle[1], m_borderId);
}

void CLayoutXrecord::SetHandleFromObjectID() {
  setFromId(m_borderHandle, m_borderId);
  setFromId(m_callerHandle1, m_callerId1);
  setFromId(m_layoutHandle, m_layoutId);
  setFromId(m_callerHandle2, m_callerId2);
  setFromId(m_layoutBlockHandle, m_layoutBlockId);
  setFromId(m_positionRangeHandle, m_positionRangeId);
}

// The name is resolved to an id once and ids are compared, so a layer renamed since it was listed
// is found under its new name. An unknown name gives 0, the same as a layer that is not listed.
static int layerIsListed(const CString& layerName, const AcDbObjectIdArray& ids) {
  AcDbObjectId layerId;
  if (!FindLayerByName(layerName, layerId)) return 0;
  for (int i = 0; i < ids.length(); ++i)
    if (ids[i] == layerId) return 1;
  return 0;
}

int CLayoutXrecord::FindFrozenFrontLayer(const CString& layerName) const {
  return layerIsListed(layerName, m_frozenFrontLayerIds);
}

int CLayoutXrecord::FindFrozenBackLayer(const CString& layerName) const {
  return layerIsListed(layerName, m_frozenBackLayerIds);
}

int CLayoutXrecord::FindPositionLayer(const CString& layerName) const {
  return layerIsListed(layerName, m_positionLayerIds);
}

int CLayoutXrecord::FindLayerId(const CString& layerName, AcDbObjectId& id) const {
  // Cleared first because FindLayerByName leaves id alone when it finds nothing.
  id.setNull();
  return FindLayerByName(layerName, id);
}
