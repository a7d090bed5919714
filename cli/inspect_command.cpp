/*
 * Builds the report of one drawing as JSON and prints it either as it is or as a summary made from
 * the same data, so both forms rest on one reading.
 */
#include "cli/inspect_command.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli/cli_messages.h"
#include "cli/drawing_session.h"
#include "cli/inspect_report.h"

int tzRunInspect(const InspectOptions& options) {
  // Converted before the drawing is loaded, so a bad block name is reported as wrong usage without
  // reading the file.
  CString block;
  if (!options.block.empty() && !tzGbkFromUtf8(options.block, block))
    return tzUsage("--block: " + tzQuote(options.block) + " has no form in code page 936");
  DrawingSession drawing;
  std::string error;
  if (!drawing.load(options.drawing, error)) return tzFail(error);
  nlohmann::ordered_json report;
  if (!tzBuildInspectReport(drawing, options.block.empty() ? nullptr : &block, report, error))
    return tzFail(options.drawing + ": " + error);
  // Nothing is saved here, so the check that save would make is made directly.
  const std::string dirt = drawing.dirt();
  if (!dirt.empty()) return tzFail(options.drawing + ": reading left the drawing in a bad state: " + dirt);
  if (options.json)
    // Drawing text is valid UTF-8 by now; a file name from the command line may not be.
    std::printf("%s\n", report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
  else tzPrintInspectSummary(report, stdout);
  return kExitOk;
}
