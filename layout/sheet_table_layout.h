#pragma once
// Where the cells of a sheet table go on the paper. The table's corners give its place:
// rows run downwards from the upper corner, the header row first, each the table's row
// height high, as many in a column set as the table's row count; further rows continue
// in the next set of columns to the right, as many sets as fit across the table. The
// totals row, when there is one, follows the last row shown and always keeps its place;
// feature rows that do not fit are left out and counted.
#include <vector>

#include "platform/mfc/cstring.h"

class CTemplateTable;

struct SheetTableLayout {
  double left = 0, top = 0;  // upper-left corner on the paper
  double rowHeight = 0;
  double textHeight = 2.5;
  std::vector<int> columns;          // the requested columns shown, in order
  std::vector<double> columnWidths;  // their widths
  double setWidth = 0;               // one set of columns side by side
  int rowsPerSet = 0;                // the header row included
  int sets = 0;                      // sets that fit across the table
  int featureRowsShown = 0;
  int featureRowsLeftOut = 0;
  bool hasTotals = false;

  // Where body row k (0: the first feature row; the totals row is featureRowsShown) is:
  // its set and its row in the set (1: just under the header).
  int SetOf(int k) const { return k / (rowsPerSet - 1); }
  int RowOf(int k) const { return 1 + k % (rowsPerSet - 1); }
  int BodyRows() const { return featureRowsShown + (hasTotals ? 1 : 0); }
  // The sets that hold rows (at least 1: the header alone when there are none).
  int SetsUsed() const { return BodyRows() == 0 ? 1 : SetOf(BodyRows() - 1) + 1; }
  // Rows in set s, the header included.
  int RowsInSet(int s) const;
};

// Lays a table of `featureRows` rows out over `wantedColumns` columns (at most the
// table's own column count). Problems that the table survives (inverted corners, no row
// height, columns without a positive width, rows left out) are added to warnings; false
// with a warning when nothing can be drawn (no corners, no column, no row under the
// header).
bool LayOutSheetTable(const CTemplateTable& table, int wantedColumns, int featureRows, bool hasTotals,
                      SheetTableLayout& out, std::vector<CString>& warnings);
