/*
 * Works out legend positions from box sizes, gaps and measured label widths. The column layout
 * splits the labels into columns, has each one measured through its longest label, and adds up the
 * widths to find where the next column starts. Measuring depends on the current summary subject
 * layer, whose text style is used.
 */
#include "legend/legend_placement.h"

#include <algorithm>
#include <memory>

#include "platform/db/text.h"
#include "platform/ge/extents.h"
#include "platform/mfc/message_box.h"
#include "records/system_names.h"
#include "services/core_data.h"
#include "services/gis_core.h"

void GetTLTextInsertPTByTLBlockInsertPT(AcGePoint3d boxTopLeft, double boxWidth, double boxHeight, double textGap,
                                        AcGePoint3d& labelPoint) {
  // Y grows upward, so the bottom edge is found by subtracting: a box at (10, 50), 8 by 4 with gap
  // 2, puts the label at (20, 46).
  labelPoint.set(boxTopLeft.x + boxWidth + textGap, boxTopLeft.y - boxHeight, 0);
}

namespace {

// The label with the most bytes; among equally long ones the one an exchange sort,
// shortest first, leaves last (the last of them in list order).
CString longestLabel(const CStringArray& labels) {
  std::vector<CString> sorted(labels.GetSize());
  for (INT_PTR i = 0; i < labels.GetSize(); ++i) sorted[static_cast<std::size_t>(i)] = labels[i];
  for (std::size_t i = 0; i < sorted.size(); ++i)
    for (std::size_t j = i + 1; j < sorted.size(); ++j)
      if (sorted[j].GetLength() < sorted[i].GetLength()) std::swap(sorted[i], sorted[j]);
  return sorted.back();
}

}  // namespace

int GetMaxExtentsInStringArray(const CStringArray& labels, int axis, double& size, double textHeight) {
  CGHGISLayer* summary = getLayer(GetCoreData()->GetCurSummarySubjectLayerId(), 0, nullptr, 0);
  if (summary == nullptr) {
    AfxMessageBox(kChooseSummarySubject, MB_OK);
    return 0;
  }
  // longestLabel takes the last element of its list, so an empty one must not reach it.
  if (labels.IsEmpty()) return 0;
  const CString label = longestLabel(labels);
  CFigureLayer* figure = summary->GetFigureLayer(0);
  const CCADLayerInfo* textLayer = figure != nullptr ? figure->GetTextLayerInfo() : nullptr;
  if (textLayer == nullptr) return 0;
  // Measured on a text that never joins a drawing.
  std::unique_ptr<AcDbText> text(
      new AcDbText(AcGePoint3d(0, 0, 0), label, GetCADLayerTextStyleId(textLayer), textHeight, 0));
  AcDbExtents ext;
  if (text->getGeomExtents(ext) != Acad::eOk) return 0;
  if (axis == 0) size = ext.maxPoint().x - ext.minPoint().x;
  if (axis == 1) size = ext.maxPoint().y - ext.minPoint().y;
  return 1;
}

int GetInsertPointsArrayByTLNums(int rowsPerColumn, AcGePoint3d start, double boxWidth, double boxHeight,
                                 double textGap, double columnGap, const CStringArray& labels,
                                 AcArray<AcGePoint3d>& columnStarts) {
  const int n = static_cast<int>(labels.GetSize());
  if (n == 0) return 0;
  const int r = std::max(rowsPerColumn, 1);
  // Rounds up so that a partly filled column counts: 7 labels at 3 per column give (7 + 2) / 3 = 3
  // columns, holding 3, 3 and 1.
  const int columns = (n + r - 1) / r;
  std::vector<double> widths;
  for (int c = 0; c < columns; ++c) {
    CStringArray column;
    for (int i = c * r; i < std::min(c * r + r, n); ++i) column.Add(labels[i]);
    double width = 0;  // stays 0 when the column cannot be measured
    GetMaxExtentsInStringArray(column, 0, width, boxHeight);
    widths.push_back(width);
  }
  columnStarts.append(start);
  double x = start.x;
  for (int c = 0; c + 1 < columns; ++c) {
    // Each start builds on the previous one: from x 0, a label width of 20, box 10, text gap 2 and
    // column gap 5 put the next column at 37. The last column's width moves nothing.
    x += widths[static_cast<std::size_t>(c)] + boxWidth + textGap + columnGap;
    columnStarts.append(AcGePoint3d(x, start.y, 0));
  }
  return 1;
}
