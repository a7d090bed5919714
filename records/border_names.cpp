#include "records/border_names.h"

#include <limits>
#include <vector>

#include "platform/db/entity.h"
#include "platform/mbcs/mbcs.h"
#include "records/auto_close_object.h"
#include "records/border_config_mgr.h"
#include "records/border_layer_mgr.h"
#include "services/acad_fun_manager.h"
#include "services/entity_to_pl.h"

namespace {

// Calls visit(name) for each print border on the print-border layer, in the order the
// drawing lists them, until visit returns true. A border whose record cannot be read
// names nothing.
template <class Visit>
void forEachPrintBorderName(Visit visit) {
  CString layerName;
  CBorderLayerMgr().ReadPrintBorderLayer(layerName);  // none stored: "" matches no layer
  AcDbObjectIdArray ids;
  g_acadFunManager.GetAllIdArrOnCADLayer(layerName, ids);
  CBorderConfigMgr borders;
  for (int i = 0; i < ids.length(); ++i) {
    if (!borders.IsPrintBorder(ids[i])) continue;
    CBorderConfig config;
    if (!borders.ReadBorderConfig(ids[i], config)) continue;
    if (visit(config.m_borderName)) return;
  }
}

// n when the text is exactly what "%d" makes of a positive int n, else 0.
long long positiveDecimal(const CString& text) {
  const int len = text.GetLength();
  if (len == 0 || len > 10 || text[0] < '1' || text[0] > '9') return 0;
  long long value = 0;
  for (int i = 0; i < len; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value <= std::numeric_limits<int>::max() ? value : 0;
}

}  // namespace

int IsBorderNameExist(CString borderName) {
  int found = 0;
  forEachPrintBorderName([&](const CString& name) {
    if (_mbsicmp(name, borderName) == 0) found = 1;
    return found == 1;
  });
  return found;
}

CString GetNewBorderName() {
  // One walk over the borders instead of one per candidate. Ignoring case changes
  // nothing for digits, so a name blocks a candidate only when it is that number's exact
  // text; among k names the smallest free number is at most k + 1.
  std::vector<long long> numbers;
  forEachPrintBorderName([&](const CString& name) {
    if (const long long n = positiveDecimal(name)) numbers.push_back(n);
    return false;
  });
  std::vector<bool> taken(numbers.size() + 2, false);
  for (long long n : numbers)
    if (n < static_cast<long long>(taken.size())) taken[static_cast<std::size_t>(n)] = true;
  std::size_t n = 1;
  while (taken[n]) ++n;
  CString text;
  text.Format("%d", static_cast<int>(n));
  return text;
}

int IsCanSetAsOneBorder(const AcDbObjectId& entityId) {
  if (entityId.isNull()) return 0;
  AcDbEntity* ent = nullptr;
  if (acdbOpenAcDbEntity(ent, entityId, AcDb::kForRead) != Acad::eOk) return 0;
  AutoCloseObject entHold(ent);
  // The converter goes before the entity is closed, in case it still looks at it; the
  // outline it makes is its own and goes with it.
  CAcadEntityToPLManager converter(ent, 1, 1, 1, 100, 0, 0);
  return converter.GetNewPolyline() != nullptr ? 1 : 0;
}
