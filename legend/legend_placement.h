#pragma once
// Where the parts of a legend go: an entry's label beside its sample box, the width of a
// column's labels, and where each column starts.
#include "platform/ge/ge_point3d.h"
#include "platform/mfc/ac_array.h"
#include "platform/mfc/cstring_array.h"

// The label's point for a box whose top-left corner is boxTopLeft: the left end of its
// baseline on the line of the box's bottom edge, textGap to the right of the box, z 0.
void GetTLTextInsertPTByTLBlockInsertPT(AcGePoint3d boxTopLeft, double boxWidth, double boxHeight, double textGap,
                                        AcGePoint3d& labelPoint);

// Measures the label with the most bytes (code page 936) at textHeight in the text style
// of the current summary subject layer's text layer: its width (axis 0) or height
// (axis 1); another axis leaves size as it was. Without a summary subject layer the
// message "请您首先选择汇总专题类型!" is shown and 0 returned; 0 also for an empty list,
// a layer without a text layer and a text that gives no extents.
int GetMaxExtentsInStringArray(const CStringArray& labels, int axis, double& size, double textHeight);

// Appends the top-left corner of every column: columns of rowsPerColumn labels side by
// side from start, each as wide as its box, the text gap, its measured label width and
// the column gap. A column whose labels cannot be measured counts as 0 wide; rows per
// column below 1 count as 1. 0 (nothing appended) for an empty list.
int GetInsertPointsArrayByTLNums(int rowsPerColumn, AcGePoint3d start, double boxWidth, double boxHeight,
                                 double textGap, double columnGap, const CStringArray& labels,
                                 AcArray<AcGePoint3d>& columnStarts);
