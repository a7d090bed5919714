// The command's own parts, run in-process: the words for what composing a sheet answers,
// and writing the result (its failure paths through the platform's fault plan).
#include <gtest/gtest.h>

#include "cli/cli_messages.h"
#include "cli/drawing_session.h"
#include "cli/sheet_messages.h"
#include "layout/sheet_composer.h"
#include "platform/db/database.h"
#include "platform/db/fault_plan.h"
#include "platform/db/object.h"
#include "tests/cli/cli_runner.h"

// Needs no drawing: the texts are built from the request alone. Each message names the thing at
// fault, so kNoScaleFits speaks of the border while the others speak of the layout or the template
// going into it.
TEST(SheetMessagesTest, EachErrorAndWarningNamesWhatItIsAbout) {
  SheetRequest req;
  req.layoutName = "S";
  req.borderName = "B1";
  const struct {
    SheetError error;
    const char* text;
  } errors[] = {
      {SheetError::kModelLayout, "layout 'S' is the model layout; a sheet needs a paper layout"},
      {SheetError::kLayoutBlockUnopened, "layout 'S': its block cannot be opened"},
      {SheetError::kLayoutNotCreated, "layout 'S' cannot be created (is the name valid?)"},
      {SheetError::kNoScaleFits,
       "border 'B1': its scale cannot be computed (no scale from 1:1 to 1:10000000 fits it into the template's "
       "map window)"},
      {SheetError::kTemplateNotCopied, "the template cannot be copied into layout 'S'"},
      {SheetError::kRecordNotStored, "the print record of layout 'S' cannot be stored"},
  };
  for (const auto& e : errors) EXPECT_EQ(tzSheetErrorText(e.error, req), e.text);
  const struct {
    SheetWarning::Kind kind;
    const char* text;
  } warnings[] = {
      {SheetWarning::kNoFrontLayer, "--freeze-front: no layer named '道路'; skipped"},
      {SheetWarning::kNoBackLayer, "--freeze-back: no layer named '道路'; skipped"},
      {SheetWarning::kNoPositionLayer, "--freeze-position: no layer named '道路'; skipped"},
      {SheetWarning::kNoKeptLayer, "--keep-layer: no layer named '道路'; nothing is kept"},
  };
  for (const auto& w : warnings) {
    // The literals here have no u8 prefix, so the layer name goes in in the program's narrow
    // encoding and the warning comes out as UTF-8. The expected text has to be converted before
    // the two can be compared.
    const std::string utf8 = tzSheetWarningText(SheetWarning{w.kind, "道路"});
    EXPECT_EQ(utf8, tzUtf8(w.text));
  }
}

// One session is refused twice, for different reasons, and then saves. This shows that a failed
// save leaves the session usable.
TEST(DrawingSessionTest, ADirtyOrRefusedWriteLeavesNoFile) {
  tzt::TempDir dir;
  DrawingSession drawing;
  std::string error;
  ASSERT_TRUE(drawing.load(examplePath(), error)) << error;
  AcDbObject* open = nullptr;
  // Left open on purpose, so that save() has something to complain about.
  ASSERT_EQ(acdbOpenAcDbObject(open, drawing.db()->layerTableId(), AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(drawing.save(dir.file("out.dxf"), error));
  // The message gives the number of open objects and the handle, which is what is needed to find
  // the missing close().
  EXPECT_NE(error.find("1 object(s) left open: " + drawing.db()->layerTableId().handle().toString()),
            std::string::npos)
      << error;
  // Has to be closed before the next step; otherwise the second save would be refused for the open
  // table and not for the write fault.
  open->close();
  EXPECT_FALSE(fileExists(dir.file("out.dxf")));

  drawing.db()->faultPlan().arm(AcDbFaultPlan::kFileWrite, "");
  // Nothing is open any more, so this refusal comes from the write itself and its message names
  // the output file.
  EXPECT_FALSE(drawing.save(dir.file("out.dxf"), error));
  EXPECT_NE(error.find("out.dxf"), std::string::npos) << error;
  EXPECT_FALSE(fileExists(dir.file("out.dxf")));
  drawing.db()->faultPlan().clear();
  // With both causes gone the same path can be written, so neither refusal left anything that
  // blocks it.
  EXPECT_TRUE(drawing.save(dir.file("out.dxf"), error)) << error;
  EXPECT_EQ(drawing.dirt(), "");
}
