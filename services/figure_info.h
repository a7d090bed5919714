#pragma once
#include <vector>

#include "platform/ge/adesk.h"
#include "platform/mfc/cstring.h"
#include "platform/mfc/ole_variant.h"
#include "services/cad_layer_info.h"
#include "services/gis_field_info.h"

class CGHGISLayer;

// The attribute record of one planning feature: its GIS layer, that layer's fields and one
// value per field. Indexes run over the fields, from 0. Values are held as the field's type
// asks: VT_BSTR for text, VT_I4 for integers, VT_R8 for reals; VT_EMPTY for a value the
// feature does not carry.
class CFigureInfo {
 public:
  // Takes the layer: its id, fields and look; every value empty. 1, or 0 for a null layer.
  int SetLayer(const CGHGISLayer* layer);
  void Clear();  // no layer (id -1), no fields

  Adesk::Int32 GetLayerId() const { return m_layerId; }
  int GetFieldCount() const { return static_cast<int>(m_fields.size()); }
  // The description of field index, or null when there is no such field. Owned by the record.
  CGISFieldInfo* GetFieldInfo(int index);
  const CGISFieldInfo* GetFieldInfo(int index) const;
  // The index of the first field of that type code; -1 when there is none.
  int getIndex(int fieldType) const;
  // The index of the field of that name (ignoring case); -1 when there is none.
  int getFieldIndex(const CString& name) const;
  // The precision (digits kept when rounding) of field index; 0 when there is no such field.
  int getFieldPrecise(int index) const;
  // The value of field index (VT_EMPTY when there is no such field or it holds none).
  COleVariant getVarValue(int index) const;
  // The value as it is shown: text as it is; integers in decimal; reals with the field's
  // number of decimals, a rounded real (type 3) first rounded to its precision; "" for
  // none. mode is reserved (callers pass 1).
  CString getValueString(int index, int mode = 1) const;
  // Sets field index to value, converted to the field's type (text "12.5" into a real
  // field gives 12.5; VT_EMPTY empties it). 1 when set; 0, the value left as it was, when
  // there is no such field, the value does not convert, or a text is longer than the 255
  // bytes extended data holds.
  int putValue(int index, const COleVariant& value);
  // The look of the feature's GIS layer: 1 and info pointing into this record, or 0 (info
  // null) when the record has no layer.
  int GetFigureCADLayerInfo(CCADLayerInfo*& info);

  // The CAD layer of the entity the record was read from ("" when made by hand).
  const CString& GetCADLayerName() const { return m_cadLayerName; }
  void SetCADLayerName(const CString& name) { m_cadLayerName = name; }

  const std::vector<CGISFieldInfo>& fields() const { return m_fields; }
  const std::vector<COleVariant>& values() const { return m_values; }

 private:
  Adesk::Int32 m_layerId = -1;
  std::vector<CGISFieldInfo> m_fields;
  std::vector<COleVariant> m_values;  // as many as fields
  CCADLayerInfo m_cadLayerInfo;
  CString m_cadLayerName;
};

// Extended data text holds at most this many bytes.
constexpr int kGisMaxTextBytes = 255;
