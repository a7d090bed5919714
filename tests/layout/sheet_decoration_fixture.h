#pragma once
// Sheets composed with their decorations (tables, scale rulers): a print border "B1" from
// (0, 0) to (500, 300) and a template block "T" with a map window, to which a test adds
// its own keyword texts before composing.
#include <memory>
#include <string>
#include <vector>

#include "layout/sheet_composer.h"
#include "layout/sheet_template.h"
#include "tests/fixtures/db_fixture.h"

// One entity of a layer in a block, as a test looks at it.
struct LayerEntity {
  std::string kind;       // DXF name
  std::string text;       // a text's string
  double x = 0, y = 0;    // a text's alignment point, a polyline's first vertex
  double x1 = 0, y1 = 0;  // a polyline's second vertex (a box's lower-right corner)
  bool closed = false;
};

class SheetDecorationTest : public DbTest {
 protected:
  void SetUp() override;
  void Keyword(const char* text, double x, double y);
  // Reads the template and composes the sheet at 1:scale; kNone expected.
  void Compose(const char* scale);
  // What the layout block holds on that layer, in block order (erased entities left out).
  std::vector<LayerEntity> OnLayer(const char* layer) const;
  std::vector<std::string> Warnings() const;  // the sheet's warnings' subjects

  AcDbObjectId border, templateBlock;
  std::unique_ptr<SheetTemplate> templ;
  SheetRequest request;
  SheetResult result;
};
