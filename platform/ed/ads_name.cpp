#include "platform/ed/ads_name.h"

#include "platform/db/database.h"
#include "platform/db/entity.h"
#include "platform/db/host_services.h"
#include "platform/db/object_peek.h"
#include "platform/db/stub.h"
#include "platform/db/symbol_table.h"
#include "platform/mbcs/mbcs.h"

Acad::ErrorStatus acdbGetAdsName(ads_name name, AcDbObjectId id) {
  ads_name_clear(name);
  if (id.isNull()) return Acad::eNullObjectId;
  name[0] = reinterpret_cast<Adesk::IntPtr>(id.stub());
  return Acad::eOk;
}

Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name) {
  id.setNull();
  if (name == nullptr || name[0] == 0) return Acad::eNullObjectId;
  id = AcDbObjectId(reinterpret_cast<AcDbStub*>(name[0]));
  return Acad::eOk;
}

namespace {

// Model space and the paper-space layout blocks, told by name without opening them (the
// caller may have them open for write).
bool isLayoutBlock(AcDbObjectId blockId) {
  const CString* name = AcDbSymbolTableRecord::nameOfRecord(blockId);
  if (name == nullptr) return false;
  static const char kModel[] = ACDB_MODEL_SPACE;
  static const char kPaper[] = ACDB_PAPER_SPACE;
  return _mbsicmp(name->GetString(), kModel) == 0 || _mbsnbicmp(name->GetString(), kPaper, sizeof kPaper - 1) == 0;
}

}  // namespace

int acdbEntLast(ads_name result) {
  ads_name_clear(result);
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return RTERROR;
  // Slots are kept in order of creation, so the first match from the end is the last
  // entity made.
  for (std::size_t i = db->slotCount(); i-- > 0;) {
    const AcDbObjectId id = db->slotAt(i);
    if (id.isNull() || id.isErased()) continue;
    AcDbObject* obj = tzPeekObject(id);
    if (obj == nullptr || AcDbEntity::cast(obj) == nullptr) continue;
    if (!isLayoutBlock(obj->ownerId())) continue;
    acdbGetAdsName(result, id);
    return RTNORM;
  }
  return RTERROR;
}
