#pragma once
#include "platform/db/error_status.h"
#include "platform/db/object_id.h"
#include "platform/db/resbuf.h"

// Entity names of the editor's command and selection calls, and their ids. An ads_name
// holds the object's slot, so it names the object for the life of its database.
Acad::ErrorStatus acdbGetAdsName(ads_name name, AcDbObjectId id);          // null id: eNullObjectId
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name);  // nil: eNullObjectId

// The last entity created in the working database that is not erased and lies in model
// space or a paper-space layout (not inside a block definition). RTNORM, or RTERROR when
// there is none (name is then nil).
int acdbEntLast(ads_name result);

inline void ads_name_clear(ads_name n) {
  n[0] = 0;
  n[1] = 0;
}
inline bool ads_name_nil(const ads_name n) { return n[0] == 0 && n[1] == 0; }
inline bool ads_name_equal(const ads_name a, const ads_name b) { return a[0] == b[0] && a[1] == b[1]; }
inline void ads_name_set(const ads_name from, ads_name to) {
  to[0] = from[0];
  to[1] = from[1];
}
