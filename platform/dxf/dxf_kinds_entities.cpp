// Kinds of the simple entities: lines, points, circles, arcs, ellipses, block references.
#include <cmath>
#include "platform/db/arc.h"
#include "platform/db/attribute.h"
#include "platform/db/block_reference.h"
#include "platform/db/circle.h"
#include "platform/db/ellipse.h"
#include "platform/db/line.h"
#include "platform/db/point.h"
#include "platform/dxf/dxf_context.h"
#include "platform/dxf/dxf_record.h"

namespace {

// The two overloads undo each other, and the argument's type picks the direction. They are needed
// because DXF point fields carry AcGePoint3d while normals and the ellipse's major axis are
// AcGeVector3d.
AcGePoint3d vec(const AcGeVector3d& v) { return AcGePoint3d(v.x, v.y, v.z); }
AcGeVector3d vec(const AcGePoint3d& p) { return AcGeVector3d(p.x, p.y, p.z); }

// Works for each class that has thickness() and setThickness(). Inside the TZ_DXF macros, o is the
// object and v the value read.
template <class C>
DxfField thicknessField() {
  return dxfReal(39, TZ_DXF_GET(C, double, o->thickness()), TZ_DXF_SET(C, double, o->setThickness(v)), 0,
                 kDxfOmitDefault);
}

// The vector passes through the table as a point and is given to setNormal as read, without being
// brought to unit length here; applyEllipse does that for itself. The default is the world Z axis.
template <class C>
DxfField normalField() {
  return dxfPoint(210, DxfType::kPoint3, TZ_DXF_GET(C, AcGePoint3d, vec(o->normal())),
                  TZ_DXF_SET(C, const AcGePoint3d&, o->setNormal(vec(v))), AcGePoint3d(0, 0, 1), kDxfOmitDefault);
}

DxfKind lineKind() {
  using L = AcDbLine;
  DxfKind k;
  k.dxfName = "LINE";
  k.cls = &L::desc;
  // The unary plus turns the lambda into a plain function pointer, which works only while it
  // captures nothing.
  k.create = +[]() -> AcDbObject* { return new L; };
  k.isEntity = true;
  std::vector<DxfField> f;
  f.push_back(thicknessField<L>());
  f.push_back(dxfPoint(10, DxfType::kPoint3, TZ_DXF_GET(L, AcGePoint3d, o->startPoint()),
                       TZ_DXF_SET(L, const AcGePoint3d&, o->setStartPoint(v))));
  f.push_back(dxfPoint(11, DxfType::kPoint3, TZ_DXF_GET(L, AcGePoint3d, o->endPoint()),
                       TZ_DXF_SET(L, const AcGePoint3d&, o->setEndPoint(v))));
  f.push_back(normalField<L>());
  k.subclasses = {dxfEntitySubclass(), DxfSubclass{"AcDbLine", f, {}}};
  return k;
}

DxfKind pointKind() {
  using P = AcDbPoint;
  DxfKind k;
  k.dxfName = "POINT";
  k.cls = &P::desc;
  k.create = +[]() -> AcDbObject* { return new P; };
  k.isEntity = true;
  std::vector<DxfField> f;
  f.push_back(dxfPoint(10, DxfType::kPoint3, TZ_DXF_GET(P, AcGePoint3d, o->position()),
                       TZ_DXF_SET(P, const AcGePoint3d&, o->setPosition(v))));
  f.push_back(thicknessField<P>());
  f.push_back(normalField<P>());
  k.subclasses = {dxfEntitySubclass(), DxfSubclass{"AcDbPoint", f, {}}};
  return k;
}

// Shared by CIRCLE and ARC, since an ARC record holds an AcDbCircle part too. The accessors are
// called on C itself, so a class needs only the same method names to use it.
template <class C>
std::vector<DxfField> circleFields() {
  std::vector<DxfField> f;
  f.push_back(thicknessField<C>());
  f.push_back(dxfPoint(10, DxfType::kPoint3, TZ_DXF_GET(C, AcGePoint3d, o->center()),
                       TZ_DXF_SET(C, const AcGePoint3d&, o->setCenter(v))));
  // Unlike thickness and normal, the radius has a default of 1 without kDxfOmitDefault.
  f.push_back(dxfReal(40, TZ_DXF_GET(C, double, o->radius()), TZ_DXF_SET(C, double, o->setRadius(v)), 1));
  f.push_back(normalField<C>());
  return f;
}

DxfKind circleKind() {
  using C = AcDbCircle;
  DxfKind k;
  k.dxfName = "CIRCLE";
  k.cls = &C::desc;
  k.create = +[]() -> AcDbObject* { return new C; };
  k.isEntity = true;
  k.subclasses = {dxfEntitySubclass(), DxfSubclass{"AcDbCircle", circleFields<C>(), {}}};
  return k;
}

DxfKind arcKind() {
  using A = AcDbArc;
  DxfKind k;
  k.dxfName = "ARC";
  k.cls = &A::desc;
  k.create = +[]() -> AcDbObject* { return new A; };
  k.isEntity = true;
  std::vector<DxfField> f;
  f.push_back(
      dxfAngle(50, TZ_DXF_GET(A, double, o->startAngle()), TZ_DXF_SET(A, double, o->setStartAngle(v)), 0, 0));
  f.push_back(dxfAngle(51, TZ_DXF_GET(A, double, o->endAngle()), TZ_DXF_SET(A, double, o->setEndAngle(v)), 0, 0));
  // Centre and radius belong to the AcDbCircle part and the two angles to AcDbArc. The parts must
  // stay in this order, as DXF puts the base class's groups first.
  k.subclasses = {dxfEntitySubclass(), DxfSubclass{"AcDbCircle", circleFields<A>(), {}},
                  DxfSubclass{"AcDbArc", f, {}}};
  return k;
}

// ---- ELLIPSE: its values only make sense together, so they are gathered and set at once.
using L = AcDbEllipse;

// Holds the values between the DXF groups and the object. The initial values describe a full
// circle of radius 1 about its centre: major axis (1, 0, 0), ratio 1, parameters from 0 to 2pi.
struct EllipseValues {
  AcGePoint3d center, major{1, 0, 0}, normal{0, 0, 1};
  double ratio = 1, start = 0, end = 6.283185307179586476925;
};

// Fills every member, so the initial values of the record do not show when writing. Axes become
// points because the stage's fields 11 and 210 are of point type.
void loadEllipse(const AcDbObject* obj, EllipseValues& e, DxfWriteContext&) {
  const L* l = static_cast<const L*>(obj);
  e.center = l->center();
  e.major = vec(l->majorAxis());
  e.normal = vec(l->normal());
  e.ratio = l->radiusRatio();
  e.start = l->startParam();
  e.end = l->endParam();
}

// Only the normal is brought to unit length: the major axis must keep its length, which is the
// ellipse's size. If set() refuses the values, the reason is reported with the line and false is
// returned.
bool applyEllipse(AcDbObject* obj, EllipseValues& e, DxfReadContext& ctx, long line) {
  if (static_cast<L*>(obj)->set(e.center, vec(e.normal).normal(), vec(e.major), e.ratio, e.start, e.end) ==
      Acad::eOk)
    return true;
  ctx.reject(line, "an ellipse whose axes, ratio or parameters do not make one");
  return false;
}

DxfKind ellipseKind() {
  using E = EllipseValues;
  DxfKind k;
  k.dxfName = "ELLIPSE";
  k.cls = &L::desc;
  k.create = +[]() -> AcDbObject* { return new L; };
  k.isEntity = true;
  // The plain field list stays empty, as the stage below handles all groups of this part.
  DxfSubclass s{"AcDbEllipse", {}, {}};
  s.stage = dxfStage<E, loadEllipse, applyEllipse>({
      dxfAt<&E::center>(10, DxfType::kPoint3, kDxfAxesApart),
      dxfAt<&E::major>(11, DxfType::kPoint3, kDxfAxesApart),
      withDefault(dxfAt<&E::normal>(210, DxfType::kPoint3, kDxfAxesApart | kDxfOmitDefault), 0, 0, 1),
      dxfAt<&E::ratio>(40, DxfType::kReal),
      dxfAt<&E::start>(41, DxfType::kReal),
      dxfAt<&E::end>(42, DxfType::kReal),
  });
  k.subclasses = {dxfEntitySubclass(), s};
  return k;
}

// ---- INSERT and its ATTRIB run ----
using B = AcDbBlockReference;

// Tests ids without opening anything and stops at the first live one. Keep the test the same as in
// writeAttributes, since group 66 and hasRun announce what that function writes.
bool liveAttributes(const AcDbObject* o) {
  for (const AcDbObjectId& a : static_cast<const B*>(o)->attributeIds())
    if (!a.isNull() && a.isValid() && !a.isErased()) return true;
  return false;
}

void writeAttributes(const AcDbObject* o, DxfWriteContext& ctx) {
  for (const AcDbObjectId& a : static_cast<const B*>(o)->attributeIds()) {
    if (a.isNull() || !a.isValid() || a.isErased()) continue;
    AcDbObject* att = nullptr;
    // An attribute that cannot be opened is skipped, and the rest are still written.
    if (acdbOpenAcDbObject(att, a, AcDb::kForRead) != Acad::eOk) continue;
    const DxfKind* kind = DxfKindRegistry::instance().forObject(att);
    if (kind != nullptr) ctx.writeObject(*kind, att);
    // Reached also when no kind was found, so that the attribute is not left open for reading,
    // which would block a later open for write.
    att->close();
  }
}

DxfKind insertKind() {
  DxfKind k;
  k.dxfName = "INSERT";
  k.cls = &B::desc;
  k.create = +[]() -> AcDbObject* { return new B; };
  k.isEntity = true;
  std::vector<DxfField> f;
  // 66: attributes follow. Not a plain field: the value read tells the reader, not the
  // block reference, that a run of attributes comes next.
  f.push_back(dxfCustom(
      66,
      +[](AcDbObject*, DxfTagCursor& c, DxfReadContext& ctx) {
        long long v = 0;
        if (!ctx.integer(c, c.cur(), DxfType::kInt16, v)) return false;
        // Assigned for zero as well, so an explicit 66 of 0 clears the flag. opensRun reads it
        // later.
        ctx.attributesFollow = v != 0;
        // A custom reader steps past its own tag; on failure above, the cursor stays where it was.
        ++c.i;
        return true;
      },
      +[](const AcDbObject* o, DxfWriteContext& ctx, int code) {
        // Without live attributes the group is left out, not written as 0.
        if (liveAttributes(o)) ctx.w().integer(code, 1);
      }));
  f.push_back(dxfName(2, DxfNameTable::kBlock, TZ_DXF_GET(B, AcDbObjectId, o->blockTableRecord()),
                      TZ_DXF_SET(B, AcDbObjectId, o->setBlockTableRecord(v))));
  f.push_back(dxfPoint(10, DxfType::kPoint3, TZ_DXF_GET(B, AcGePoint3d, o->position()),
                       TZ_DXF_SET(B, const AcGePoint3d&, o->setPosition(v))));
  // Scale factors are set only as a triple, so each axis reads the current one, changes its own
  // part and puts it back. From (1, 1, 1), 41 = 2 gives (2, 1, 1), then 43 = 3 gives (2, 1, 3), in
  // whatever order they come.
  f.push_back(dxfReal(41, TZ_DXF_GET(B, double, o->scaleFactors().sx),
                      TZ_DXF_SET(B, double,
                                 {
                                   AcGeScale3d s = o->scaleFactors();
                                   s.sx = v;
                                   o->setScaleFactors(s);
                                 }),
                      1, kDxfOmitDefault));
  f.push_back(dxfReal(42, TZ_DXF_GET(B, double, o->scaleFactors().sy),
                      TZ_DXF_SET(B, double,
                                 {
                                   AcGeScale3d s = o->scaleFactors();
                                   s.sy = v;
                                   o->setScaleFactors(s);
                                 }),
                      1, kDxfOmitDefault));
  f.push_back(dxfReal(43, TZ_DXF_GET(B, double, o->scaleFactors().sz),
                      TZ_DXF_SET(B, double,
                                 {
                                   AcGeScale3d s = o->scaleFactors();
                                   s.sz = v;
                                   o->setScaleFactors(s);
                                 }),
                      1, kDxfOmitDefault));
  f.push_back(dxfAngle(50, TZ_DXF_GET(B, double, o->rotation()), TZ_DXF_SET(B, double, o->setRotation(v))));
  f.push_back(normalField<B>());
  k.subclasses = {dxfEntitySubclass(), DxfSubclass{"AcDbBlockReference", f, {}}};
  // Looks only at the context, so the answer holds only once the INSERT's own groups have been
  // read.
  k.opensRun = +[](const AcDbObject*, const DxfReadContext& ctx) { return ctx.attributesFollow; };
  k.childName = "ATTRIB";
  k.adoptChild = +[](AcDbObject* parent, AcDbObjectId child) {
    return static_cast<B*>(parent)->appendResidentAttribute(child) == Acad::eOk;
  };
  // The handle of the SEQEND that ends the run is kept on the block reference and passes through
  // here as a plain integer.
  k.seqend = +[](const AcDbObject* o) { return static_cast<const B*>(o)->seqendHandle().value(); };
  k.setSeqend = +[](AcDbObject* o, std::uint64_t h) { static_cast<B*>(o)->setSeqendHandle(AcDbHandle(h)); };
  k.hasRun = liveAttributes;
  k.writeRun = writeAttributes;
  return k;
}

}  // namespace

// Appends to the list and leaves what other kinds have already put there.
void dxfAddEntityKinds(std::vector<DxfKind>& out) {
  out.push_back(lineKind());
  out.push_back(pointKind());
  out.push_back(circleKind());
  out.push_back(arcKind());
  out.push_back(ellipseKind());
  out.push_back(insertKind());
}
