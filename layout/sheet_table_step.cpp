/*
 * Draws the template's tables onto a sheet's layout block. For each table, the entry step picks a
 * GIS layer, collects and sorts the features at the border as rows, resolves the columns, has the
 * geometry laid out, evaluates the totals and then draws. Rows and columns are handed on by index,
 * so the column vector's order ties together the layout, the titles and the totals cells. Problems
 * become warnings on the SheetWork, and the step returns kNone on each path.
 */
#include "layout/sheet_table_step.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "layout/acad_block_table_mgr.h"
#include "layout/border_polygon.h"
#include "layout/sheet_entities.h"
#include "layout/sheet_table_layout.h"
#include "layout/sheet_template.h"
#include "layout/statistic_expression.h"
#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/symbol_table.h"
#include "platform/mbcs/mbcs.h"
#include "platform/mfc/ole_variant.h"
#include "records/field_value_text.h"
#include "records/system_names.h"
#include "services/acad_select_mgr.h"
#include "services/core_data.h"
#include "services/entity_property.h"
#include "services/err_info.h"
#include "services/gis_core.h"
#include "services/gis_layer.h"
#include "template/template_param.h"
#include "template/template_table.h"

namespace {

void Warn(SheetWork& w, const CString& text) {
  w.result.warnings.push_back(SheetWarning{SheetWarning::kSheetTable, text});
}

// One feature of the table: its attributes and the display text of each field.
struct Row {
  AcDbObjectId id;
  CFigureInfo info;
};

// The order of the first field's values: numbers (a text that is a number counts as one)
// as numbers, before texts; texts by their bytes.
bool Before(const Row& a, const Row& b) {
  // The sort key is the layer's field 0, whatever column order the template asks for. With the
  // values 10, 9 and "abc" the order is 9, 10, "abc": the numbers compare as numbers, and the
  // mixed pair is settled by which side is a number.
  double x = 0, y = 0;
  const bool na = variantToDouble(a.info.getVarValue(0), x);
  const bool nb = variantToDouble(b.info.getVarValue(0), y);
  if (na != nb) return na;
  if (na) return x < y;
  return _mbscmp(a.info.getValueString(0, 1), b.info.getValueString(0, 1)) < 0;
}

// The features of the layer inside or crossing the border, in the table's order.
std::vector<Row> TableRows(const CGHGISLayer& layer, const AcArray<AcGePoint2d>& border) {
  std::vector<Row> rows;
  const CString layers = layer.GetStandLayers(0);
  if (layers.IsEmpty()) return rows;  // an empty filter would mean every layer
  AcDbObjectIdArray ids;
  // "_CP" is AutoCAD's crossing-polygon selection, which takes what lies inside the polygon as
  // well as what crosses it.
  CAcadSelectMgr(border, "_CP", "", layers).GetSelectedObjectIdArr(ids);
  for (const AcDbObjectId& id : ids) {
    Row r;
    r.id = id;
    // The selection filters by drawing layer only, so the record's layer id is compared too. An
    // entity without readable properties, or one belonging to another GIS layer, gets no row.
    if (ReadEntityProperty(id, r.info, 0) && r.info.GetLayerId() == layer.GetLayerId()) rows.push_back(r);
  }
  // A stable sort keeps features with equal first values in the order the selection gave them.
  std::stable_sort(rows.begin(), rows.end(), Before);
  return rows;
}

// The fields of the rows, for the totals row's expressions.
class RowFields : public CStatisticRows {
 public:
  // Both arguments are kept as references, so the layer and the rows must outlive this object.
  RowFields(const CGHGISLayer& layer, const std::vector<Row>& rows) : m_layer(layer), m_rows(rows) {}
  const std::vector<StatisticValue>* Field(const CString& name, int& decimals) const override {
    const std::vector<CGISFieldInfo>& fields = m_layer.GetFields();
    for (std::size_t f = 0; f < fields.size(); ++f) {
      if (_mbsicmp(fields[f].m_fieldName, name) != 0) continue;
      decimals = fields[f].m_decimals;
      // Each field's column is built on first request and kept, so several totals items over one
      // field convert its values once. The map holds pointers, so a column handed out earlier
      // stays valid when others are added.
      std::unique_ptr<std::vector<StatisticValue>>& column = m_columns[f];
      if (!column) {
        column.reset(new std::vector<StatisticValue>);
        for (const Row& r : m_rows) {
          StatisticValue v;
          const COleVariant raw = r.info.getVarValue(static_cast<int>(f));
          // An empty value still takes a place in the column, with empty text and isNumber false,
          // which keeps one entry per row.
          if (raw.vt == VT_EMPTY) {  // COUNT skips it
            column->push_back(v);
            continue;
          }
          // A number counts as it is shown, so the totals add up what the column shows.
          v.text = FieldValueText(r.info, static_cast<int>(f));
          char* end = nullptr;
          // The whole shown text must parse: "12.50" gives 12.5, while a text with anything after
          // the number falls through to the raw value below.
          v.number = std::strtod(v.text, &end);
          v.isNumber = !v.text.IsEmpty() && *end == '\0';
          if (!v.isNumber) v.isNumber = variantToDouble(raw, v.number);
          column->push_back(v);
        }
      }
      return column.get();
    }
    // Null makes the aggregate fail with a "no field named" reason.
    return nullptr;
  }

 private:
  const CGHGISLayer& m_layer;
  const std::vector<Row>& m_rows;
  mutable std::map<std::size_t, std::unique_ptr<std::vector<StatisticValue>>> m_columns;
};

// The table's GIS layer: the catalogue's layer of its name, else the summary subject.
const CGHGISLayer* TableLayer(const CGISCatalogue& catalogue, const CString& name) {
  // The first layer whose name matches wins. The result points into the catalogue, which must stay
  // alive while the table is drawn.
  for (const CGHGISLayer& layer : catalogue.m_layers)
    if (_mbsicmp(layer.GetLayerName(), name) == 0) return &layer;
  // The fallback can give null too, so the caller tests the result before using it.
  return getLayer(GetCoreData()->GetCurSummarySubjectLayerId(), 0, nullptr, 0);
}

struct Column {
  CString title;
  int field = -1;  // -1: the layer has no such field
};

// Resolves each title to a field index of the layer. The position in the returned vector is what
// the layout's column numbers and the totals items refer to.
std::vector<Column> TableColumns(SheetWork& w, const CTemplateTable& table, const CGHGISLayer& layer) {
  std::vector<Column> columns;
  const CStringArray& order = w.templ.param->m_columnOrder;
  const std::vector<CGISFieldInfo>& fields = layer.GetFields();
  if (order.IsEmpty()) {
    for (std::size_t f = 0; f < fields.size(); ++f)
      columns.push_back(Column{fields[f].m_fieldName, static_cast<int>(f)});
  } else {
    for (const CString& name : order) {
      Column c{name, -1};
      // The search stops at the first match. An unmatched name keeps -1 and still takes its
      // column, so the columns after it do not shift.
      for (std::size_t f = 0; f < fields.size() && c.field < 0; ++f)
        if (_mbsicmp(fields[f].m_fieldName, name) == 0) c.field = static_cast<int>(f);
      columns.push_back(c);
    }
  }
  // The cut comes before the warnings, so a missing field in a dropped column is not reported. The
  // max with 0 keeps a negative count from turning into a huge unsigned size.
  if (static_cast<int>(columns.size()) > table.m_columnCount) columns.resize(std::max(table.m_columnCount, 0));
  for (const Column& c : columns)
    if (c.field < 0) {
      CString text;
      text.Format("table \"%s\": GIS layer \"%s\" has no field \"%s\"; its column stays empty",
                  static_cast<const char*>(table.m_name), static_cast<const char*>(layer.GetLayerName()),
                  static_cast<const char*>(c.title));
      Warn(w, text);
    }
  return columns;
}

// The totals row's cells, one per item in column order; items that fail are warned.
std::vector<CString> Totals(SheetWork& w, const CTemplateTable& table, const RowFields& fields,
                            std::size_t columns) {
  std::vector<CString> cells;
  const CStringArray& items = w.templ.param->m_statisticItems;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    // Item i belongs to column i. With 5 items and 3 columns the loop stops at i = 3, warns once
    // about 2 items and returns 3 cells.
    if (static_cast<std::size_t>(i) >= columns) {
      CString text;
      text.Format("table \"%s\": %d totals item(s) from \"%s\" on have no column",
                  static_cast<const char*>(table.m_name), static_cast<int>(items.GetSize() - i),
                  static_cast<const char*>(items[i]));
      Warn(w, text);
      break;
    }
    const StatisticCell cell = EvaluateStatisticItem(items[i], fields);
    if (cell.failed) {
      CString text;
      text.Format("table \"%s\": totals item \"%s\" %s; shown as \"#\"", static_cast<const char*>(table.m_name),
                  static_cast<const char*>(items[i]), static_cast<const char*>(cell.why));
      Warn(w, text);
    }
    // A failed item is pushed as well, with its "#", or the cells after it would move one column
    // to the left.
    cells.push_back(cell.text);
  }
  return cells;
}

void DrawTable(const SheetPen& pen, const SheetTableLayout& g, const std::vector<Column>& columns,
               const std::vector<Row>& rows, const std::vector<CString>& totals) {
  // Centres a text in cell c of a row of one set, where row 0 is the header. With top 100 and row
  // height 8, row 2 is centred at 100 - 2.5 * 8 = 80. The last argument limits the text to 0.9 of
  // the column's width.
  auto cellText = [&](int set, int row, std::size_t c, const CString& text) {
    double x = g.left + set * g.setWidth;
    for (std::size_t k = 0; k < c; ++k) x += g.columnWidths[k];
    const double y = g.top - (row + 0.5) * g.rowHeight;
    tzSheetText(pen, text, AcGePoint3d(x + g.columnWidths[c] / 2, y, 0), g.textHeight, AcDb::kTextCenter,
                AcDb::kTextVertMid, 0.9 * g.columnWidths[c]);
  };
  for (int s = 0; s < g.SetsUsed(); ++s) {
    const double x0 = g.left + s * g.setWidth;
    const int n = g.RowsInSet(s);
    // n rows need n + 1 horizontal lines, hence the <=.
    for (int r = 0; r <= n; ++r)
      tzSheetLine(pen, AcGePoint3d(x0, g.top - r * g.rowHeight, 0),
                  AcGePoint3d(x0 + g.setWidth, g.top - r * g.rowHeight, 0));
    double x = x0;
    // Runs one past the last column to draw the right edge, so the width is added only while there
    // is one to read.
    for (std::size_t c = 0; c <= g.columnWidths.size(); ++c) {
      tzSheetLine(pen, AcGePoint3d(x, g.top, 0), AcGePoint3d(x, g.top - n * g.rowHeight, 0));
      if (c < g.columnWidths.size()) x += g.columnWidths[c];
    }
    // Each set repeats the header. g.columns maps a drawn column to its index in the columns
    // vector.
    for (std::size_t c = 0; c < g.columns.size(); ++c) cellText(s, 0, c, columns[g.columns[c]].title);
  }
  for (int k = 0; k < g.featureRowsShown; ++k)
    for (std::size_t c = 0; c < g.columns.size(); ++c) {
      const int field = columns[g.columns[c]].field;
      // A column without a field keeps its title and lines but gets no values.
      if (field >= 0) cellText(g.SetOf(k), g.RowOf(k), c, FieldValueText(rows[k].info, field));
    }
  // The totals take the row index just after the last feature shown. Columns beyond the last item
  // stay blank.
  if (g.hasTotals)
    for (std::size_t c = 0; c < g.columns.size(); ++c)
      if (static_cast<std::size_t>(g.columns[c]) < totals.size())
        cellText(g.SetOf(g.featureRowsShown), g.RowOf(g.featureRowsShown), c, totals[g.columns[c]]);
}

}  // namespace

SheetError drawSheetTables(SheetWork& w) {
  CStringArray keyTexts;
  // The tables are read from a working copy, so the template's own texts, which serve each sheet
  // composed with it, stay as they were read.
  keyTexts.Copy(w.templ.keyTexts);
  CArray<CTemplateTable, CTemplateTable&> tables;
  CErrInfo err;
  CAcadBlockTableMgr().GetTemplateTables(w.templ.blockId, keyTexts, tables, err);
  if (tables.IsEmpty()) return SheetError::kNone;
  // The pen bundles the target layout block, the layer and the text style looked up by the
  // template's style name.
  const SheetPen pen{
      w.record.m_layoutBlockId, kSheetTableLayer,
      AcDbSymbolTable::lookupRecord(acdbHostApplicationServices()->workingDatabase()->textStyleTableId(),
                                    w.templ.param->m_textStyleName)};
  tzPrepareSheetLayer(pen);
  const CGISCatalogue* catalogue = GetGisCatalogue();
  if (catalogue == nullptr) {
    Warn(w, "the drawing has no GIS catalogue: the sheet's tables stay empty");
    return SheetError::kNone;
  }
  // One outline serves all the tables, so it is worked out once before the loop.
  AcArray<AcGePoint2d> border;
  if (!tzBorderPolygon(w.request.borderId, border)) {
    Warn(w, "the border gives no closed outline: the sheet's tables stay empty");
    return SheetError::kNone;
  }
  for (const CTemplateTable& table : tables) {
    const CGHGISLayer* layer = TableLayer(*catalogue, table.m_name);
    if (layer == nullptr) {
      CString text;
      text.Format("table \"%s\": no GIS layer of that name and no summary layer; not drawn",
                  static_cast<const char*>(table.m_name));
      Warn(w, text);
      continue;
    }
    const std::vector<Row> rows = TableRows(*layer, border);
    const std::vector<Column> columns = TableColumns(w, table, *layer);
    const bool hasTotals = !w.templ.param->m_statisticItems.IsEmpty();
    SheetTableLayout g;
    std::vector<CString> warnings;
    const bool drawn = LayOutSheetTable(table, static_cast<int>(columns.size()), static_cast<int>(rows.size()),
                                        hasTotals, g, warnings);
    // Layout warnings are passed on whether or not the table could be laid out.
    for (const CString& text : warnings) Warn(w, text);
    if (!drawn) continue;
    const RowFields fields(*layer, rows);
    // The totals are evaluated as an argument, so their warnings are recorded before the first
    // line is drawn. Without totals items no expression is evaluated.
    DrawTable(pen, g, columns, rows,
              hasTotals ? Totals(w, table, fields, columns.size()) : std::vector<CString>());
  }
  return SheetError::kNone;
}
