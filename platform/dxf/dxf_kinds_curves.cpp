// Kinds of the polylines: the lightweight polyline and the old 2D polyline with its
// VERTEX sub-entities (kept inside the polyline, with their handles).
#include "platform/db/polyline.h"
#include "platform/db/polyline2d.h"
#include "platform/dxf/dxf_context.h"
#include "platform/dxf/dxf_record.h"

namespace {

// Describes how both polyline forms are read and written, through tables of group codes with
// accessors. The lightweight polyline carries its vertices inside its own groups: they pass
// through a list of plain records, given to the polyline after reading and filled from it before
// writing. The old polyline is followed by VERTEX entities instead, each of which exists only long
// enough to have its value copied into or out of the parent. Writing the old form looks up the
// VERTEX kind by name in the registry, so both kinds have to be registered together.
AcGePoint3d vec(const AcGeVector3d& v) { return AcGePoint3d(v.x, v.y, v.z); }
AcGeVector3d vec(const AcGePoint3d& p) { return AcGeVector3d(p.x, p.y, p.z); }

// ---- LWPOLYLINE ----
using P = AcDbPolyline;

// One vertex: 10/20, then its widths (40, 41), bulge (42) and id (91, which newer files
// give; not kept) in any order, each where the file has one.
struct PolylineVertex {
  AcGePoint3d at;
  // The defaults stand for groups the file left out: a vertex with only a 40 of 2 reaches the
  // polyline as start 2, end -1, bulge 0.
  double start = -1, end = -1, bulge = 0;  // a width of -1: the polyline's constant width
  // For writing: whether the widths and the bulge are written (a vertex read takes what
  // the file gives).
  bool ownWidths = true, bulged = true;
  long line = 0;  // of its 10 group, for the message of a vertex the polyline refuses
};

// Appends at the current end, so a run that comes in pieces continues after the vertices already
// there. The first refused vertex stops the work, and those before it stay in the polyline. The
// unnamed last parameter is not needed, since each vertex knows its own line.
bool giveVertices(AcDbObject* obj, std::vector<PolylineVertex>& vertices, DxfReadContext& ctx, long) {
  P* p = static_cast<P*>(obj);
  for (const PolylineVertex& v : vertices)
    if (p->addVertexAt(p->numVerts(), AcGePoint2d(v.at.x, v.at.y), v.bulge, v.start, v.end) != Acad::eOk) {
      ctx.reject(v.line, "a vertex with a bad bulge or width");
      return false;
    }
  return true;
}

void takeVertices(const AcDbObject* obj, std::vector<PolylineVertex>& vertices, DxfWriteContext&) {
  const P* p = static_cast<const P*>(obj);
  double cw = 0;
  const bool constant = p->getConstantWidth(cw) == Acad::eOk;
  vertices.resize(p->numVerts());
  for (unsigned int i = 0; i < p->numVerts(); ++i) {
    PolylineVertex& v = vertices[i];
    AcGePoint2d pt;
    p->getPointAt(i, pt);
    p->getWidthsAt(i, v.start, v.end);
    p->getBulgeAt(i, v.bulge);
    v.at = AcGePoint3d(pt.x, pt.y, 0);
    // One differing width is enough to write both. With a constant width of 0.5, a vertex of
    // 0.5/0.5 is left to group 43, while 0.5/0 gets its own 40 and 41. Without a constant width,
    // every vertex writes its pair.
    v.ownWidths = !constant || v.start != cw || v.end != cw;
    v.bulged = v.bulge != 0;
  }
}

DxfKind lwpolylineKind() {
  DxfKind k;
  k.dxfName = "LWPOLYLINE";
  k.cls = &P::desc;
  k.create = +[]() -> AcDbObject* { return new P; };
  // Room for the vertices the count (90) announces, within reason.
  k.createFor = +[](const DxfTagCursor& c) -> AcDbObject* {
    // The search ends at the first vertex (group 10), so only the groups ahead of the vertices are
    // looked at.
    for (std::size_t i = c.i; i < c.n && c.tags[i].code != 10; ++i) {
      if (c.tags[i].code != 90) continue;
      const std::string_view v = c.value(c.tags[i]);
      unsigned long n = 0;
      // Digits stop being added once n reaches 1000000, which keeps it below ten million and clear
      // of overflow however long the text is. A count of 2500000 is read whole, then cut to 100000
      // below.
      for (char ch : v)
        if (ch >= '0' && ch <= '9' && n < 1000000) n = n * 10 + static_cast<unsigned long>(ch - '0');
      return new P(static_cast<unsigned int>(n < 100000 ? n : 100000));
    }
    return new P;
  };
  k.isEntity = true;
  std::vector<DxfField> f;
  // The setter ignores the file's count: the run below takes the vertices that really follow, and
  // writing counts them afresh.
  f.push_back(dxfInt(90, DxfType::kInt32, TZ_DXF_GET(P, long long, o->numVerts()), TZ_DXF_SET(P, long long, {})));
  // A closed polyline with plinegen gives 1 + 128 = 129. Reading sets both properties either way,
  // so a clear bit also turns its property off.
  f.push_back(dxfInt(70, DxfType::kInt16,
                     TZ_DXF_GET(P, long long, (o->isClosed() ? 1 : 0) | (o->hasPlinegen() ? 128 : 0)),
                     TZ_DXF_SET(P, long long, {
                       o->setClosed((v & 1) != 0);
                       o->setPlinegen((v & 128) != 0);
                     })));
  // The presence test is the same getConstantWidth call that takeVertices makes. The two must
  // agree: if 43 were left out while the vertices still relied on it, their widths would be lost
  // from the file.
  f.push_back(withPresence(
      dxfReal(43,
              TZ_DXF_GETB(P, double,
                          {
                            double w = 0;
                            o->getConstantWidth(w);
                            return w;
                          }),
              TZ_DXF_SET(P, double, o->setConstantWidth(v))),
      +[](const AcDbObject* o) {
        double w = 0;
        return static_cast<const P*>(o)->getConstantWidth(w) == Acad::eOk;
      }));
  f.push_back(dxfReal(38, TZ_DXF_GET(P, double, o->elevation()), TZ_DXF_SET(P, double, o->setElevation(v)), 0,
                      kDxfOmitDefault));
  f.push_back(dxfReal(39, TZ_DXF_GET(P, double, o->thickness()), TZ_DXF_SET(P, double, o->setThickness(v)), 0,
                      kDxfOmitDefault));
  using PV = PolylineVertex;
  const auto ownWidths = +[](const void* v) { return static_cast<const PV*>(v)->ownWidths; };
  // Group 10 begins a vertex and is not among the any-order fields, so the next 10 closes the
  // current one. Groups 10, 20, 42, 40, 10, 20 make two vertices, the first with a bulge and a
  // start width.
  f.push_back(withItemLines<&PV::line>(dxfObjectRun<PV, giveVertices, takeVertices>(
      10, "vertices",
      {dxfAt<&PV::at>(10, DxfType::kPoint2),
       withPresence(dxfAt<&PV::start>(40, DxfType::kReal, kDxfAnyOrder), ownWidths),
       withPresence(dxfAt<&PV::end>(41, DxfType::kReal, kDxfAnyOrder), ownWidths),
       withPresence(
           dxfAt<&PV::bulge>(42, DxfType::kReal, kDxfAnyOrder),
           +[](const void* v) { return static_cast<const PV*>(v)->bulged; }),
       dxfDropped<void>(91, DxfType::kInt32, kDxfAnyOrder)},
      kDxfNoCount)));
  f.push_back(dxfPoint(210, DxfType::kPoint3, TZ_DXF_GET(P, AcGePoint3d, vec(o->normal())),
                       TZ_DXF_SET(P, const AcGePoint3d&, o->setNormal(vec(v))), AcGePoint3d(0, 0, 1),
                       kDxfOmitDefault));
  k.subclasses = {dxfEntitySubclass(), DxfSubclass{"AcDbPolyline", f, {}}};
  return k;
}

// ---- POLYLINE and VERTEX ----
using Q = AcDb2dPolyline;

// A vertex as its own entity only while it is read or written.
class DxfVertexRecord : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(DxfVertexRecord);

 public:
  Tz2dVertex v;
  AcDbObject* clone() const override { return new DxfVertexRecord(*this); }
};
ACRX_DEFINE_MEMBERS(DxfVertexRecord, AcDbEntity, "VERTEX")

using V = DxfVertexRecord;

DxfKind vertexKind() {
  DxfKind k;
  k.dxfName = "VERTEX";
  k.cls = &V::desc;
  k.create = +[]() -> AcDbObject* { return new V; };
  k.isEntity = true;
  std::vector<DxfField> f;
  // A vertex holds only x and y. Its z is written as 0 and dropped on reading, because the
  // elevation belongs to the polyline.
  f.push_back(dxfPoint(10, DxfType::kPoint3,
                       TZ_DXF_GET(V, AcGePoint3d, AcGePoint3d(o->v.position.x, o->v.position.y, 0)),
                       TZ_DXF_SET(V, const AcGePoint3d&, o->v.position.set(v.x, v.y))));
  // The omitted default is -1 and not 0: a width of 0 is a real value and is written, while -1
  // leaves the width to the polyline.
  f.push_back(dxfReal(40, TZ_DXF_GET(V, double, o->v.startWidth), TZ_DXF_SET(V, double, o->v.startWidth = v), -1,
                      kDxfOmitDefault));
  f.push_back(dxfReal(41, TZ_DXF_GET(V, double, o->v.endWidth), TZ_DXF_SET(V, double, o->v.endWidth = v), -1,
                      kDxfOmitDefault));
  f.push_back(
      dxfReal(42, TZ_DXF_GET(V, double, o->v.bulge), TZ_DXF_SET(V, double, o->v.bulge = v), 0, kDxfOmitDefault));
  // Only the low eight bits are kept, so 257 becomes 1.
  f.push_back(dxfInt(70, DxfType::kInt16, TZ_DXF_GET(V, long long, o->v.flags),
                     TZ_DXF_SET(V, long long, o->v.flags = static_cast<int>(v) & 0xFF)));
  // The last argument clears the builder's usual omit-default flag. A tangent of 0 is a valid
  // direction and must be written whenever the flags say that one is defined.
  f.push_back(withPresence(
      dxfAngle(50, TZ_DXF_GET(V, double, o->v.tangent), TZ_DXF_SET(V, double, o->v.tangent = v), 0, 0),
      +[](const AcDbObject* o) {
        return (static_cast<const V*>(o)->v.flags & Tz2dVertex::kTangentDefined) != 0;
      }));
  k.subclasses = {dxfEntitySubclass(), DxfSubclass{"AcDbVertex", {}, {}}, DxfSubclass{"AcDb2dVertex", f, {}}};
  return k;
}

// Any negative width becomes -1, the one mark for "use the polyline's default". The handle is set
// after the append because it goes to the last index; a handle of 0 is not stored, and
// writeVertexRun then issues one.
bool takeVertex(AcDbObject* parent, AcDbObject* child, std::uint64_t handle, DxfReadContext&) {
  Q* q = static_cast<Q*>(parent);
  Tz2dVertex v = static_cast<V*>(child)->v;
  if (v.startWidth < 0) v.startWidth = -1;
  if (v.endWidth < 0) v.endWidth = -1;
  if (q->appendVertex(v) != Acad::eOk) return false;
  if (handle != 0) q->setVertexHandleAt(q->numVerts() - 1, AcDbHandle(handle));
  return true;
}

void writeVertexRun(const AcDbObject* obj, DxfWriteContext& ctx) {
  // The registry's own definition, built once with its index of codes.
  static const DxfKind& kind = *DxfKindRegistry::instance().byDxfName("VERTEX");
  const Q* q = static_cast<const Q*>(obj);
  V vertex;
  // One record serves the whole run. It takes the polyline's entity properties once, and only its
  // vertex value and handle change from pass to pass.
  vertex.setPropertiesFrom(static_cast<const AcDbEntity*>(obj));
  for (int i = 0; i < q->numVerts(); ++i) {
    q->getVertexAt(i, vertex.v);
    // A width that is the polyline's default is left to it.
    if (vertex.v.startWidth == q->defaultStartWidth()) vertex.v.startWidth = -1;
    // Each end is compared by itself: with both defaults 0.5, a vertex of 0.5/0 omits group 40 and
    // writes 41 as 0.
    if (vertex.v.endWidth == q->defaultEndWidth()) vertex.v.endWidth = -1;
    std::uint64_t h = q->vertexHandleAt(i).value();
    // The new handle goes only into the output. The polyline is const here and does not learn it.
    if (h == 0) h = ctx.newHandle();
    ctx.writeObject(kind, &vertex, h, obj->getDbHandle().value());
  }
}

DxfKind polylineKind() {
  DxfKind k;
  k.dxfName = "POLYLINE";
  k.cls = &Q::desc;
  k.create = +[]() -> AcDbObject* { return new Q; };
  k.isEntity = true;
  std::vector<DxfField> f;
  // Always 1, in step with hasRun below, which announces a run even for a polyline without
  // vertices.
  f.push_back(dxfInt(66, DxfType::kInt16, TZ_DXF_GET(Q, long long, 1), TZ_DXF_SET(Q, long long, {})));
  // Only z has meaning here: it carries the elevation, with x and y written as 0.
  f.push_back(dxfPoint(10, DxfType::kPoint3, TZ_DXF_GET(Q, AcGePoint3d, AcGePoint3d(0, 0, o->elevation())),
                       TZ_DXF_SET(Q, const AcGePoint3d&, o->setElevation(v.z))));
  f.push_back(dxfReal(39, TZ_DXF_GET(Q, double, o->thickness()), TZ_DXF_SET(Q, double, o->setThickness(v)), 0,
                      kDxfOmitDefault));
  // The test for 4 relies on the spline types coming last in the enumeration. A closed cubic
  // spline gives 1 + 4 = 5. Bit 4 is not acted on when read, since group 75 tells which spline it
  // is; a clear bit 1 leaves the closed state alone.
  f.push_back(dxfInt(70, DxfType::kInt16,
                     TZ_DXF_GET(Q, long long,
                                (o->isClosed() ? 1 : 0) | (o->hasPlinegen() ? 128 : 0) |
                                    (o->polyType() == AcDb::k2dFitCurvePoly ? 2 : 0) |
                                    (o->polyType() >= AcDb::k2dQuadSplinePoly ? 4 : 0)),
                     TZ_DXF_SET(Q, long long, {
                       if (v & 1) o->makeClosed();
                       o->setPlinegen((v & 128) != 0);
                       if (v & 2) o->setPolyType(AcDb::k2dFitCurvePoly);
                     })));
  f.push_back(dxfReal(40, TZ_DXF_GET(Q, double, o->defaultStartWidth()),
                      TZ_DXF_SET(Q, double, o->setDefaultStartWidth(v)), 0, kDxfOmitDefault));
  f.push_back(dxfReal(41, TZ_DXF_GET(Q, double, o->defaultEndWidth()),
                      TZ_DXF_SET(Q, double, o->setDefaultEndWidth(v)), 0, kDxfOmitDefault));
  // Curve type: 5 quadratic, 6 cubic B-spline (with flag 4).
  f.push_back(withPresence(
      dxfInt(75, DxfType::kInt16, TZ_DXF_GET(Q, long long, o->polyType() == AcDb::k2dQuadSplinePoly ? 5 : 6),
             TZ_DXF_SET(Q, long long,
                        {
                          if (v == 5) o->setPolyType(AcDb::k2dQuadSplinePoly);
                          else if (v == 6 || v == 8) o->setPolyType(AcDb::k2dCubicSplinePoly);
                        })),
      +[](const AcDbObject* o) { return static_cast<const Q*>(o)->polyType() >= AcDb::k2dQuadSplinePoly; }));
  f.push_back(dxfPoint(210, DxfType::kPoint3, TZ_DXF_GET(Q, AcGePoint3d, vec(o->normal())),
                       TZ_DXF_SET(Q, const AcGePoint3d&, o->setNormal(vec(v))), AcGePoint3d(0, 0, 1),
                       kDxfOmitDefault));
  k.subclasses = {dxfEntitySubclass(), DxfSubclass{"AcDb2dPolyline", f, {}}};
  k.opensRun = +[](const AcDbObject*, const DxfReadContext&) { return true; };
  k.childName = "VERTEX";
  k.takeChild = takeVertex;
  // The closing SEQEND's handle is kept on the polyline, so the same one can be written back.
  k.seqend = +[](const AcDbObject* o) { return static_cast<const Q*>(o)->seqendHandle().value(); };
  k.setSeqend = +[](AcDbObject* o, std::uint64_t h) { static_cast<Q*>(o)->setSeqendHandle(AcDbHandle(h)); };
  k.hasRun = +[](const AcDbObject*) { return true; };
  k.writeRun = writeVertexRun;
  return k;
}

}  // namespace

void dxfAddCurveKinds(std::vector<DxfKind>& out) {
  out.push_back(lwpolylineKind());
  out.push_back(polylineKind());
  // VERTEX needs its own entry although the vertices live inside their polyline: writeVertexRun
  // dereferences the registry's answer for that name.
  out.push_back(vertexKind());
}
