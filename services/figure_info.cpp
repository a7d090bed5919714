/*
 * Keeps a feature's attribute values beside the field descriptions they belong to. SetLayer must
 * come first: it copies the fields from a layer and makes one empty value for each, and the other
 * methods work on that pair by index. putValue converts on the way in, so getValueString can
 * choose its format from the kind of the stored value.
 */
#include "services/figure_info.h"

#include <cmath>
#include <cstdio>

#include "platform/mbcs/mbcs.h"
#include "services/common_fun_manager.h"
#include "services/gis_layer.h"

int CFigureInfo::SetLayer(const CGHGISLayer* layer) {
  Clear();
  if (layer == nullptr) return 0;
  m_layerId = layer->m_layerId;
  m_fields = layer->m_fields;
  // Same length as m_fields, so an index checked against GetFieldCount is good for m_values too.
  m_values.assign(m_fields.size(), COleVariant());
  m_cadLayerInfo = layer->m_cadLayerInfo;
  return 1;
}

void CFigureInfo::Clear() {
  m_layerId = -1;
  m_fields.clear();
  m_values.clear();
  m_cadLayerInfo = CCADLayerInfo();
}

CGISFieldInfo* CFigureInfo::GetFieldInfo(int index) {
  // The pointer leads into m_fields, so SetLayer and Clear make it invalid.
  return index >= 0 && index < GetFieldCount() ? &m_fields[index] : nullptr;
}
const CGISFieldInfo* CFigureInfo::GetFieldInfo(int index) const {
  return index >= 0 && index < GetFieldCount() ? &m_fields[index] : nullptr;
}

int CFigureInfo::getIndex(int fieldType) const {
  for (int i = 0; i < GetFieldCount(); ++i)
    if (m_fields[i].m_fieldType == fieldType) return i;
  return -1;
}

int CFigureInfo::getFieldIndex(const CString& name) const {
  for (int i = 0; i < GetFieldCount(); ++i)
    if (_mbsicmp(m_fields[i].m_fieldName.GetString(), name.GetString()) == 0) return i;
  return -1;
}

int CFigureInfo::getFieldPrecise(int index) const {
  const CGISFieldInfo* f = GetFieldInfo(index);
  return f == nullptr ? 0 : f->m_precision;
}

COleVariant CFigureInfo::getVarValue(int index) const {
  return index >= 0 && index < GetFieldCount() ? m_values[index] : COleVariant();
}

CString CFigureInfo::getValueString(int index, int) const {
  const CGISFieldInfo* f = GetFieldInfo(index);
  if (f == nullptr) return CString();
  const COleVariant& v = m_values[index];
  CString out;
  switch (v.vt) {
    case VT_BSTR: v.textAsGbk(out); break;
    case VT_I4: out.Format("%d", static_cast<int>(v.lVal)); break;
    case VT_R8: {
      double d = v.dblVal;
      if (f->m_fieldType == kGisFieldRoundedReal) d = g_commonFunManager.Round(d, f->m_precision, 1);
      // With 2 decimals, 12.5 is shown as 12.50.
      out.Format("%.*f", f->m_decimals, d);
      break;
    }
    default: break;
  }
  return out;
}

int CFigureInfo::putValue(int index, const COleVariant& value) {
  const CGISFieldInfo* f = GetFieldInfo(index);
  if (f == nullptr) return 0;
  if (value.vt == VT_EMPTY) {
    m_values[index] = COleVariant();
    return 1;
  }
  // Converted and tested in a local, so that a refusal below cannot disturb the stored value.
  COleVariant v;
  switch (f->m_fieldType) {
    case kGisFieldText: {
      if (v.ChangeType(VT_BSTR, &value) != S_OK) return 0;
      CString gbk;
      // The length is in GBK bytes, not characters: 128 Chinese characters take 256 bytes and are
      // refused.
      if (!v.textAsGbk(gbk) || gbk.GetLength() > kGisMaxTextBytes) return 0;
      break;
    }
    case kGisFieldInteger:
      if (v.ChangeType(VT_I4, &value) != S_OK) return 0;
      break;
    default:
      // Both real types come here; infinities and NaN are refused even when the conversion
      // succeeds.
      if (v.ChangeType(VT_R8, &value) != S_OK || !std::isfinite(v.dblVal)) return 0;
      break;
  }
  m_values[index] = v;
  return 1;
}

int CFigureInfo::GetFigureCADLayerInfo(CCADLayerInfo*& info) {
  info = m_layerId < 0 ? nullptr : &m_cadLayerInfo;
  return info != nullptr ? 1 : 0;
}
