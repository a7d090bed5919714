// The VIEWPORT kind. A viewport read from a file keeps the groups it does not model as the
// file had them; one made here is written with the values of a plain view besides its
// own. The bits of its status flags the platform does not model are kept with the object
// (a tag of code -2, never written as it is), and so are the frozen-layer handles that
// name no layer (tags of code -4).
#include <cstdlib>
#include "platform/db/viewport.h"
#include "platform/dxf/dxf_context.h"

namespace {

using P = AcDbViewport;

constexpr long long kLockedBit = 0x4000, kClipBit = 0x10000, kOffBit = 0x20000;
constexpr long long kModelledBits = kLockedBit | kClipBit | kOffBit;

AcGePoint3d asPoint(const AcGeVector3d& v) { return AcGePoint3d(v.x, v.y, v.z); }

const RawTag* keptTag(const AcDbObject* o, int code) {
  for (const RawTag& t : o->unmodelledTags())
    if (t.code == code) return &t;
  return nullptr;
}

// A viewport read from a file carries its own flags; the groups of a plain view are then
// the file's, kept as they were.
bool madeHere(const AcDbObject* o) { return keptTag(o, -2) == nullptr; }

long long keptFlags(const AcDbObject* o) {
  const RawTag* t = keptTag(o, -2);
  return t != nullptr ? std::strtoll(t->value.c_str(), nullptr, 10)
                      : 0x8060;  // the usual: UCS icon shown at origin, zoom unlocked
}

long long flagsOf(const AcDbObject* obj) {
  const P* vp = static_cast<const P*>(obj);
  long long flags = keptFlags(obj) & ~kModelledBits;
  if (vp->isLocked()) flags |= kLockedBit;
  if (vp->isNonRectClipOn()) flags |= kClipBit;
  if (!vp->isOn()) flags |= kOffBit;
  return flags;
}

// A negative value is no set of flags: nothing is taken from it and nothing kept.
void setFlags(AcDbObject* obj, long long flags) {
  if (flags < 0) return;
  P* vp = static_cast<P*>(obj);
  if (flags & kOffBit) vp->setOff();
  if (flags & kLockedBit) vp->setLocked();
  if (flags & kClipBit) vp->setNonRectClipOn();
  const std::string rest = std::to_string(flags & ~kModelledBits);
  RawTags& kept = obj->unmodelledTagsForWrite();
  for (RawTag& t : kept)
    if (t.code == -2) {
      t.value = rest;
      return;
    }
  kept.push_back(RawTag{-2, rest});
}

// Layers frozen together; when not all of them name layers, none is frozen and their
// handles are kept as the file had them.
void setFrozen(AcDbObject* obj, const std::vector<AcDbObjectId>& ids) {
  AcDbObjectIdArray layers;
  for (const AcDbObjectId& id : ids)
    if (!id.isNull()) layers.append(id);
  if (layers.length() == 0 || static_cast<P*>(obj)->freezeLayersInViewport(layers) == Acad::eOk) return;
  RawTags& kept = obj->unmodelledTagsForWrite();
  for (const AcDbObjectId& id : ids)
    kept.push_back(RawTag{-4, AcDbHandle(id.isNull() ? 0 : id.handle().value()).toString()});
}

void frozenHandles(const AcDbObject* obj, DxfWriteContext& ctx, std::vector<std::uint64_t>& out) {
  AcDbObjectIdArray frozen;
  static_cast<const P*>(obj)->getFrozenLayerList(frozen);
  for (int i = 0; i < frozen.length(); ++i)
    if (ctx.handleOf(frozen[i]) != 0) out.push_back(ctx.handleOf(frozen[i]));
  for (const RawTag& t : obj->unmodelledTags())
    if (t.code == -4) out.push_back(std::strtoull(t.value.c_str(), nullptr, 16));
}

// A group of a plain view, written for a viewport made here.
DxfField plain(DxfField f) { return withPresence(f, madeHere); }

DxfKind viewportKind() {
  DxfKind k;
  k.dxfName = "VIEWPORT";
  k.cls = &P::desc;
  k.create = +[]() -> AcDbObject* { return new P; };
  k.isEntity = true;
  std::vector<DxfField> f;
  f.push_back(withFlags(dxfPoint(10, DxfType::kPoint3, TZ_DXF_GET(P, AcGePoint3d, o->centerPoint()),
                                 TZ_DXF_SET(P, const AcGePoint3d&, o->setCenterPoint(v))),
                        kDxfAxesApart));
  f.push_back(dxfReal(40, TZ_DXF_GET(P, double, o->width()), TZ_DXF_SET(P, double, {
                        if (v > 0) o->setWidth(v);
                      })));
  f.push_back(dxfReal(41, TZ_DXF_GET(P, double, o->height()), TZ_DXF_SET(P, double, {
                        if (v > 0) o->setHeight(v);
                      })));
  // Status: 0 off, 1 the layout's overall viewport, 2 any other that is on.
  f.push_back(dxfInt(68, DxfType::kInt16, TZ_DXF_GET(P, long long, o->isOn() ? (o->number() == 1 ? 1 : 2) : 0),
                     TZ_DXF_SET(P, long long, {
                       if (v == 0) o->setOff();
                     })));
  f.push_back(dxfInt(69, DxfType::kInt16, TZ_DXF_GET(P, long long, o->number()), TZ_DXF_SET(P, long long, {
                       if (v >= 0) o->setNumber(static_cast<int>(v));
                     })));
  f.push_back(withFlags(dxfPoint(12, DxfType::kPoint2,
                                 TZ_DXF_GET(P, AcGePoint3d, AcGePoint3d(o->viewCenter().x, o->viewCenter().y, 0)),
                                 TZ_DXF_SET(P, const AcGePoint3d&, o->setViewCenter(AcGePoint2d(v.x, v.y)))),
                        kDxfAxesApart));
  f.push_back(plain(dxfFixed(13, DxfType::kPoint2, 0, 0)));
  f.push_back(plain(dxfFixed(14, DxfType::kPoint2, 10, 10)));
  f.push_back(plain(dxfFixed(15, DxfType::kPoint2, 10, 10)));
  f.push_back(
      withFlags(dxfPoint(16, DxfType::kPoint3, TZ_DXF_GET(P, AcGePoint3d, asPoint(o->viewDirection())),
                         TZ_DXF_SET(P, const AcGePoint3d&, o->setViewDirection(AcGeVector3d(v.x, v.y, v.z)))),
                kDxfAxesApart));
  f.push_back(withFlags(dxfPoint(17, DxfType::kPoint3, TZ_DXF_GET(P, AcGePoint3d, o->viewTarget()),
                                 TZ_DXF_SET(P, const AcGePoint3d&, o->setViewTarget(v))),
                        kDxfAxesApart));
  f.push_back(plain(dxfFixed(42, DxfType::kReal, 50)));
  f.push_back(plain(dxfFixed(43, DxfType::kReal, 0)));
  f.push_back(plain(dxfFixed(44, DxfType::kReal, 0)));
  f.push_back(dxfReal(45, TZ_DXF_GET(P, double, o->viewHeight()), TZ_DXF_SET(P, double, {
                        if (v > 0) o->setViewHeight(v);
                      })));
  f.push_back(plain(dxfFixed(50, DxfType::kReal, 0)));
  f.push_back(
      dxfAngle(51, TZ_DXF_GET(P, double, o->twistAngle()), TZ_DXF_SET(P, double, o->setTwistAngle(v)), 0, 0));
  f.push_back(plain(dxfFixed(72, DxfType::kInt16, 1000)));
  f.push_back(dxfHandleRun(331, frozenHandles, setFrozen));
  f.push_back(dxfInt(90, DxfType::kInt32, flagsOf, setFlags));
  // The clip entity may come later in the file: linked once it exists.
  f.push_back(dxfHandle(340, TZ_DXF_GET(P, AcDbObjectId, o->nonRectClipEntityId()),
                        TZ_DXF_SET(P, AcDbObjectId, o->setNonRectClipEntityId(v)),
                        kDxfDeferred | kDxfOmitDefault));
  f.push_back(plain(dxfFixedText(1, "")));
  f.push_back(plain(dxfFixed(281, DxfType::kInt16, 0)));
  f.push_back(plain(dxfFixed(71, DxfType::kInt16, 1)));
  f.push_back(plain(dxfFixed(74, DxfType::kInt16, 0)));
  f.push_back(plain(dxfFixed(110, DxfType::kPoint3, 0, 0, 0)));
  f.push_back(plain(dxfFixed(111, DxfType::kPoint3, 1, 0, 0)));
  f.push_back(plain(dxfFixed(112, DxfType::kPoint3, 0, 1, 0)));
  f.push_back(plain(dxfFixed(79, DxfType::kInt16, 0)));
  f.push_back(plain(dxfFixed(146, DxfType::kReal, 0)));
  f.push_back(plain(dxfFixed(170, DxfType::kInt16, 0)));
  f.push_back(plain(dxfFixed(61, DxfType::kInt16, 5)));
  k.subclasses = {dxfEntitySubclass(), DxfSubclass{"AcDbViewport", f, {}}};
  return k;
}

}  // namespace

void dxfAddViewportKinds(std::vector<DxfKind>& out) { out.push_back(viewportKind()); }
