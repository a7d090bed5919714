/*
 * Counts the features of each GIS layer and adds them to the inspect report, then prints that part
 * of the report. The catalogue and the entities are read independently and joined by layer id. The
 * printing half works from the JSON alone and needs the keys that the first half sets.
 */
#include "cli/inspect_gis.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/cli_messages.h"
#include "platform/db/entity.h"
#include "platform/db/object_pointer.h"
#include "services/acad_fun_manager.h"
#include "services/entity_property.h"
#include "services/gis_catalogue_json.h"
#include "services/gis_core.h"

using nlohmann::ordered_json;

void tzAddGisReport(AcDbDatabase* db, ordered_json& report) {
  const CGISCatalogue* cat = GetGisCatalogue(db);
  // Counts by the layer id found on the entity, whether or not the catalogue knows it. With ids 3,
  // 3 and 7 on entities and layers 3 and 5 in the catalogue, the report shows 2 for layer 3 and 0
  // for layer 5, and 7 does not appear.
  std::map<long, int> features;
  int unreadable = 0;
  AcDbObjectIdArray ids;
  g_acadFunManager.GetSelIdArayInLayersAndObjType("_X", AcDbObjectId::kNull, "", ids, "", 0);
  for (const AcDbObjectId& id : ids) {
    AcDbEntityPointer ent(id, AcDb::kForRead);
    // An entity that cannot be opened is passed over and enters neither count.
    if (ent.openStatus() != Acad::eOk) continue;
    CFigureInfo info;
    if (ReadEntityProperty(ent.object(), info, 0)) ++features[info.GetLayerId()];
    else if (HasGisAttributes(ent.object())) ++unreadable;
  }
  if (cat == nullptr) {
    report["gisCatalogue"] = nullptr;
  } else {
    // Goes through the catalogue's JSON text so that the report has the same form; ordered_json
    // keeps the keys in their order.
    ordered_json json = ordered_json::parse(GisCatalogueToJson(*cat));
    // The loop variable is a reference, so the count is added to the layer inside json. Looking up
    // an id without features creates a zero.
    for (ordered_json& layer : json["layers"]) layer["features"] = features[layer["id"].get<long>()];
    report["gisCatalogue"] = json;
  }
  report["unreadableAttributes"] = unreadable;
}

void tzPrintGisSummary(const ordered_json& report, std::FILE* out) {
  // On a const JSON value a missing key is not created but is a programming error, so
  // tzAddGisReport must have run on the report.
  const ordered_json& cat = report["gisCatalogue"];
  if (cat.is_null()) {
    std::fprintf(out, "GIS catalogue: none\n");
  } else {
    const std::string summary =
        cat["summary_layer"].is_null() ? "none" : std::to_string(cat["summary_layer"].get<long>());
    std::fprintf(out, "GIS catalogue (%zu layers, summary layer %s):\n", cat["layers"].size(), summary.c_str());
    for (const ordered_json& l : cat["layers"]) {
      std::string cad, fields;
      // Names from the catalogue, control characters escaped as in the rest of the summary.
      for (const ordered_json& c : l["cad_layers"])
        cad += (cad.empty() ? "" : ", ") + tzEscapeControls(c.get<std::string>());
      for (const ordered_json& f : l["fields"])
        fields += (fields.empty() ? "" : ", ") + tzEscapeControls(f["name"].get<std::string>());
      std::fprintf(out, "  %-6ld %-5s %s  on %s: %d features%s%s\n", l["id"].get<long>(),
                   l["kind"].get<std::string>().c_str(), tzEscapeControls(l["name"].get<std::string>()).c_str(),
                   cad.c_str(), l["features"].get<int>(), fields.empty() ? "" : "; fields ", fields.c_str());
    }
  }
  if (report["unreadableAttributes"].get<int>() > 0)
    std::fprintf(out, "  %d entities carry attributes that do not read\n",
                 report["unreadableAttributes"].get<int>());
}
