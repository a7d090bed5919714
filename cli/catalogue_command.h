#pragma once
// tzprint catalogue import | export: the drawing's GIS layer catalogue to and from its JSON
// form (UTF-8, see services/gis_catalogue_json.h).
#include <string>

struct CatalogueImportOptions {
  std::string drawing;
  std::string from;    // the JSON file
  std::string output;  // the drawing to write
};

struct CatalogueExportOptions {
  std::string drawing;
  std::string output;  // the JSON file; stdout when empty
};

int tzRunCatalogueImport(const CatalogueImportOptions& options);
int tzRunCatalogueExport(const CatalogueExportOptions& options);
