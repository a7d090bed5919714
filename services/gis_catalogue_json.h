#pragma once
// The catalogue's JSON form (UTF-8), as the README describes it:
//   {"summary_layer": 201,
//    "layers": [{"id": 201, "name": "...", "kind": "area", "cad_layers": ["..."],
//                "caption": "...", "style": "", "colour": 30, "width": 0, "hatch": "ANSI31",
//                "text_style": "Standard", "label_symbol": null,
//                "fields": [{"name": "AREA", "type": 3, "decimals": 2, "precision": 2}],
//                "legend": {"frame": 1, "symbol": 0, "selected": 1, "fill": 2}}]}
// Keys not listed are ignored, so later versions may add some.
#include <string>

#include "services/gis_catalogue.h"

// Reads the JSON form. True with cat filled; false with cat untouched and error saying what
// is wrong: "line:column: what" for text that is no JSON, "$.layers[2].kind: what" (the
// JSON path of the bad value) for a value the catalogue cannot take.
bool GisCatalogueFromJson(const std::string& utf8, CGISCatalogue& cat, std::string& error);

// The JSON form of the catalogue (UTF-8, indented, ending with a line feed).
std::string GisCatalogueToJson(const CGISCatalogue& cat);
