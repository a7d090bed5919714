// The HATCH kind: one table of its groups, read into a record of the hatch's values and
// given to the hatch at once (it takes its pattern only whole, and its loops only as
// vertices). A loop comes as a polyline (vertices with bulges) or as edges (lines, arcs,
// elliptic arcs, splines); the hatch keeps every loop as a polyline, so edges become
// vertices and bulges when the record is given, and loops are written as polylines.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "platform/db/hatch.h"
#include "platform/db/hatch_pattern_catalogue.h"
#include "platform/dxf/dxf_context.h"
#include "platform/dxf/dxf_record.h"
#include "platform/dxf/dxf_tag_reader.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
double rad(double deg) { return deg * kPi / 180.0; }

using H = AcDbHatch;

// The coordinates of vertices, edges and seed points are fields of their own: an x
// without its y is then a hatch kept as the file had it (a point field would refuse the
// whole file).
struct HatchVertex {
  double x = 0, y = 0;
  double bulge = 0;
  // Whether a bulge group goes with the vertex: one is read whenever it follows, and
  // written when the loop has bulges.
  bool bulgeGroup = true;
};

struct SplineKnot {
  double value = 0;
};

struct SplineControl {
  double x = 0, y = 0;
  double weight = 1;
};

struct SplineFit {
  double x = 0, y = 0;
};

struct HatchEdge {
  long long type = 0;                   // 1 line, 2 arc, 3 elliptic arc, 4 spline
  double x = 0, y = 0;                  // a line's start, an arc's centre
  double endX = 0, endY = 0;            // a line's end, an elliptic arc's major axis
  double radius = 0;                    // an arc's radius, an elliptic arc's ratio of its axes
  double startAngle = 0, endAngle = 0;  // degrees, as the file gives them
  bool ccw = true;
  long long degree = 0, knotCount = 0, controlCount = 0;
  bool rational = false, periodic = false;
  std::vector<SplineKnot> knots;
  std::vector<SplineControl> controls;
  std::vector<SplineFit> fit;
  // Reals read are finite: NaN marks a tangent the file does not give.
  double startTangentX = std::nan(""), startTangentY = 0, endTangentX = std::nan(""), endTangentY = 0;
};

struct SourceRef {
  AcDbObjectId id;
};

struct HatchLoopValues {
  long long type = 0;
  bool bulged = false;
  std::vector<HatchVertex> vertices;  // the polyline form
  std::vector<HatchEdge> edges;       // the edge form
  std::vector<SourceRef> sources;
};

struct PatternDash {
  double length = 0;
};

struct PatternLine {
  double angle = 0, baseX = 0, baseY = 0, offsetX = 0, offsetY = 0;
  std::vector<PatternDash> dashes;
};

struct SeedPoint {
  double x = 0, y = 0;
};

struct HatchValues {
  AcGePoint3d elevation;  // only its z is the hatch's; x and y are written 0
  AcGePoint3d normal{0, 0, 1};
  std::string name = "SOLID";
  bool solid = false, associative = false;
  std::vector<HatchLoopValues> loops;
  long long style = 0, patternType = 1;
  double angle = 0, scale = 1;  // scale: a user-defined pattern's spacing
  bool isDouble = false;
  std::vector<PatternLine> lines;
  std::vector<SeedPoint> seeds;
};

// ---- from edges to vertices

// The turn from a0 to a1 (radians): in (0, 2pi] counter-clockwise, [-2pi, 0) clockwise.
// By fmod, not by adding turns, which never ends once a turn no longer changes a huge
// angle.
double sweepOf(double a0, double a1, bool ccw) {
  double sweep = std::fmod(a1 - a0, 2 * kPi);
  if (ccw && sweep <= 0) sweep += 2 * kPi;
  if (!ccw && sweep >= 0) sweep -= 2 * kPi;
  return sweep;
}

// The angles of an arc edge (degrees in the file), each brought within a turn before it
// becomes radians, so that a huge one neither overflows nor loses the arc's points.
bool edgeAngles(const HatchEdge& e, double& a0, double& a1, DxfReadContext& ctx, long line) {
  if (!std::isfinite(e.startAngle) || !std::isfinite(e.endAngle)) {
    ctx.reject(line, "a hatch edge whose angles are not finite");
    return false;
  }
  a0 = rad(std::fmod(e.startAngle, 360.0));
  a1 = rad(std::fmod(e.endAngle, 360.0));
  return true;
}

// Appends to a loop the points of an arc from a0 to a1 (radians), as one bulged segment.
void addArcEdge(std::vector<AcGePoint2d>& pts, std::vector<double>& bulges, double cx, double cy, double r,
                double a0, double a1, bool ccw) {
  if (!ccw) {
    // Clockwise arcs are given by angles of the mirrored arc.
    a0 = -a0;
    a1 = -a1;
  }
  const double sweep = sweepOf(a0, a1, ccw);
  // A whole circle is two half arcs.
  const int pieces = std::fabs(sweep) > kPi + 1e-9 ? 2 : 1;
  for (int k = 0; k < pieces; ++k) {
    const double s = a0 + sweep * k / pieces;
    pts.push_back(AcGePoint2d(cx + r * std::cos(s), cy + r * std::sin(s)));
    bulges.push_back(std::tan(sweep / pieces / 4));
  }
}

// An elliptic arc: followed by short straight pieces.
void addEllipticEdge(std::vector<AcGePoint2d>& pts, std::vector<double>& bulges, const HatchEdge& e, double a0,
                     double a1) {
  const double cx = e.x, cy = e.y, mx = e.endX, my = e.endY, ratio = e.radius;
  if (!e.ccw) std::swap(a0, a1);
  a1 = a0 + sweepOf(a0, a1, true);
  const int steps = 64;
  std::vector<AcGePoint2d> arc;
  for (int k = 0; k < steps; ++k) {
    const double t = a0 + (a1 - a0) * k / steps;
    arc.push_back(AcGePoint2d(cx + mx * std::cos(t) - my * ratio * std::sin(t),
                              cy + my * std::cos(t) + mx * ratio * std::sin(t)));
  }
  if (!e.ccw) std::reverse(arc.begin(), arc.end());
  for (const AcGePoint2d& p : arc) {
    pts.push_back(p);
    bulges.push_back(0);
  }
}

// A count the file gives for a run that follows it without a count of its own.
bool countMatches(long long count, std::size_t read, const char* what, DxfReadContext& ctx, long line) {
  if (count < 0 || count > 10000000) {
    ctx.reject(line, std::string("a bad count of ") + what + ": " + std::to_string(count));
    return false;
  }
  if (static_cast<std::size_t>(count) == read) return true;
  ctx.reject(line, "a hatch spline edge of " + std::to_string(read) + " " + what + " where its count says " +
                       std::to_string(count));
  return false;
}

// The vertices and bulges of an edge, after those of the edges before it.
bool addEdge(std::vector<AcGePoint2d>& pts, std::vector<double>& bulges, const HatchEdge& e, DxfReadContext& ctx,
             long line) {
  double a0 = 0, a1 = 0;
  switch (e.type) {
    case 1:
      pts.push_back(AcGePoint2d(e.x, e.y));
      bulges.push_back(0);
      return true;
    case 2:
      if (!edgeAngles(e, a0, a1, ctx, line)) return false;
      addArcEdge(pts, bulges, e.x, e.y, e.radius, a0, a1, e.ccw);
      return true;
    case 3:
      if (!edgeAngles(e, a0, a1, ctx, line)) return false;
      addEllipticEdge(pts, bulges, e, a0, a1);
      return true;
    case 4:
      // A spline: its control points stand for it.
      if (!countMatches(e.knotCount, e.knots.size(), "knots", ctx, line) ||
          !countMatches(e.controlCount, e.controls.size(), "control points", ctx, line))
        return false;
      for (const SplineControl& p : e.controls) {
        pts.push_back(AcGePoint2d(p.x, p.y));
        bulges.push_back(0);
      }
      return true;
    default: ctx.reject(line, "an unknown hatch edge type " + std::to_string(e.type)); return false;
  }
}

bool appendLoop(H* h, const HatchLoopValues& loop, DxfReadContext& ctx, long line) {
  std::vector<AcGePoint2d> pts;
  std::vector<double> bulges;
  if (loop.type & 2) {
    for (const HatchVertex& v : loop.vertices) {
      pts.push_back(AcGePoint2d(v.x, v.y));
      bulges.push_back(loop.bulged ? v.bulge : 0);
    }
  } else {
    for (const HatchEdge& e : loop.edges)
      if (!addEdge(pts, bulges, e, ctx, line)) return false;
  }
  // Drop a last vertex that repeats the first (edge loops often close that way).
  if (pts.size() > 2 && pts.front().x == pts.back().x && pts.front().y == pts.back().y && bulges.back() == 0) {
    pts.pop_back();
    bulges.pop_back();
  }
  AcGePoint2dArray va;
  AcGeDoubleArray ba;
  for (std::size_t k = 0; k < pts.size(); ++k) {
    va.append(pts[k]);
    ba.append(bulges[k]);
  }
  if (h->appendLoop(static_cast<Adesk::Int32>(loop.type & ~2), va, ba) == Acad::eOk) return true;
  ctx.reject(line, "a hatch loop with too few vertices");
  return false;
}

// ---- the record and the hatch

bool applyHatch(AcDbObject* obj, HatchValues& v, DxfReadContext& ctx, long line) {
  H* h = static_cast<H*>(obj);
  for (const HatchLoopValues& loop : v.loops)
    if (!appendLoop(h, loop, ctx, line)) return false;
  const AcGeVector3d normal(v.normal.x, v.normal.y, v.normal.z);
  if (normal.length() > 0) h->setNormal(normal);
  h->setElevation(v.elevation.z);
  h->setHatchStyle(static_cast<H::HatchStyle>(v.style >= 0 && v.style <= 2 ? v.style : 0));
  const H::HatchPatternType type =
      static_cast<H::HatchPatternType>(v.patternType >= 0 && v.patternType <= 2 ? v.patternType : 1);
  // The user-defined pattern's 41 is its spacing; the others' their scale.
  double scale = v.scale;
  const double space = type == H::kUserDefined ? scale : 1;
  if (type == H::kUserDefined) scale = 1;
  if (!(scale > 0)) scale = 1;
  std::vector<TzHatchPatternLine> lines;
  for (const PatternLine& p : v.lines) {
    TzHatchPatternLine l;
    l.angle = p.angle;
    l.baseX = p.baseX;
    l.baseY = p.baseY;
    l.offsetX = p.offsetX;
    l.offsetY = p.offsetY;
    for (const PatternDash& d : p.dashes) l.dashes.push_back(d.length);
    lines.push_back(std::move(l));
  }
  if (h->setPatternData(type, v.name.c_str(), v.angle, scale, space > 0 ? space : 1, v.isDouble, v.solid, lines) !=
      Acad::eOk) {
    ctx.reject(line, "a hatch pattern that cannot be kept: " + dxfQuoteForMessage(v.name));
    return false;
  }
  h->setAssociative(v.associative);
  for (std::size_t k = 0; k < v.loops.size(); ++k) {
    if (v.loops[k].sources.empty()) continue;
    AcDbObjectIdArray ids;
    for (const SourceRef& s : v.loops[k].sources) ids.append(s.id);
    h->setAssocObjIdsAt(static_cast<int>(k), ids);  // ids that name no entity are not kept
  }
  for (const SeedPoint& s : v.seeds) h->appendSeedPoint(AcGePoint2d(s.x, s.y));
  return true;
}

void loadHatch(const AcDbObject* obj, HatchValues& v, DxfWriteContext& ctx) {
  const H* h = static_cast<const H*>(obj);
  const AcGeVector3d n = h->normal();
  v.elevation = AcGePoint3d(0, 0, h->elevation());
  v.normal = AcGePoint3d(n.x, n.y, n.z);
  v.name = h->patternName();
  v.solid = h->isSolidFill();
  v.associative = h->associative();
  for (int k = 0; k < h->numLoops(); ++k) {
    Adesk::Int32 type = 0;
    AcGePoint2dArray pts;
    AcGeDoubleArray b;
    h->getLoopAt(k, type, pts, b);
    HatchLoopValues loop;
    loop.type = type | 2;
    for (int i = 0; i < b.length(); ++i) loop.bulged = loop.bulged || b[i] != 0;
    for (int i = 0; i < pts.length(); ++i)
      loop.vertices.push_back(HatchVertex{pts[i].x, pts[i].y, i < b.length() ? b[i] : 0, loop.bulged});
    AcDbObjectIdArray ids;
    h->getAssocObjIdsAt(k, ids);
    for (int i = 0; i < ids.length(); ++i)
      if (ctx.handleOf(ids[i]) != 0) loop.sources.push_back(SourceRef{ids[i]});
    v.loops.push_back(std::move(loop));
  }
  v.style = h->hatchStyle();
  v.patternType = h->patternType();
  v.angle = h->patternAngle();
  v.scale = h->patternType() == H::kUserDefined ? h->patternSpace() : h->patternScale();
  v.isDouble = h->patternDouble();
  for (int k = 0; k < h->numPatternDefinitions(); ++k) {
    PatternLine p;
    AcGeDoubleArray dashes;
    h->getPatternDefinitionAt(k, p.angle, p.baseX, p.baseY, p.offsetX, p.offsetY, dashes);
    for (int d = 0; d < dashes.length(); ++d) p.dashes.push_back(PatternDash{dashes[d]});
    v.lines.push_back(std::move(p));
  }
  for (int k = 0; k < h->numSeedPoints(); ++k) {
    AcGePoint2d p;
    h->getSeedPointAt(k, p);
    v.seeds.push_back(SeedPoint{p.x, p.y});
  }
}

// ---- the table

template <long long... Types>
bool edgeOf(const void* e) {
  const long long t = static_cast<const HatchEdge*>(e)->type;
  return ((t == Types) || ...);
}
bool startTangentGiven(const void* e) {
  return edgeOf<4>(e) && !std::isnan(static_cast<const HatchEdge*>(e)->startTangentX);
}
bool endTangentGiven(const void* e) {
  return edgeOf<4>(e) && !std::isnan(static_cast<const HatchEdge*>(e)->endTangentX);
}
bool polylineLoop(const void* l) { return (static_cast<const HatchLoopValues*>(l)->type & 2) != 0; }
bool edgeLoop(const void* l) { return !polylineLoop(l); }
bool bulgeGroup(const void* v) { return static_cast<const HatchVertex*>(v)->bulgeGroup; }
bool patterned(const void* v) { return !static_cast<const HatchValues*>(v)->solid; }
bool withLines(const void* v) { return patterned(v) || !static_cast<const HatchValues*>(v)->lines.empty(); }

std::vector<DxfRecordField> edgeFields() {
  using E = HatchEdge;
  return {
      dxfAt<&E::type>(72, DxfType::kInt16),
      withPresence(dxfAt<&E::x>(10, DxfType::kReal), edgeOf<1, 2, 3>),
      withPresence(dxfAt<&E::y>(20, DxfType::kReal), edgeOf<1, 2, 3>),
      withPresence(dxfAt<&E::endX>(11, DxfType::kReal), edgeOf<1, 3>),
      withPresence(dxfAt<&E::endY>(21, DxfType::kReal), edgeOf<1, 3>),
      withPresence(dxfAt<&E::radius>(40, DxfType::kReal), edgeOf<2, 3>),
      withPresence(dxfAt<&E::startAngle>(50, DxfType::kReal), edgeOf<2, 3>),
      withPresence(dxfAt<&E::endAngle>(51, DxfType::kReal), edgeOf<2, 3>),
      withPresence(dxfAt<&E::ccw>(73, DxfType::kInt16), edgeOf<2, 3>),
      withPresence(dxfAt<&E::degree>(94, DxfType::kInt32), edgeOf<4>),
      withPresence(dxfAt<&E::rational>(73, DxfType::kInt16), edgeOf<4>),
      withPresence(dxfAt<&E::periodic>(74, DxfType::kInt16), edgeOf<4>),
      withPresence(dxfAt<&E::knotCount>(95, DxfType::kInt32), edgeOf<4>),
      withPresence(dxfAt<&E::controlCount>(96, DxfType::kInt32), edgeOf<4>),
      withPresence(dxfRunAt<&E::knots>(40, "knots", {dxfAt<&SplineKnot::value>(40, DxfType::kReal)}, kDxfNoCount),
                   edgeOf<4>),
      withPresence(dxfRunAt<&E::controls>(
                       10, "control points",
                       {dxfAt<&SplineControl::x>(10, DxfType::kReal), dxfAt<&SplineControl::y>(20, DxfType::kReal),
                        dxfAt<&SplineControl::weight>(42, DxfType::kReal, kDxfOptional)},
                       kDxfNoCount),
                   edgeOf<4>),
      withPresence(
          dxfRunAt<&E::fit>(97, "fit points",
                            {dxfAt<&SplineFit::x>(11, DxfType::kReal), dxfAt<&SplineFit::y>(21, DxfType::kReal)},
                            kDxfOptional),
          edgeOf<4>),
      withPresence(dxfAt<&E::startTangentX>(12, DxfType::kReal, kDxfOptional), edgeOf<4>),
      withPresence(dxfAt<&E::startTangentY>(22, DxfType::kReal), startTangentGiven),
      withPresence(dxfAt<&E::endTangentX>(13, DxfType::kReal, kDxfOptional), edgeOf<4>),
      withPresence(dxfAt<&E::endTangentY>(23, DxfType::kReal), endTangentGiven),
  };
}

std::vector<DxfRecordField> loopFields() {
  using L = HatchLoopValues;
  using V = HatchVertex;
  return {
      dxfAt<&L::type>(92, DxfType::kInt32),
      withPresence(dxfAt<&L::bulged>(72, DxfType::kInt16), polylineLoop),
      withPresence(dxfAnew<void>(73, DxfType::kInt16, 1), polylineLoop),  // closed
      withPresence(
          dxfRunAt<&L::vertices>(93, "vertices",
                                 {dxfAt<&V::x>(10, DxfType::kReal), dxfAt<&V::y>(20, DxfType::kReal),
                                  withPresence(dxfAt<&V::bulge>(42, DxfType::kReal, kDxfOptional), bulgeGroup)},
                                 kDxfAsManyAsFollow),
          polylineLoop),
      withPresence(dxfRunAt<&L::edges>(93, "edges", edgeFields(), kDxfAsManyAsFollow), edgeLoop),
      dxfRunAt<&L::sources>(97, "source objects", {dxfAt<&SourceRef::id>(330, DxfType::kHandle)}, kDxfOptional),
  };
}

std::vector<DxfRecordField> patternLineFields() {
  using P = PatternLine;
  return {
      dxfAt<&P::angle>(53, DxfType::kAngle),
      dxfAt<&P::baseX>(43, DxfType::kReal),
      dxfAt<&P::baseY>(44, DxfType::kReal),
      dxfAt<&P::offsetX>(45, DxfType::kReal),
      dxfAt<&P::offsetY>(46, DxfType::kReal),
      dxfRunAt<&P::dashes>(79, "dashes", {dxfAt<&PatternDash::length>(49, DxfType::kReal)}, 0, DxfType::kInt16),
  };
}

DxfKind hatchKind() {
  using S = HatchValues;
  DxfKind k;
  k.dxfName = "HATCH";
  k.cls = &H::desc;
  k.create = +[]() -> AcDbObject* { return new H; };
  k.isEntity = true;
  DxfSubclass s{"AcDbHatch", {}, {}};
  // Loops, vertices, edges and seed points are taken as many as follow, up to their
  // count, so that a hatch whose counts promise more is written with its true counts.
  s.stage = dxfStage<S, loadHatch, applyHatch>({
      dxfAt<&S::elevation>(10, DxfType::kPoint3, kDxfAxesApart),
      dxfAt<&S::normal>(210, DxfType::kPoint3, kDxfAxesApart),
      dxfAt<&S::name>(2, DxfType::kString),
      dxfAt<&S::solid>(70, DxfType::kInt16),
      dxfAt<&S::associative>(71, DxfType::kInt16),
      dxfRunAt<&S::loops>(91, "loops", loopFields(), kDxfAsManyAsFollow),
      dxfAt<&S::style>(75, DxfType::kInt16),
      dxfAt<&S::patternType>(76, DxfType::kInt16),
      withPresence(dxfAt<&S::angle>(52, DxfType::kAngle), patterned),
      withPresence(dxfAt<&S::scale>(41, DxfType::kReal), patterned),
      withPresence(dxfAt<&S::isDouble>(77, DxfType::kInt16), patterned),
      withPresence(dxfRunAt<&S::lines>(78, "pattern lines", patternLineFields(), 0, DxfType::kInt16), withLines),
      dxfRunAt<&S::seeds>(98, "seed points",
                          {dxfAt<&SeedPoint::x>(10, DxfType::kReal), dxfAt<&SeedPoint::y>(20, DxfType::kReal)},
                          kDxfAsManyAsFollow),
  });
  s.keptBefore = 98;  // a file's groups before the seed points (its pixel size) stay before them
  k.subclasses = {dxfEntitySubclass(), s};
  return k;
}

}  // namespace

void dxfAddHatchKinds(std::vector<DxfKind>& out) { out.push_back(hatchKind()); }
