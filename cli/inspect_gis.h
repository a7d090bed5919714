#pragma once
// The GIS part of tzprint inspect:
//   "gisCatalogue"             null when the drawing has none; else the catalogue's JSON form
//                              (services/gis_catalogue_json.h) whose layers each carry
//                              "features": how many model-space entities carry its attributes
//   "unreadableAttributes"     entities whose attributes do not read (no feature)
#include <cstdio>

#include <nlohmann/json_fwd.hpp>

class AcDbDatabase;

void tzAddGisReport(AcDbDatabase* db, nlohmann::ordered_json& report);
void tzPrintGisSummary(const nlohmann::ordered_json& report, std::FILE* out);
