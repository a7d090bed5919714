/*
 * Moves the GIS layer catalogue between a drawing and a JSON file. Import parses the JSON before
 * it loads the drawing, stores the catalogue, warns of names the drawing lacks and saves under the
 * output name. Export loads the drawing, turns its catalogue into text and sends that to a file or
 * to stdout. Both stop at the first error with a message and the failure code.
 */
#include "cli/catalogue_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "cli/cli_messages.h"
#include "cli/drawing_session.h"
#include "platform/db/database.h"
#include "platform/db/symbol_table_pointer.h"
#include "services/gis_catalogue_json.h"
#include "services/gis_core.h"

namespace {

bool readText(const std::string& path, std::string& text, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// Writes through a temporary file renamed into place, so a failure leaves no half file.
bool writeText(const std::string& path, const std::string& text, std::string& error) {
  // The temporary file sits beside its target because rename cannot cross file systems; the
  // process id keeps two runs at the same time apart.
  const std::string tmp = path + ".tmp" + std::to_string(::getpid());
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (f == nullptr) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // Closing flushes what is still buffered, so a full disk may show only here. It is done before
  // the test so that the file is closed after a short write too.
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed || std::rename(tmp.c_str(), path.c_str()) != 0) {
    // The error text is taken before remove, which may change errno.
    error = path + ": " + std::strerror(errno);
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

// Answers false as well when the table itself cannot be opened.
template <class Table>
bool hasRecord(AcDbDatabase* db, const CString& name) {
  AcDbSymbolTablePointer<Table> table(db, AcDb::kForRead);
  AcDbObjectId id;
  return table.openStatus() == Acad::eOk && table->getAt(name.GetString(), id) == Acad::eOk;
}

// What the catalogue names that the drawing lacks: the legend draws such entries without it.
void warnMissing(AcDbDatabase* db, const CGISCatalogue& cat) {
  // These are warnings only: the import goes on and saves. An empty style name asks for nothing
  // and is passed over, and the style text is looked up as a block only for point layers.
  for (const CGHGISLayer& l : cat.m_layers) {
    const std::string who = "layer " + std::to_string(l.m_layerId) + " " + tzQuote(l.m_layerName);
    const CCADLayerInfo& look = l.m_cadLayerInfo;
    if (!look.m_textStyle.IsEmpty() && !hasRecord<AcDbTextStyleTable>(db, look.m_textStyle))
      tzWarn(who + ": the text style " + tzQuote(look.m_textStyle) + " is not in the drawing");
    if (l.m_geometryType == kGisPointLayer && !look.m_styleText.IsEmpty() &&
        !hasRecord<AcDbBlockTable>(db, look.m_styleText))
      tzWarn(who + ": the symbol block " + tzQuote(look.m_styleText) + " is not in the drawing");
    if (l.m_hasLabelSymbol && !hasRecord<AcDbBlockTable>(db, l.m_labelSymbol.m_blockName))
      tzWarn(who + ": the label symbol block " + tzQuote(l.m_labelSymbol.m_blockName) + " is not in the drawing");
  }
}

}  // namespace

int tzRunCatalogueImport(const CatalogueImportOptions& options) {
  std::string text, error;
  if (!readText(options.from, text, error)) return tzFail(error);
  CGISCatalogue cat;
  if (!GisCatalogueFromJson(text, cat, error))  // "file:line:column: what" or "file: $.path: what"
    return tzFail(options.from + (error.rfind("$", 0) == 0 ? ": " : ":") + error);
  DrawingSession drawing;
  if (!drawing.load(options.drawing, error)) return tzFail(error);
  const Acad::ErrorStatus es = WriteGisCatalogue(drawing.db(), cat);
  if (es != Acad::eOk)
    return tzFail(options.drawing + ": the catalogue cannot be stored (" + acadErrorStatusText(es) + ")");
  warnMissing(drawing.db(), cat);
  if (!drawing.save(options.output, error)) return tzFail(error);
  tzInfo("stored a catalogue of " + std::to_string(cat.m_layers.size()) + " GIS layers; wrote " + options.output);
  return kExitOk;
}

int tzRunCatalogueExport(const CatalogueExportOptions& options) {
  DrawingSession drawing;
  std::string error;
  if (!drawing.load(options.drawing, error)) return tzFail(error);
  const CGISCatalogue* cat = GetGisCatalogue(drawing.db());
  if (cat == nullptr) return tzFail(options.drawing + ": the drawing has no GIS catalogue");
  const std::string json = GisCatalogueToJson(*cat);
  // The state of the drawing is checked before any output, so a bad read produces no JSON.
  const std::string dirt = drawing.dirt();
  if (!dirt.empty()) return tzFail(options.drawing + ": reading left the drawing in a bad state: " + dirt);
  if (options.output.empty()) {
    // Messages go to stderr, so stdout carries the JSON alone and can be piped.
    std::fwrite(json.data(), 1, json.size(), stdout);
    return kExitOk;
  }
  if (!writeText(options.output, json, error)) return tzFail(error);
  tzInfo("wrote " + options.output);
  return kExitOk;
}
