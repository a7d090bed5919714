/*
 * Marks existing CAD entities as features of GIS layers. The command picks the layers from the
 * drawing's catalogue, tagLayer goes through the entities on each layer's CAD layers, and one
 * Tally adds up the results over all of them. The drawing is saved only after every chosen layer
 * has gone through, so a failure writes no output.
 */
#include "cli/features_command.h"

#include "cli/cli_messages.h"
#include "cli/drawing_session.h"
#include "platform/db/entity.h"
#include "platform/db/object_pointer.h"
#include "platform/db/polyline.h"
#include "services/acad_fun_manager.h"
#include "services/entity_property.h"
#include "services/gis_core.h"

namespace {

struct Tally {
  int tagged = 0;
  int kept = 0;        // already features
  int unreadable = 0;  // attributes that do not read: left alone, not overwritten
};

// A point layer takes block references. Otherwise the entity must be a lightweight polyline: a
// line layer accepts open and closed ones, and any other kind is treated as an area and needs a
// closed one.
bool ofKind(const AcDbEntity* ent, int kind) {
  if (kind == kGisPointLayer) return std::string(ent->isA()->dxfName()) == "INSERT";
  const AcDbPolyline* pl = AcDbPolyline::cast(ent);
  return pl != nullptr && (kind == kGisLineLayer || pl->isClosed());
}

bool tagLayer(const CGHGISLayer& layer, Tally& t, std::string& error) {
  AcDbObjectIdArray ids;
  const char* types = layer.GetGeometryType() == kGisPointLayer ? "INSERT" : "LWPOLYLINE";
  g_acadFunManager.GetSelIdArayInLayersAndObjType("_X", AcDbObjectId::kNull, layer.GetStandLayers(0), ids, types,
                                                  0);
  // One blank record that names just the layer is written to each new feature.
  CFigureInfo blank;
  blank.SetLayer(&layer);
  for (const AcDbObjectId& id : ids) {
    bool ok = true;
    {
      // The inner scope closes the entity before the result is checked and the next one is opened.
      AcDbEntityPointer ent(id, AcDb::kForWrite);
      if (ent.openStatus() != Acad::eOk) {
        error = "entity " + tzHandleText(id) + " cannot be opened";
        return false;
      }
      CFigureInfo had;
      if (ofKind(ent.object(), layer.GetGeometryType())) {
        // The order protects existing data: readable attributes are kept, unreadable ones are
        // counted, and only an entity with neither is written. If two GIS layers share a CAD layer
        // and kind, the one handled first therefore gets the entity. ok turns false only when a
        // write was tried and failed.
        if (ReadEntityProperty(ent.object(), had, 0)) ++t.kept;
        else if (HasGisAttributes(ent.object())) ++t.unreadable;
        else if ((ok = WriteEntityProperty(ent.object(), blank, 1) != 0)) ++t.tagged;
      }
    }
    if (!ok) {
      error = "entity " + tzHandleText(id) + " cannot take attributes";
      return false;
    }
  }
  return true;
}

}  // namespace

int tzRunFeaturesTag(const FeaturesTagOptions& options) {
  DrawingSession drawing;
  std::string error;
  if (!drawing.load(options.drawing, error)) return tzFail(error);
  const CGISCatalogue* cat = GetGisCatalogue(drawing.db());
  if (cat == nullptr)
    return tzFail(options.drawing + ": the drawing has no GIS catalogue (see tzprint catalogue import)");
  // The pointers lead into the catalogue of the open drawing, so they are good only while the
  // session lives and the catalogue stays unchanged.
  std::vector<const CGHGISLayer*> chosen;
  for (long id : options.layers) {
    const CGHGISLayer* l = getLayer(id, 0, drawing.db(), 0);
    if (l == nullptr) return tzFail("--layer " + std::to_string(id) + ": no such layer in the catalogue");
    chosen.push_back(l);
  }
  if (chosen.empty())
    for (const CGHGISLayer& l : cat->m_layers) chosen.push_back(&l);
  Tally t;
  for (const CGHGISLayer* l : chosen) {
    // The tally runs on across layers, so the layer's own number is a difference: 12 before and 20
    // after means 8 features tagged.
    const int before = t.tagged;
    if (!tagLayer(*l, t, error)) return tzFail(options.drawing + ": " + error);
    tzInfo("layer " + std::to_string(l->GetLayerId()) + " " + tzQuote(l->GetLayerName()) + ": " +
           std::to_string(t.tagged - before) + " features tagged");
  }
  if (t.unreadable > 0)
    tzWarn(std::to_string(t.unreadable) +
           " entities carry attributes that do not read; they are left as they are");
  if (!drawing.save(options.output, error)) return tzFail(error);
  tzInfo("tagged " + std::to_string(t.tagged) + " features, " + std::to_string(t.kept) +
         " already had attributes; wrote " + options.output);
  return kExitOk;
}
