/*
 * Loads the drawing into a session and saves it under the output path, stopping at the first
 * failure.
 */
#include "cli/convert_command.h"

#include "cli/cli_messages.h"
#include "cli/drawing_session.h"

int tzRunConvert(const ConvertOptions& options) {
  DrawingSession drawing;
  std::string error;
  if (!drawing.load(options.input, error)) return tzFail(error);
  if (!drawing.save(options.output, error)) return tzFail(error);
  tzInfo("wrote " + options.output);
  return kExitOk;
}
