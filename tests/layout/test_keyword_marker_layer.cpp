// Hidden keyword texts of a composed sheet lie on a layer that is not plotted.
#include <gtest/gtest.h>
#include "layout/keyword_marker_layer.h"
#include "layout/sheet_composer.h"
#include "layout/sheet_template.h"
#include "platform/db/block_table_record.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/object_pointer.h"
#include "platform/db/symbol_table_pointer.h"
#include "platform/db/text.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/layout/sheet_decoration_fixture.h"

namespace {

class KeywordMarkerLayerTest : public SheetDecorationTest {};

// The two keywords placed here end differently: [TZBORDER] becomes the visible border name, while
// [DRAWER] is hidden and must move to the marker layer.
TEST_F(KeywordMarkerLayerTest, HiddenTextsMoveShownOnesStay) {
  Keyword("[TZBORDER]", 250, 5);
  Keyword("[DRAWER]", 200, 5);
  templ.reset(new SheetTemplate);
  ASSERT_EQ(tzReadSheetTemplate("T", *templ), SheetError::kNone);
  for (int round = 0; round < 2; ++round) {  // composing again makes no second layer
    SCOPED_TRACE(round);
    // A fresh result keeps the second round from reading the block id left by the first.
    result = SheetResult();
    ASSERT_EQ(tzComposeSheet(request, *templ, result), SheetError::kNone);
    AcDbObjectId marker;
    {
      AcDbLayerTablePointer layers(db, AcDb::kForRead);
      ASSERT_EQ(layers->getAt(kKeywordMarkerLayer, marker), Acad::eOk);
    }
    {
      AcDbObjectPointer<AcDbLayerTableRecord> layer(marker, AcDb::kForRead);
      ASSERT_EQ(layer.openStatus(), Acad::eOk);
      EXPECT_FALSE(layer->isPlottable());
    }
    int hidden = 0, shown = 0;
    for (const AcDbObjectId& id : tzt::liveEntities(result.layoutBlockId)) {
      AcDbObjectPointer<AcDbText> text(id, AcDb::kForRead);
      // Opening as AcDbText fails for viewports, lines and other kinds, which are skipped and not
      // counted as errors.
      if (text.openStatus() != Acad::eOk) continue;
      if (text->visibility() == AcDb::kInvisible) {
        ++hidden;
        EXPECT_EQ(text->layerId(), marker) << text->textString().str();
      } else {
        ++shown;
        EXPECT_NE(text->layerId(), marker) << text->textString().str();
      }
    }
    // The totals guard the loop above: with no text found its checks would pass without testing
    // anything. They must be the same in both rounds.
    EXPECT_EQ(hidden, 3);  // [MIN], [MAX], [DRAWER]
    EXPECT_EQ(shown, 1);   // the border's name
  }
}

}  // namespace
