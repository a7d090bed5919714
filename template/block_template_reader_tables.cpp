#include "template/block_template_reader.h"

#include <climits>
#include <cmath>

#include "services/err_info.h"
#include "template/key_text_positions.h"
#include "template/key_text_value.h"
#include "template/template_table.h"

namespace {

// A count worked out in doubles, truncated toward zero and held inside the 32-bit range
// (a converted value outside it would be undefined); not finite gives `otherwise`.
Adesk::Int32 TruncatedCount(double value, Adesk::Int32 otherwise) {
  if (!std::isfinite(value)) return otherwise;
  value = std::trunc(value);
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<Adesk::Int32>(value);
}

// The keywords of one table: its name followed by the keyword's own part.
struct TableKeywords {
  explicit TableKeywords(const CString& name) {
    const char* n = name;
    sp.Format("[%s_SP]", n);
    ep.Format("[%s_EP]", n);
    widths.Format("[%s_LIEKUAN=", n);
    rowHeight.Format("[%s_HANGGAO=", n);
    fontHeight.Format("[%s_FONTHEIGHT=", n);
    pageType.Format("[%s_PAGETYPE=", n);
  }
  CString sp, ep, widths, rowHeight, fontHeight, pageType;
};

void ApplyTableKeyword(CBlockTemplateReader& mgr, CKeyTextPositions& positions, const TableKeywords& k,
                       const CString& text, CTemplateTable& table) {
  if (text == k.sp) {
    positions.Find(text, table.m_startPoint);
  } else if (text == k.ep) {
    positions.Find(text, table.m_endPoint);
  } else if (tzkey::BeginsWith(text, k.widths)) {
    CStringArray items;
    mgr.SplitString(tzkey::ValueWithout(text, k.widths), ',', items);
    for (const CString& item : items) table.m_columnWidths.append(tzkey::ReadDecimal(item));
  } else if (tzkey::BeginsWith(text, k.rowHeight)) {
    table.m_rowHeight = static_cast<float>(tzkey::ReadDecimal(tzkey::ValueWithout(text, k.rowHeight)));
  } else if (tzkey::BeginsWith(text, k.fontHeight)) {
    table.m_fontHeight = static_cast<float>(tzkey::ReadDecimal(tzkey::ValueWithout(text, k.fontHeight)));
    table.m_hasFontHeight = 1;
  } else if (tzkey::BeginsWith(text, k.pageType)) {
    table.m_pageType = tzkey::ReadInteger(tzkey::ValueWithout(text, k.pageType));
  }
}

void WorkOutSizes(CTemplateTable& t) {
  t.m_tableHeight = std::fabs(t.m_endPoint.y - t.m_startPoint.y);
  if (t.m_tableHeight > 0.000001) {
    const double rows = std::trunc(t.m_tableHeight - 0.5 * t.m_rowHeight) / t.m_rowHeight + 1.0;
    t.m_rowCount = TruncatedCount(rows, 0);  // a row height of 0 has no finite count
  }
  if (t.m_rowCount <= 0) t.m_rowCount = 100;
  t.m_tableWidth = std::fabs(t.m_endPoint.x - t.m_startPoint.x);
  double sum = 0;
  for (double w : t.m_columnWidths) sum += w;
  t.m_columnWidthSum = sum;
  t.m_columnCount = t.m_columnWidths.length();
  if (std::fabs(t.m_columnWidthSum) > 0.000001)
    t.m_repeatCount = TruncatedCount(t.m_tableWidth / t.m_columnWidthSum, 0);
  if (t.m_repeatCount <= 0) t.m_repeatCount = 1;
}

}  // namespace

int CBlockTemplateReader::GetTemplateTables(const AcDbObjectId& templateBlockId, CStringArray& keyTexts,
                                            CArray<CTemplateTable, CTemplateTable&>& tables, CErrInfo& err) {
  tables.RemoveAll();
  err.SetNull();
  CKeyTextPositions positions(templateBlockId);
  // Only corner texts are looked up: "[" name "_SP]" or "[" name "_EP]".
  for (const CString& raw : keyTexts) {
    const CString text = tzkey::Trimmed(raw);
    if (text.Right(4) == "_SP]" || text.Right(4) == "_EP]") positions.Want(text);
  }

  INT_PTR index = 0;
  while (index < keyTexts.GetSize()) {
    const CString declaration = tzkey::Trimmed(keyTexts[index]);
    if (!tzkey::BeginsWith(declaration, "[TABLE=")) {
      ++index;
      continue;
    }
    CTemplateTable table;
    table.m_name = tzkey::ValueWithout(declaration, "[TABLE=");
    // The declaration leaves the list; the text that moves into its place is next.
    keyTexts.RemoveAt(index);
    const TableKeywords keywords(table.m_name);
    for (const CString& raw : keyTexts) ApplyTableKeyword(*this, positions, keywords, tzkey::Trimmed(raw), table);
    WorkOutSizes(table);
    tables.Add(table);
  }
  return 1;
}
