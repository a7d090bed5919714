// The WIPEOUT kind: a table of fields over a staging record (its frame is taken by the
// wipeout all together). Hatches are in dxf_kinds_hatch.cpp.
#include <cmath>
#include <memory>
#include <vector>
#include "platform/db/wipeout.h"
#include "platform/dxf/dxf_context.h"
#include "platform/dxf/dxf_record.h"

namespace {

using W = AcDbWipeout;

// What a file gives of a wipeout's image frame, taken by the wipeout all together. The
// frame is placed only by its insertion point's x (group 10): a part without it, and
// without clip vertices, leaves the wipeout's boundary as it was. Reals read are finite,
// so NaN marks the x as not given.
struct WipeoutValues {
  struct ClipVertex {
    double x = 0, y = 0;
  };
  AcGePoint3d position{std::nan(""), 0, 0};
  AcGePoint3d u{1, 0, 0}, v{0, 1, 0}, size{1, 1, 0};
  long long display = -1, clipping = -1;  // negative: not given, not applied
  long long clipType = 1;                 // 1 a rectangle, anything else a polygon
  std::vector<ClipVertex> clip;
};

void loadWipeout(const AcDbObject* obj, WipeoutValues& s, DxfWriteContext&) {
  const W* wo = static_cast<const W*>(obj);
  const AcGeVector3d u = wo->uVector(), v = wo->vVector();
  const AcGePoint2d size = wo->imageSize();
  s.position = wo->position();
  s.u = AcGePoint3d(u.x, u.y, u.z);
  s.v = AcGePoint3d(v.x, v.y, v.z);
  s.size = AcGePoint3d(size.x, size.y, 0);
  s.display = wo->displayOptions();
  s.clipping = wo->isClipped() ? 1 : 0;
  s.clipType = wo->clipBoundaryType() == W::kRect ? 1 : 2;
  const AcArray<AcGePoint2d> clip = wo->clipBoundary();
  for (int i = 0; i < clip.length(); ++i) s.clip.push_back(WipeoutValues::ClipVertex{clip[i].x, clip[i].y});
}

bool applyWipeout(AcDbObject* obj, WipeoutValues& s, DxfReadContext& ctx, long line) {
  W* wo = static_cast<W*>(obj);
  const bool placed = !std::isnan(s.position.x);
  if (placed || !s.clip.empty()) {
    AcArray<AcGePoint2d> clip;
    for (const WipeoutValues::ClipVertex& p : s.clip) clip.append(AcGePoint2d(p.x, p.y));
    const AcGePoint3d at(placed ? s.position.x : 0, s.position.y, s.position.z);
    if (wo->setFromImageFrame(at, AcGeVector3d(s.u.x, s.u.y, s.u.z), AcGeVector3d(s.v.x, s.v.y, s.v.z),
                              AcGePoint2d(s.size.x, s.size.y), s.clipType == 1 ? W::kRect : W::kPoly,
                              clip) != Acad::eOk) {
      ctx.reject(line, "a wipeout whose frame or clip boundary encloses nothing");
      return false;
    }
  }
  if (s.display >= 0) wo->setDisplayOptions(static_cast<int>(s.display));
  if (s.clipping >= 0) wo->setClipped(s.clipping != 0);
  return true;
}

DxfKind wipeoutKind() {
  DxfKind k;
  k.dxfName = "WIPEOUT";
  k.cls = &W::desc;
  k.create = +[]() -> AcDbObject* { return new W; };
  k.isEntity = true;
  k.className = "AcDbWipeout";
  k.appName = "WipeOut|AutoCAD Express Tool|expresstools@autodesk.com";
  k.proxyFlags = 127;
  // The image data lie under AcDbWipeout, as the common writers put them; files that put
  // them under AcDbRasterImage are read too, each part given to the wipeout in turn. The
  // image file's link, brightness, contrast and fade are written anew every time.
  using S = WipeoutValues;
  using V = WipeoutValues::ClipVertex;
  const std::shared_ptr<const DxfStage> frame = dxfStage<S, loadWipeout, applyWipeout>({
      dxfAnew<void>(90, DxfType::kInt32, 0),
      dxfAt<&S::position>(10, DxfType::kPoint3, kDxfAxesApart),
      dxfAt<&S::u>(11, DxfType::kPoint3, kDxfAxesApart),
      dxfAt<&S::v>(12, DxfType::kPoint3, kDxfAxesApart),
      dxfAt<&S::size>(13, DxfType::kPoint2, kDxfAxesApart),
      dxfAnew<void>(340, DxfType::kHandle, 0),
      dxfAt<&S::display>(70, DxfType::kInt16),
      dxfAt<&S::clipping>(280, DxfType::kInt16),
      dxfAnew<void>(281, DxfType::kInt16, 50),
      dxfAnew<void>(282, DxfType::kInt16, 50),
      dxfAnew<void>(283, DxfType::kInt16, 0),
      dxfAnew<void>(360, DxfType::kHandle, 0),
      dxfAt<&S::clipType>(71, DxfType::kInt16),
      // Each vertex's y must come right after its x.
      dxfRunAt<&S::clip>(91, "clip vertices",
                         {dxfAt<&V::x>(14, DxfType::kReal), dxfAt<&V::y>(24, DxfType::kReal)}),
  });
  DxfSubclass image{"AcDbRasterImage", {}, {}};
  image.readOnly = true;
  image.stage = frame;
  DxfSubclass wipeout{"AcDbWipeout", {}, {}};
  wipeout.stage = frame;
  k.subclasses = {dxfEntitySubclass(), image, wipeout};
  return k;
}

}  // namespace

void dxfAddAreaKinds(std::vector<DxfKind>& out) { out.push_back(wipeoutKind()); }
