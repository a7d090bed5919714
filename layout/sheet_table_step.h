#pragma once
// The sheet's indicator tables. Each table of the template ("[TABLE=" name) lists the
// features inside or crossing the sheet's border of the catalogue's GIS layer of that
// name (else of the summary subject layer), one row each in the order of their first
// field's value (numbers as numbers, before texts; texts by their code-page-936 bytes).
// The columns are the fields "[LIESHUNXU=" names, in that order (a name the layer lacks
// gives an empty column), else the layer's fields in order, as many as the table has
// column widths. Under a header row of the columns' names come the rows, values shown as
// the field remarks show them, then the totals row of "[STATISTIC=" items
// (layout/statistic_expression.h). Cell lines are lightweight polylines; everything is on
// the layer kSheetTableLayer. What the table cannot show is a warning; the sheet goes on.
#include "layout/sheet_step.h"

SheetError drawSheetTables(SheetWork& work);
