/*
 * Works out the grid of a sheet table from its template record without drawing anything.
 * LayOutSheetTable goes from the corners to the text height, the row height, the usable columns,
 * the number of column sets and finally the rows that fit; each stage uses values of the earlier
 * ones, so their order matters. The methods of SheetTableLayout then answer from those stored
 * numbers and are meaningful only after it has returned true.
 */
#include "layout/sheet_table_layout.h"

#include <algorithm>
#include <cmath>

#include "template/template_table.h"

int SheetTableLayout::RowsInSet(int s) const {
  const int body = BodyRows();
  const int per = rowsPerSet - 1;
  const int before = s * per;
  // With 11 rows per set and 23 body rows, sets 0, 1 and 2 have 11, 11 and 4 rows. A set past the
  // last body row gives 1, the header alone.
  return 1 + std::max(0, std::min(per, body - before));
}

bool LayOutSheetTable(const CTemplateTable& t, int wantedColumns, int featureRows, bool hasTotals,
                      SheetTableLayout& out, std::vector<CString>& warnings) {
  out = SheetTableLayout{};
  CString w;
  const char* name = t.m_name;
  const double width = std::fabs(t.m_endPoint.x - t.m_startPoint.x);
  const double height = std::fabs(t.m_endPoint.y - t.m_startPoint.y);
  if (!(width > 1e-6) || !(height > 1e-6) || !std::isfinite(width) || !std::isfinite(height)) {
    w.Format("table \"%s\" has no area between its corners (are \"[%s_SP]\" and \"[%s_EP]\" there?); not drawn",
             name, name, name);
    warnings.push_back(w);
    return false;
  }
  // Paper y grows upwards, so the upper left corner has the larger y and the smaller x. Swapped
  // corners are sorted out below by min and max.
  if (t.m_startPoint.y < t.m_endPoint.y || t.m_startPoint.x > t.m_endPoint.x) {
    w.Format("table \"%s\": its start corner is not the upper left one; drawn from the upper left corner", name);
    warnings.push_back(w);
  }
  out.left = std::min(t.m_startPoint.x, t.m_endPoint.x);
  out.top = std::max(t.m_startPoint.y, t.m_endPoint.y);
  out.textHeight = t.m_hasFontHeight && t.m_fontHeight > 0 && std::isfinite(t.m_fontHeight) ? t.m_fontHeight : 2.5;

  if (t.m_rowHeight > 0 && std::isfinite(t.m_rowHeight)) {
    out.rowHeight = t.m_rowHeight;
    out.rowsPerSet = t.m_rowCount;
  } else {
    // The record's 100 rows would run far below the table: only the rows that fit.
    out.rowHeight = 2 * out.textHeight;
    // The small addition keeps an exact fit from being rounded down a row. Text 2.5 high gives
    // rows of 5, and a height of 48 then holds 9 rows, header included.
    out.rowsPerSet = static_cast<int>(std::floor(height / out.rowHeight + 1e-9));
    if (out.rowsPerSet >= 2) {
      w.Format("table \"%s\" has no row height; rows %g high, the %d that fit between its corners", name,
               out.rowHeight, out.rowsPerSet);
      warnings.push_back(w);
    }
  }
  // Applies to both ways of getting the row count. SetOf and RowOf divide by rowsPerSet - 1, so a
  // value of 1 must not get past this point.
  if (out.rowsPerSet < 2) {
    w.Format("table \"%s\" has no room for a row under its header; not drawn", name);
    warnings.push_back(w);
    return false;
  }

  const int count = std::min(wantedColumns, static_cast<int>(t.m_columnWidths.length()));
  CString dropped;
  for (int c = 0; c < count; ++c) {
    const double cw = t.m_columnWidths[c];
    if (cw > 0 && std::isfinite(cw)) {
      // The index into the table's own columns is kept, so a dropped column does not shift the
      // later ones onto wrong data. The warning counts from 1.
      out.columns.push_back(c);
      out.columnWidths.push_back(cw);
      out.setWidth += cw;
    } else {
      dropped.AppendFormat("%s%d", dropped.IsEmpty() ? "" : ", ", c + 1);
    }
  }
  if (!dropped.IsEmpty() && !out.columns.empty()) {
    w.Format("table \"%s\": column %s has no positive width; left out", name, static_cast<const char*>(dropped));
    warnings.push_back(w);
  }
  if (out.columns.empty()) {
    w.Format("table \"%s\" has no column to draw (\"[%s_LIEKUAN=\" gives the widths); not drawn", name, name);
    warnings.push_back(w);
    return false;
  }
  // One set is drawn even when it is wider than the table. A table 180 wide with sets of 80 gets
  // 2.
  out.sets = std::max(1, static_cast<int>(std::floor(width / out.setWidth + 1e-9)));

  const long long capacity = static_cast<long long>(out.sets) * (out.rowsPerSet - 1);
  out.hasTotals = hasTotals;
  // The totals row's place is taken off first. Two sets of 11 rows hold 20 body rows; with totals
  // 19 remain, so of 23 feature rows 4 are left out.
  const long long room = capacity - (hasTotals ? 1 : 0);
  out.featureRowsShown = static_cast<int>(std::min<long long>(featureRows, std::max<long long>(room, 0)));
  out.featureRowsLeftOut = featureRows - out.featureRowsShown;
  if (out.featureRowsLeftOut > 0) {
    w.Format("table \"%s\": %d of its %d rows do not fit and are left out", name, out.featureRowsLeftOut,
             featureRows);
    warnings.push_back(w);
  }
  return true;
}
