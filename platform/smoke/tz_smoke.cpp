// A small end-to-end run of the platform stand-in: builds a drawing with a border
// outline on its own layer and a record in the border's extension dictionary, checks
// the open/close accounting, and saves the drawing when a file name is given.
#include <cstdio>
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/host_services.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/polyline.h"
#include "platform/db/resbuf.h"
#include "platform/db/xrecord.h"

namespace {

// Adds a layer to the layer table and returns its id, or a default id when the table cannot be
// opened or refuses the record.
AcDbObjectId addLayer(AcDbDatabase& db, const char* name, int color) {
  AcDbLayerTable* table = nullptr;
  AcDbObjectId id;
  if (db.getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return id;
  auto* layer = new AcDbLayerTableRecord();
  layer->setName(name);
  AcCmColor c;
  c.setColorIndex(static_cast<Adesk::UInt16>(color));
  layer->setColor(c);
  // Once added, the record belongs to the database and is closed; if refused, it is still ours to
  // delete.
  if (table->add(id, layer) == Acad::eOk)
    layer->close();
  else
    delete layer;
  table->close();
  return id;
}

AcDbObjectId addBorder(AcDbDatabase& db, AcDbObjectId layer) {
  auto* pl = new AcDbPolyline();
  const double pts[4][2] = {{0, 0}, {420, 0}, {420, 297}, {0, 297}};
  for (int i = 0; i < 4; ++i) pl->addVertexAt(i, AcGePoint2d(pts[i][0], pts[i][1]));
  // Closing the polyline draws the fourth side from (0, 297) back to the origin without a repeated
  // vertex.
  pl->setClosed(true);
  pl->setConstantWidth(2.0);
  pl->setLayer(layer);
  AcDbBlockTableRecord* ms = nullptr;
  AcDbObjectId id;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    // The polyline has not joined the database yet, so nothing else would free it.
    delete pl;
    return id;
  }
  if (ms->appendAcDbEntity(id, pl) == Acad::eOk)
    pl->close();
  else
    delete pl;
  ms->close();
  return id;
}

bool addRecord(AcDbObjectId borderId) {
  AcDbObject* border = nullptr;
  if (acdbOpenAcDbObject(border, borderId, AcDb::kForWrite) != Acad::eOk) return false;
  // The status is not looked at; opening the dictionary below shows whether there is one.
  border->createExtensionDictionary();
  AcDbDictionary* dict = nullptr;
  bool ok = acdbOpenObject(dict, border->extensionDictionary(), AcDb::kForWrite) == Acad::eOk;
  if (ok) {
    auto* rec = new AcDbXrecord();
    AcDbObjectId recId;
    // Pairs of group code and value, ended by RTNONE: 1 takes text, 90 an integer and 40 a real.
    resbuf* chain = acutBuildList(1, "sheet 1", 90, 42, 40, 2.5, RTNONE);
    // The chain is tested first, so no record enters the dictionary without data to fill it.
    ok = chain != nullptr && dict->setAt("SmokeRecord", rec, recId) == Acad::eOk;
    if (ok) {
      rec->setFromRbChain(*chain);
      rec->close();
    } else {
      delete rec;
    }
    // The chain stays ours after the record is filled, so it is released on both paths, before
    // main prints the live count.
    acutRelRb(chain);
    dict->close();
  }
  border->close();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  AcDbDatabase db(true);
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  AcDbObjectId layer = addLayer(db, "BORDER", 1);
  AcDbObjectId border = addBorder(db, layer);
  bool recorded = !border.isNull() && addRecord(border);
  AcGePoint3d lo = db.extmin(), hi = db.extmax();
  std::printf("border %s, record %s, extents (%g, %g)-(%g, %g)\n", border.handle().toString().c_str(),
              recorded ? "written" : "MISSING", lo.x, lo.y, hi.x, hi.y);
  std::printf("open objects %zu, violations %zu, live result buffers %ld\n", db.openObjects().size(),
              db.violations().size(), acutLiveResbufCount());
  // Success needs the record written, no object left open and no violation. A failed save is
  // printed but does not change the exit code.
  int rc = (recorded && db.openObjects().empty() && db.violations().empty()) ? 0 : 1;
  if (argc > 1) {
    Acad::ErrorStatus es = db.saveAs(argv[1]);
    if (es == Acad::eOk)
      std::printf("saved %s\n", argv[1]);
    else
      std::printf("not saved (%s): %s\n", acadErrorStatusText(es), db.lastFileError().c_str());
  }
  // db is destroyed when main returns, so the host services must drop their pointer to it first.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  std::printf(rc == 0 ? "smoke: ok\n" : "smoke: FAILED\n");
  return rc;
}
