/*
 * Carries attribute values between GIS features and the list in remark.m_fields. Reading takes the
 * field remarks of a template file, finds the first feature of each one's layer and appends its
 * matching fields; writing puts the listed values back by field index. The index stored on reading
 * is what putValue uses later, so it has to stay valid for the feature between the two calls.
 */
#include "records/border_config_mgr.h"

#include <utility>
#include <vector>

#include "platform/mbcs/mbcs.h"
#include "platform/mfc/ole_variant.h"
#include "records/field_remark_texts.h"
#include "records/field_value_text.h"
#include "services/acad_fun_manager.h"
#include "services/entity_property.h"
#include "services/err_info.h"
#include "services/figure_info.h"
#include "services/gis_core.h"
#include "services/gis_layer.h"

namespace {

const char kFeatureKinds[] = "LWPOLYLINE,POLYLINE,CIRCLE,ELLIPSE,ARC";

// The values of one field remark: the first feature of its layer and every field of the
// remark's name.
void AppendFieldValues(const CGHGISLayer& layer, const CRemark& r, stuNormalPreviewRemark& remark) {
  const CString layers = layer.GetStandLayers(0);
  // An empty filter means every layer: a GIS layer without CAD layers has no features.
  if (layers.IsEmpty()) return;
  AcDbObjectIdArray ids;
  g_acadFunManager.GetSelIdArayInLayersAndObjType("_X", AcDbObjectId::kNull, layers, ids, kFeatureKinds, 0);
  if (ids.isEmpty()) return;
  const AcDbObjectId feature = ids[0];
  // Each remark that finds a feature overwrites this, so after several remarks it names the last
  // one found. The entries therefore carry their own id as well.
  remark.m_featureId = feature;
  CFigureInfo info;
  if (!ReadEntityProperty(feature, info, 0)) return;
  for (int i = 0; i < info.GetFieldCount(); ++i) {
    const CGISFieldInfo* field = info.GetFieldInfo(i);
    // The loop goes on after a match, so two fields whose names differ only in case both give an
    // entry.
    if (field == nullptr || _mbsicmp(field->m_fieldName, r.m_fieldName) != 0) continue;
    CRemarkFieldInfo value;
    value.m_fieldIndex = i;
    value.m_fieldName = field->m_fieldName;
    value.m_valueText = FieldValueText(info, i);
    value.m_featureId = feature;
    remark.m_fields.Add(value);
  }
}

}  // namespace

int CBorderConfigMgr::ReadFieldRemark(CString templatePath, stuNormalPreviewRemark& remark, int& hasPlainRemarks,
                                      CErrInfo& err) {
  err.SetNull();
  hasPlainRemarks = 0;
  std::vector<FieldRemarkText> texts;
  if (!ReadFieldRemarkTexts(templatePath, texts, err)) return 0;
  for (const FieldRemarkText& t : texts) {
    // A remark with too few items has no usable layer or field, so it is passed over and does not
    // fail the read.
    if (t.skipped) continue;
    if (t.remark.m_remarkType != 1) {
      hasPlainRemarks = 1;
      continue;
    }
    const CGHGISLayer* layer = getLayer(t.remark.m_layerId, 0, nullptr, 0);
    if (layer == nullptr) {
      err.Set(CErrInfo::kWarning, 102);
      return 0;
    }
    AppendFieldValues(*layer, t.remark, remark);
  }
  return 1;
}

int CBorderConfigMgr::WriteFieldRemark(stuNormalPreviewRemark& remark, CErrInfo& err) {
  err.SetNull();
  if (remark.m_fields.IsEmpty()) return 1;
  // Each feature's attributes read once, every value put in, in the list's order; only
  // when all were accepted is anything stored.
  std::vector<std::pair<AcDbObjectId, CFigureInfo>> features;
  for (const CRemarkFieldInfo& value : remark.m_fields) {
    // An entry without its own feature id falls back to the one of the whole remark.
    const AcDbObjectId id = value.m_featureId.isNull() ? remark.m_featureId : value.m_featureId;
    std::size_t f = 0;
    while (f < features.size() && features[f].first != id) ++f;
    // f reaches the size only for a feature not met before. Values for features A, B, A make two
    // entries, and the third value goes into the copy already held for A, so one store carries
    // both of A's changes.
    if (f == features.size()) {
      CFigureInfo info;
      if (!ReadEntityProperty(id, info, 0)) {
        err.Set(CErrInfo::kWarning, 100);
        return 0;
      }
      features.emplace_back(id, info);
    }
    if (!features[f].second.putValue(value.m_fieldIndex, COleVariant(value.m_valueText))) {
      err.Set(CErrInfo::kWarning, 101);
      return 0;
    }
  }
  for (const auto& [id, info] : features)
    if (!WriteEntityProperty(id, info, 1)) {
      err.Set(CErrInfo::kWarning, 103);
      return 0;
    }
  return 1;
}
