/*
 * Fills a template record from a list of bracketed key texts in two passes. The first registers
 * the texts whose place in the block matters. The second runs each text through one chain of
 * tests, where the first match reads it, either by looking up the registered position or by taking
 * the value out of the text, cut at commas with SplitString when it is a list. Texts that match
 * nothing are passed over. List fields are appended to and plain fields overwritten, so a keyword
 * that occurs twice lengthens its list.
 */
#include "template/acad_block_table_mgr.h"

#include "template/key_text_positions.h"
#include "template/key_text_value.h"
#include "template/template_param.h"

namespace {

// The keywords whose effect is the position of their text.
const char* const kPositionKeywords[] = {"[SP]",   "[EP]",       "[MAX]",  "[MIN]", "[TZXH]",
                                         "[TLSP]", "[TZBORDER]", "[PMAX]", "[PMIN]"};

// The comparison is exact, letter case included. A keyword that ReadTemplateParams looks up by
// position has to be in the list above too, or it is not registered before the lookup.
bool IsPositionKeyword(const CString& text) {
  for (const char* k : kPositionKeywords)
    if (text == k) return true;
  return false;
}

// A statistic expression may hold a comma of its own ("{round(SUM(x),2)}"), which the
// list split cut in two: items are glued back until one holds no such opening.
void AppendRegroupedStatistics(const CStringArray& items, CStringArray& out) {
  CString open;
  for (const CString& item : items) {
    open += item;
    // For "{round(SUM(x),2)},{SUM(y)}" the split gives "{round(SUM(x)", "2)}" and "{SUM(y)}"; the
    // first is held back with its comma restored, the second completes it, and out receives two
    // expressions.
    if (item.Find("{round(SUM") >= 0) {
      open += ",";
      continue;
    }
    out.Add(open);
    open.Empty();
  }
  // An expression still open after the last item is incomplete and dropped.
}

}  // namespace

int CAcadBlockTableMgr::ReadTemplateParams(const AcDbObjectId& templateBlockId, const CStringArray& keyTexts,
                                           CTemplateParam& param) {
  // One walk of the block finds every position keyword of the list.
  CKeyTextPositions positions(templateBlockId);
  for (const CString& raw : keyTexts) {
    const CString text = tzkey::Trimmed(raw);
    if (IsPositionKeyword(text)) positions.Want(text);
  }

  bool metPosMin = false;
  bool metPosMax = false;
  CStringArray items;
  for (const CString& raw : keyTexts) {
    // Trimmed exactly as in the first pass, so that the key given to Find equals the one given to
    // Want.
    const CString text = tzkey::Trimmed(raw);
    if (text == "[SP]") {
      positions.Find(text, param.m_tableStartPoint);
    } else if (text == "[EP]") {
      positions.Find(text, param.m_tableEndPoint);
    } else if (text == "[MAX]") {
      positions.Find(text, param.m_maxPoint);
    } else if (text == "[MIN]") {
      positions.Find(text, param.m_minPoint);
    } else if (text == "[TZXH]") {
      positions.Find(text, param.m_tzxhPoint);
    } else if (tzkey::BeginsWith(text, "[LIEKUAN=")) {
      SplitString(tzkey::ValueWithout(text, "[LIEKUAN="), ',', items);
      for (const CString& item : items) param.m_columnWidths.append(tzkey::ReadDecimal(item));
    } else if (tzkey::BeginsWith(text, "[LIESHUNXU=")) {
      SplitString(tzkey::ValueWithout(text, "[LIESHUNXU="), ',', items);
      param.m_columnOrder.Append(items);
    } else if (tzkey::BeginsWith(text, "[COLUMNALIGN=")) {
      SplitString(tzkey::ValueWithout(text, "[COLUMNALIGN="), ',', items);
      param.m_columnAligns.Append(items);
    } else if (tzkey::BeginsWith(text, "[HANGGAO=")) {
      // 9 is the length of "[HANGGAO=", so the value starts right after the equals sign; the 12
      // and 11 further down are counted the same way and must change with their keywords.
      param.m_rowHeight = static_cast<float>(tzkey::ReadDecimal(tzkey::ValueAfter(text, 9)));
    } else if (tzkey::BeginsWith(text, "[FONTHEIGHT=")) {
      param.m_fontHeight = static_cast<float>(tzkey::ReadDecimal(tzkey::ValueAfter(text, 12)));
      param.m_hasFontHeight = 1;
    } else if (text == "[TLSP]") {
      positions.Find(text, param.m_legendStartPoint);
      param.m_hasLegendStartPoint = 1;
    } else if (text == "[TZBORDER]") {
      positions.Find(text, param.m_tzBorderPoint);
    } else if (tzkey::BeginsWith(text, "[TULICANSHU=")) {
      param.m_hasLegendParams = 1;
      SplitString(tzkey::ValueWithout(text, "[TULICANSHU="), ',', items);
      const INT_PTR n = items.GetSize();
      // Items that are not supplied leave their fields as they were: "[TULICANSHU=5,8]" sets the
      // first two parameters only, though the flag above is set even for an empty list.
      if (n > 0) param.m_legendParam1 = tzkey::ReadDecimal(items[0]);
      if (n > 1) param.m_legendParam2 = tzkey::ReadDecimal(items[1]);
      if (n > 2) param.m_legendParam3 = tzkey::ReadDecimal(items[2]);
      if (n > 3) param.m_legendParam4 = tzkey::ReadInteger(items[3]);
      if (n > 4) param.m_legendParam5 = tzkey::ReadDecimal(items[4]);
      if (n > 5) param.m_legendParam6 = tzkey::ReadDecimal(items[5]);
    } else if (text == "[PMAX]") {
      positions.Find(text, param.m_posMaxPoint);
      metPosMax = true;
    } else if (text == "[PMIN]") {
      positions.Find(text, param.m_posMinPoint);
      metPosMin = true;
    } else if (tzkey::BeginsWith(text, "[PHATCH=")) {
      SplitString(tzkey::ValueWithout(text, "[PHATCH="), ',', items);
      // Pattern, angle and scale are taken together or not at all; a short list also clears a flag
      // set by an earlier text.
      if (items.GetSize() < 3) {
        param.m_hasPosHatch = 0;
        continue;
      }
      param.m_posHatchPattern = items[0];
      param.m_posHatchAngle = items[1];
      param.m_posHatchScale = items[2];
      if (items.GetSize() > 3) {
        // Only a colour index (0 by block .. 256 by layer) is taken; any other number
        // would wrap into some unrelated index.
        const int index = tzkey::ReadInteger(items[3]);
        if (index >= 0 && index <= 256) param.m_posHatchColor.setColorIndex(static_cast<Adesk::UInt16>(index));
      }
      param.m_hasPosHatch = 1;
    } else if (tzkey::BeginsWith(text, "[FONTTYPE=")) {
      SplitString(tzkey::ValueWithout(text, "[FONTTYPE="), ',', items);
      const INT_PTR n = items.GetSize();
      // Only a blank value, as in "[FONTTYPE=]", gives no items.
      if (n == 0) {
        param.m_hasFontType = 0;
        continue;
      }
      param.m_fontKind = items[0];
      if (n > 1) param.m_textStyleName = items[1];
      if (n > 2) param.m_fontName = items[2];
      if (n > 3) param.m_bigFontName = items[3];
      param.m_hasFontType = 1;
    } else if (tzkey::BeginsWithNoCase(text, "[TableTYPE=")) {
      param.m_tableType = tzkey::ReadInteger(tzkey::ValueAfter(text, 11));
    } else if (tzkey::BeginsWithNoCase(text, "[STATISTIC=")) {
      SplitString(tzkey::ValueAfter(text, 11), ',', items);
      AppendRegroupedStatistics(items, param.m_statisticItems);
    }
  }
  // Tested after the loop because the two corners may come in either order; one corner alone
  // leaves the flag untouched.
  if (metPosMin && metPosMax) param.m_hasPosWindow = 1;
  return 1;
}
