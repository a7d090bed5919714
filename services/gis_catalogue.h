#pragma once
// The GIS layer catalogue: the planning GIS layers a drawing's features belong to, kept in
// the drawing itself.
//
// Where it lives: the named-object dictionary's entry "TZGIS_CATALOGUE", a dictionary
// holding the Xrecord "CATALOGUE" (90 format version 1, 91 the summary subject layer id,
// -1 for none) and the dictionary "LAYERS" with one Xrecord per GIS layer, keyed by the
// layer id in decimal. A layer's Xrecord holds, in this order:
//   90 id, 1 name, 70 kind (0 point, 1 line, 2 area), 8 a standard CAD layer (repeated),
//   300 caption, 301 style text, 91 colour index, 40 line width, 302 hatch pattern,
//   7 text style, 271 frame, 272 symbol, 273 selected, 274 fill mode,
//   then for a label symbol 2 block name, 10 position, 41 42 43 scale factors,
//   and for each field 303 name, 170 type, 171 decimals, 172 precision.
// A layer record that lacks its id, name, kind or CAD layers, or holds a field of a type
// attributes cannot carry, is passed over when the catalogue is read.
#include <vector>

#include "platform/db/error_status.h"
#include "platform/ge/adesk.h"
#include "services/gis_layer.h"

class AcDbDatabase;

constexpr const char* kGisCatalogueKey = "TZGIS_CATALOGUE";

class CGISCatalogue {
 public:
  Adesk::Int32 m_summaryLayerId = -1;  // the summary subject layer; -1 for none
  std::vector<CGHGISLayer> m_layers;   // in catalogue order

  const CGHGISLayer* FindLayer(Adesk::Int32 id) const;
  bool operator==(const CGISCatalogue& o) const {
    return m_summaryLayerId == o.m_summaryLayerId && m_layers == o.m_layers;
  }
};

// Reads the catalogue of db. eOk with the catalogue filled; eKeyNotFound when the drawing
// has none (cat emptied); another status when it cannot be opened.
Acad::ErrorStatus ReadGisCatalogue(AcDbDatabase* db, CGISCatalogue& cat);

// Stores the catalogue in db, replacing the one it had. The new catalogue is built beside
// the old one and takes its place only when complete: on a failure the drawing keeps its
// old catalogue and the status says why.
Acad::ErrorStatus WriteGisCatalogue(AcDbDatabase* db, const CGISCatalogue& cat);
