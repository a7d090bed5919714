/*
 * Copies stored records into ordered JSON objects, one key for each field under the field's own
 * name. The helpers at the top settle the form of a value: points become arrays of three numbers,
 * texts become UTF-8, and handles become text or null. The functions only read the record and keep
 * no state, so they can be called in any order. The printed summary looks many of these keys up by
 * name, so a renamed key has to change there too.
 */
#include "cli/record_json.h"

#include <nlohmann/json.hpp>

#include "cli/cli_messages.h"
#include "cli/drawing_session.h"
#include "platform/db/handle.h"
#include "records/border_config.h"
#include "records/layout_xrecord.h"
#include "template/remark.h"
#include "template/scale_ruler.h"
#include "template/template_param.h"
#include "template/template_table.h"

using nlohmann::ordered_json;

namespace {
// Keeps z, although the printed summary shows only x and y.
ordered_json point(const AcGePoint3d& p) { return ordered_json::array({p.x, p.y, p.z}); }

// The JSON library throws when it writes out a string that is not valid UTF-8, so a CString has to
// be converted before it is stored.
ordered_json text(const CString& s) { return tzUtf8(s); }

// Starting from array() makes an empty list come out as [], where a default-constructed value
// would stay null.
ordered_json texts(const CStringArray& list) {
  ordered_json a = ordered_json::array();
  for (INT_PTR i = 0; i < list.GetSize(); ++i) a.push_back(tzUtf8(list[i]));
  return a;
}

ordered_json numbers(const AcArray<double>& list) {
  ordered_json a = ordered_json::array();
  for (int i = 0; i < list.length(); ++i) a.push_back(list[i]);
  return a;
}

// A stored (low, high) pair; -1, -1 (every bit set) marks one never set.
ordered_json storedHandle(const Adesk::Int32 pair[2]) {
  // Both halves must be -1: a pair of -1 and 0 is still a handle, its low half read as FFFFFFFF by
  // the unsigned cast below. A pair of zeros is not taken as unset either.
  if (pair[0] == -1 && pair[1] == -1) return nullptr;
  return AcDbHandle(static_cast<std::uint32_t>(pair[0]), static_cast<std::uint32_t>(pair[1])).toString();
}

// Null here means the reference has no object id, which is separate from the stored handle being
// unset.
ordered_json resolved(const AcDbObjectId& id) {
  if (id.isNull()) return nullptr;
  return tzHandleText(id);
}
}  // namespace

ordered_json tzLayoutRecordJson(const CLayoutXrecord& r) {
  ordered_json j;
  j["m_layoutName"] = text(r.m_layoutName);
  j["m_callerText1"] = text(r.m_callerText1);
  j["m_callerText2"] = text(r.m_callerText2);
  j["m_callerCode"] = r.m_callerCode;
  j["m_callerValue1"] = r.m_callerValue1;
  j["m_callerValue2"] = r.m_callerValue2;
  j["m_callerValue3"] = r.m_callerValue3;
  j["m_callerValue4"] = r.m_callerValue4;
  // Each reference is written twice, as the stored handle and as the object id. A handle beside a
  // null id shows a reference that is recorded but not resolved, so neither key can replace the
  // other.
  j["m_borderHandle"] = storedHandle(r.m_borderHandle);
  j["m_borderId"] = resolved(r.m_borderId);
  j["m_callerHandle1"] = storedHandle(r.m_callerHandle1);
  j["m_callerId1"] = resolved(r.m_callerId1);
  j["m_layoutHandle"] = storedHandle(r.m_layoutHandle);
  j["m_layoutId"] = resolved(r.m_layoutId);
  j["m_callerHandle2"] = storedHandle(r.m_callerHandle2);
  j["m_callerId2"] = resolved(r.m_callerId2);
  j["m_layoutBlockHandle"] = storedHandle(r.m_layoutBlockHandle);
  j["m_layoutBlockId"] = resolved(r.m_layoutBlockId);
  j["m_frontViewportLayer"] = text(r.m_frontViewportLayer);
  j["m_backViewportLayer"] = text(r.m_backViewportLayer);
  j["m_positionViewportLayer"] = text(r.m_positionViewportLayer);
  // Stays text as stored; the summary puts it after "1:" without treating it as a number.
  j["m_scaleDenominator"] = text(r.m_scaleDenominator);
  j["m_callerText3"] = text(r.m_callerText3);
  j["m_cutlineLayer"] = text(r.m_cutlineLayer);
  j["m_callerText4"] = text(r.m_callerText4);
  j["m_callerText5"] = text(r.m_callerText5);
  j["m_positionRangeHandle"] = storedHandle(r.m_positionRangeHandle);
  j["m_positionRangeId"] = resolved(r.m_positionRangeId);
  return j;
}

ordered_json tzTemplateParamJson(const CTemplateParam& p) {
  ordered_json j;
  j["m_minPoint"] = point(p.m_minPoint);
  j["m_maxPoint"] = point(p.m_maxPoint);
  j["m_spareText"] = text(p.m_spareText);
  j["m_legendStartPoint"] = point(p.m_legendStartPoint);
  // The flags are written beside their values, and the values are written whatever the flag says.
  // A reader has to test the flag first, as the summary does before it prints the legend point.
  j["m_hasLegendStartPoint"] = p.m_hasLegendStartPoint;
  j["m_hasLegendParams"] = p.m_hasLegendParams;
  j["m_legendParam1"] = p.m_legendParam1;
  j["m_legendParam2"] = p.m_legendParam2;
  j["m_legendParam3"] = p.m_legendParam3;
  j["m_legendParam5"] = p.m_legendParam5;
  j["m_legendParam6"] = p.m_legendParam6;
  // Keys come out in the order they are assigned, so m_legendParam4 follows m_legendParam6 in the
  // output. Moving a line changes the JSON text, though not a lookup by key.
  j["m_legendParam4"] = p.m_legendParam4;
  j["m_tableStartPoint"] = point(p.m_tableStartPoint);
  j["m_tableEndPoint"] = point(p.m_tableEndPoint);
  j["m_columnWidths"] = numbers(p.m_columnWidths);
  j["m_hasFontHeight"] = p.m_hasFontHeight;
  j["m_columnOrder"] = texts(p.m_columnOrder);
  j["m_columnAligns"] = texts(p.m_columnAligns);
  // The cast makes the JSON value a floating-point number whatever the type of the field.
  j["m_fontHeight"] = static_cast<double>(p.m_fontHeight);
  j["m_rowHeight"] = static_cast<double>(p.m_rowHeight);
  j["m_tableType"] = p.m_tableType;
  j["m_tzBorderPoint"] = point(p.m_tzBorderPoint);
  j["m_tzxhPoint"] = point(p.m_tzxhPoint);
  j["m_posMinPoint"] = point(p.m_posMinPoint);
  j["m_posMaxPoint"] = point(p.m_posMaxPoint);
  j["m_hasPosWindow"] = p.m_hasPosWindow;
  j["m_posHatchPattern"] = text(p.m_posHatchPattern);
  // Angle and scale are texts, while the colour below is a number, so a reader has to treat them
  // differently.
  j["m_posHatchAngle"] = text(p.m_posHatchAngle);
  j["m_posHatchScale"] = text(p.m_posHatchScale);
  j["m_hasPosHatch"] = p.m_hasPosHatch;
  // Only the colour's index is kept, not the colour object.
  j["m_posHatchColor"] = p.m_posHatchColor.colorIndex();
  j["m_hasFontType"] = p.m_hasFontType;
  j["m_fontKind"] = text(p.m_fontKind);
  j["m_textStyleName"] = text(p.m_textStyleName);
  j["m_fontName"] = text(p.m_fontName);
  j["m_bigFontName"] = text(p.m_bigFontName);
  j["m_statisticItems"] = texts(p.m_statisticItems);
  return j;
}

ordered_json tzTemplateTableJson(const CTemplateTable& t) {
  ordered_json j;
  j["m_name"] = text(t.m_name);
  j["m_startPoint"] = point(t.m_startPoint);
  j["m_endPoint"] = point(t.m_endPoint);
  j["m_columnWidths"] = numbers(t.m_columnWidths);
  j["m_hasFontHeight"] = t.m_hasFontHeight;
  j["m_fontHeight"] = static_cast<double>(t.m_fontHeight);
  j["m_rowHeight"] = static_cast<double>(t.m_rowHeight);
  j["m_spareValue"] = t.m_spareValue;
  j["m_spareText"] = text(t.m_spareText);
  j["m_pageType"] = t.m_pageType;
  j["m_tableHeight"] = t.m_tableHeight;
  j["m_tableWidth"] = t.m_tableWidth;
  // Copied as stored, not added up from m_columnWidths, so the two may disagree; the same holds
  // for the counts and sizes around it.
  j["m_columnWidthSum"] = t.m_columnWidthSum;
  j["m_columnCount"] = t.m_columnCount;
  j["m_rowCount"] = t.m_rowCount;
  j["m_repeatCount"] = t.m_repeatCount;
  return j;
}

ordered_json tzRemarkJson(const CRemark& r) {
  ordered_json j;
  j["m_layerId"] = r.m_layerId;
  j["m_fieldName"] = text(r.m_fieldName);
  j["m_value1"] = r.m_value1;
  j["m_value2"] = r.m_value2;
  j["m_value3"] = r.m_value3;
  j["m_intValue1"] = r.m_intValue1;
  j["m_position"] = point(r.m_position);
  // Of a remark's fields, the printed summary uses just this type and the position; the others can
  // be seen only in the JSON.
  j["m_remarkType"] = r.m_remarkType;
  j["m_intValue2"] = r.m_intValue2;
  j["m_intValue3"] = r.m_intValue3;
  j["m_intValue4"] = r.m_intValue4;
  return j;
}

ordered_json tzScaleRulerJson(const CScaleRuler& r) {
  ordered_json j;
  j["m_rulerParam1"] = text(r.m_rulerParam1);
  j["m_rulerParam2"] = text(r.m_rulerParam2);
  // Stored as a number, unlike the two ruler parameters above it, which stay texts.
  j["m_textHeight"] = r.m_textHeight;
  j["m_fontName"] = text(r.m_fontName);
  j["m_position"] = point(r.m_position);
  return j;
}

// All three values are strings even when empty, never null. The summary relies on that: it leaves
// out an empty m_callerText1, while a null would be printed as "-".
ordered_json tzBorderConfigJson(const CBorderConfig& c) {
  ordered_json j;
  j["m_borderName"] = text(c.m_borderName);
  j["m_callerText2"] = text(c.m_callerText2);
  j["m_callerText1"] = text(c.m_callerText1);
  return j;
}
