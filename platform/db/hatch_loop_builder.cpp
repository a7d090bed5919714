#include "platform/db/hatch_loop_builder.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include "platform/db/arc.h"
#include "platform/db/circle.h"
#include "platform/db/ellipse.h"
#include "platform/db/entity.h"
#include "platform/db/line.h"
#include "platform/db/polyline.h"
#include "platform/db/polyline2d.h"

namespace {

const double kPi = 3.14159265358979323846;
const double kTwoPi = 6.283185307179586476925;

// One entity's boundary in the hatch's plane: points and the bulges between them. A closed
// piece has one bulge per point (the last closes it), an open one a bulge fewer.
struct Piece {
  std::vector<AcGePoint2d> pts;
  std::vector<double> bulges;
  bool closed = false;
  bool isPolyline = false;
};

AcGePoint2d inPlane(const TzPlaneAxes& plane, const AcGePoint3d& p) {
  const AcGeVector3d v = p.asVector();
  return AcGePoint2d(v.dotProduct(plane.x), v.dotProduct(plane.y));
}

// +1 when the entity's plane faces the hatch's way, -1 when it faces the other way (its
// arcs then turn the other way in the hatch's plane), 0 when the planes are not parallel.
int facing(const TzPlaneAxes& plane, const AcGeVector3d& normal) {
  const double c = normal.normal().dotProduct(plane.z);
  if (c > 1.0 - 1e-9) return 1;
  if (c < -1.0 + 1e-9) return -1;
  return 0;
}

void reversePiece(Piece& p) {
  // Segment i runs from point i to i + 1; reversed, it runs the other way with the
  // opposite bulge.
  std::reverse(p.pts.begin(), p.pts.end());
  std::reverse(p.bulges.begin(), p.bulges.end());
  for (double& b : p.bulges) b = -b;
}

void addCircle(Piece& piece, const AcGePoint2d& c, double r) {
  piece.pts = {AcGePoint2d(c.x + r, c.y), AcGePoint2d(c.x - r, c.y)};
  piece.bulges = {1.0, 1.0};
  piece.closed = true;
}

bool readLine(const AcDbLine* line, const TzPlaneAxes& plane, Piece& piece) {
  const AcGePoint3d s = line->startPoint(), e = line->endPoint();
  const double size = std::max(1.0, (e - s).length());
  if (std::fabs((e - s).dotProduct(plane.z)) > 1e-9 * size) return false;  // it leaves the plane
  piece.pts = {inPlane(plane, s), inPlane(plane, e)};
  piece.bulges = {0.0};
  return true;
}

bool readArc(const AcDbArc* arc, const TzPlaneAxes& plane, Piece& piece) {
  const int f = facing(plane, arc->normal());
  if (f == 0) return false;
  const double sweep = arc->sweep();
  if (sweep >= kTwoPi - 1e-12) {
    addCircle(piece, inPlane(plane, arc->center()), arc->radius());
    return true;
  }
  piece.pts = {inPlane(plane, arc->startPoint()), inPlane(plane, arc->endPoint())};
  piece.bulges = {f * std::tan(sweep / 4.0)};
  return true;
}

bool readCircle(const AcDbCircle* circle, const TzPlaneAxes& plane, Piece& piece) {
  if (facing(plane, circle->normal()) == 0) return false;
  addCircle(piece, inPlane(plane, circle->center()), circle->radius());
  return true;
}

bool readEllipse(const AcDbEllipse* ellipse, const TzPlaneAxes& plane, Piece& piece) {
  if (facing(plane, ellipse->normal()) == 0) return false;
  const AcGePoint3d c = ellipse->center();
  const AcGeVector3d major = ellipse->majorAxis(), minor = ellipse->minorAxis();
  const double t0 = ellipse->startParam(), sweep = ellipse->sweep();
  const bool whole = ellipse->isClosed();
  // Arcs through three points of the ellipse: 32 a turn keep them within 1e-4 of its size.
  const int n = std::max(2, static_cast<int>(std::ceil(sweep / (kTwoPi / 32.0) - 1e-9)));
  auto at = [&](double t) { return inPlane(plane, c + major * std::cos(t) + minor * std::sin(t)); };
  const double step = sweep / n;
  for (int i = 0; i < n; ++i) {
    const double ta = t0 + step * i;
    piece.pts.push_back(at(ta));
    piece.bulges.push_back(tzBulgeThrough(at(ta), at(ta + step / 2.0), at(ta + step)));
  }
  if (whole) {
    piece.closed = true;
  } else {
    piece.pts.push_back(at(t0 + sweep));
  }
  return true;
}

bool readPolyline(const AcDbPolyline* pl, const TzPlaneAxes& plane, Piece& piece) {
  const int f = facing(plane, pl->normal());
  if (f == 0) return false;
  const unsigned int n = pl->numVerts();
  for (unsigned int i = 0; i < n; ++i) {
    AcGePoint3d p;
    double b = 0.0;
    if (pl->getPointAt(i, p) != Acad::eOk || pl->getBulgeAt(i, b) != Acad::eOk) return false;
    piece.pts.push_back(inPlane(plane, p));
    piece.bulges.push_back(f * b);
  }
  piece.closed = pl->isClosed();
  piece.isPolyline = true;
  if (!piece.closed && !piece.bulges.empty()) piece.bulges.pop_back();
  return true;
}

bool readPolyline2d(const AcDb2dPolyline* pl, const TzPlaneAxes& plane, Piece& piece) {
  const int f = facing(plane, pl->normal());
  if (f == 0) return false;
  const int n = pl->numVerts();
  for (int i = 0; i < n; ++i) {
    Tz2dVertex v;
    AcGePoint3d p;
    if (pl->getVertexAt(i, v) != Acad::eOk || pl->getPointAt(i, p) != Acad::eOk) return false;
    if (v.flags & Tz2dVertex::kSplineFrameControl) continue;  // not on the drawn outline
    piece.pts.push_back(inPlane(plane, p));
    piece.bulges.push_back(f * v.bulge);
  }
  piece.closed = pl->isClosed();
  piece.isPolyline = true;
  if (!piece.closed && !piece.bulges.empty()) piece.bulges.pop_back();
  return true;
}

bool readEntity(AcDbObjectId id, const TzPlaneAxes& plane, Piece& piece) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) return false;
  bool ok = false;
  if (const AcDbPolyline* pl = AcDbPolyline::cast(ent)) ok = readPolyline(pl, plane, piece);
  else if (const AcDb2dPolyline* pl2 = AcDb2dPolyline::cast(ent)) ok = readPolyline2d(pl2, plane, piece);
  else if (const AcDbCircle* circle = AcDbCircle::cast(ent)) ok = readCircle(circle, plane, piece);
  else if (const AcDbArc* arc = AcDbArc::cast(ent)) ok = readArc(arc, plane, piece);
  else if (const AcDbEllipse* ellipse = AcDbEllipse::cast(ent)) ok = readEllipse(ellipse, plane, piece);
  else if (const AcDbLine* line = AcDbLine::cast(ent)) ok = readLine(line, plane, piece);
  ent->close();
  return ok;
}

bool near(const AcGePoint2d& a, const AcGePoint2d& b, double tol) { return a.distanceTo(b) <= tol; }

}  // namespace

Acad::ErrorStatus tzBuildHatchLoop(const AcDbObjectIdArray& ids, const TzPlaneAxes& plane, TzHatchLoop& loop) {
  if (ids.isEmpty()) return Acad::eInvalidInput;
  std::vector<Piece> pieces(static_cast<std::size_t>(ids.length()));
  double lo = HUGE_VAL, hi = -HUGE_VAL;
  for (int i = 0; i < ids.length(); ++i) {
    Piece& p = pieces[static_cast<std::size_t>(i)];
    if (!readEntity(ids[i], plane, p) || p.pts.empty()) return Acad::eInvalidInput;
    for (const AcGePoint2d& q : p.pts) {
      lo = std::min(lo, std::min(q.x, q.y));
      hi = std::max(hi, std::max(q.x, q.y));
    }
  }
  const double size = hi - lo;
  // Ends closer than this meet.
  const double tol = 1e-8 * std::max(1.0, size);

  TzHatchLoop out;
  if (pieces.size() == 1) {
    Piece& p = pieces[0];
    if (!p.closed) {
      // A polyline is a loop as it stands, an open one closed by a straight segment;
      // other curves must come back to their start.
      if (p.pts.size() > 1 && near(p.pts.front(), p.pts.back(), tol)) {
        p.pts.pop_back();
      } else if (!p.isPolyline) {
        return Acad::eInvalidInput;
      }
      p.bulges.resize(p.pts.size(), 0.0);
    }
    out.vertices = p.pts;
    out.bulges = p.bulges;
  } else {
    // Curves end to end, each turned round when its end meets the chain.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      Piece& p = pieces[i];
      if (p.closed || p.pts.size() < 2) return Acad::eInvalidInput;
      if (i == 0) {
        const Piece& next = pieces[1];
        const bool endMeets =
            near(p.pts.back(), next.pts.front(), tol) || near(p.pts.back(), next.pts.back(), tol);
        const bool startMeets =
            near(p.pts.front(), next.pts.front(), tol) || near(p.pts.front(), next.pts.back(), tol);
        if (!endMeets && startMeets) reversePiece(p);
      } else {
        const AcGePoint2d& chainEnd = pieces[i - 1].pts.back();
        if (!near(chainEnd, p.pts.front(), tol)) {
          if (!near(chainEnd, p.pts.back(), tol)) return Acad::eInvalidInput;
          reversePiece(p);
        }
      }
    }
    if (!near(pieces.back().pts.back(), pieces.front().pts.front(), tol)) return Acad::eInvalidInput;
    for (const Piece& p : pieces)
      for (std::size_t k = 0; k + 1 < p.pts.size(); ++k) {
        out.vertices.push_back(p.pts[k]);
        out.bulges.push_back(p.bulges[k]);
      }
  }
  // Two points enclose nothing unless an arc joins them.
  bool curved = false;
  for (double b : out.bulges) curved = curved || b != 0.0;
  if (out.vertices.size() < 2 || (out.vertices.size() == 2 && !curved)) return Acad::eInvalidInput;
  out.type = loop.type;
  out.sources.assign(ids.begin(), ids.end());
  loop = std::move(out);
  return Acad::eOk;
}
