#include "platform/ed/wipeout_command.h"

#include <cmath>

#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/resbuf.h"
#include "platform/db/polyline.h"
#include "platform/db/wipeout.h"
#include "platform/ed/editor.h"

namespace {

int fail(const char* why) {
  tzEditor().commandLine().write(std::string("\n") + why);
  return RTERROR;
}

const double kPi = 3.14159265358979323846;

// The polyline's outline as a world XY polygon: straight segments as they are, arcs as
// chords of at most 5 degrees. The polyline lies in a plane parallel to XY; seen from
// below (normal down) its arcs turn the other way.
AcArray<AcGePoint2d> outlineOf(const AcDbPolyline* pl) {
  AcArray<AcGePoint2d> pts;
  const int n = static_cast<int>(pl->numVerts());
  const double turn = pl->normal().z < 0 ? -1.0 : 1.0;
  auto worldAt = [pl](int i) {
    AcGePoint3d p;
    pl->getPointAt(static_cast<unsigned int>(i), p);
    return AcGePoint2d(p.x, p.y);
  };
  for (int i = 0; i < n; ++i) {
    const AcGePoint2d a = worldAt(i), b = worldAt((i + 1) % n);
    double bulge = 0;
    pl->getBulgeAt(static_cast<unsigned int>(i), bulge);
    bulge *= turn;
    pts.append(a);
    if (std::fabs(bulge) < 1e-12) continue;
    const double sweep = 4.0 * std::atan(bulge);  // signed included angle
    // The small allowance keeps a half circle at 36 chords despite rounding.
    const int steps = static_cast<int>(std::ceil(std::fabs(sweep) / (5.0 * kPi / 180.0) - 1e-9));
    const double chord = a.distanceTo(b);
    if (chord < 1e-12) continue;
    const double radius = chord / (2.0 * std::sin(std::fabs(sweep) / 2.0));
    // The centre lies off the chord's midpoint, to the left for a positive bulge.
    const AcGeVector2d along((b.x - a.x) / chord, (b.y - a.y) / chord);
    const AcGeVector2d left(-along.y, along.x);
    // cos goes negative past a half circle, which puts the centre on the other side.
    const double offset = radius * std::cos(std::fabs(sweep) / 2.0) * (bulge > 0 ? 1 : -1);
    const AcGePoint2d centre((a.x + b.x) / 2 + left.x * offset, (a.y + b.y) / 2 + left.y * offset);
    const double start = std::atan2(a.y - centre.y, a.x - centre.x);
    for (int k = 1; k < steps; ++k) {
      const double t = start + sweep * k / steps;
      pts.append(AcGePoint2d(centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)));
    }
  }
  return pts;
}

}  // namespace

int tzWipeoutCommand(const TzCommandArgs& args) {
  // "_p" <entity> "_yes"|"_no": the polyline form, the only one that takes no picking.
  if (args.size() != 3 || !tzArgIsKeyword(args[0], {"P", "POLYLINE"}) || args[1].type != RTENAME)
    return fail("Wipeout: expected _p, a polyline and _yes or _no.");
  const bool erasePolyline = tzArgIsKeyword(args[2], {"YES", "Y"});
  if (!erasePolyline && !tzArgIsKeyword(args[2], {"NO", "N"})) return fail("Wipeout: expected _yes or _no.");
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  const AcDbObjectId plId = args[1].entity;
  if (db == nullptr || plId.isNull() || plId.database() != db || plId.isErased())
    return fail("Wipeout: the entity is not in the drawing.");
  // The polyline is opened for write from the start when it is to go, so that nothing is
  // made unless it can be erased.
  AcDbPolyline* pl = nullptr;
  if (acdbOpenObject(pl, plId, erasePolyline ? AcDb::kForWrite : AcDb::kForRead) != Acad::eOk)
    return fail("Wipeout: the entity is not a polyline that can be read.");
  if (!pl->isClosed() || pl->numVerts() < 2) {
    pl->close();
    return fail("Wipeout: the polyline must be closed.");
  }
  if (!pl->normal().isParallelTo(AcGeVector3d::kZAxis)) {
    pl->close();
    return fail("Wipeout: the polyline must lie parallel to the XY plane.");
  }
  const AcArray<AcGePoint2d> boundary = outlineOf(pl);
  AcGePoint3d first;
  pl->getPointAt(0u, first);
  AcDbWipeout* wipeout = new AcDbWipeout;
  wipeout->setDatabaseDefaults(db);
  if (boundary.length() < 3 || wipeout->setBoundary(boundary) != Acad::eOk ||
      wipeout->setElevation(first.z) != Acad::eOk) {
    delete wipeout;
    pl->close();
    return fail("Wipeout: the polyline encloses no area.");
  }
  AcDbBlockTableRecord* space = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite);
  if (es == Acad::eOk) {
    es = space->appendAcDbEntity(wipeout);
    space->close();
  }
  if (es != Acad::eOk) {
    delete wipeout;  // not resident
    pl->close();
    return fail("Wipeout: the current space refused the wipeout.");
  }
  wipeout->close();
  if (erasePolyline) pl->erase();
  pl->close();
  return RTNORM;
}
