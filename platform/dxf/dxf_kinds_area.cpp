// Kinds of hatches and wipeouts. A hatch's groups come in runs whose meaning depends on
// what came before (loops, pattern lines), so it is read and written by one function over
// its whole subclass; groups it does not model are kept in the order the file had them
// and written after the modelled ones. A wipeout is a table of fields.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include "platform/db/hatch.h"
#include "platform/db/hatch_pattern_catalogue.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/object_peek.h"
#include "platform/db/wipeout.h"
#include "platform/dxf/dxf_context.h"
#include "platform/dxf/dxf_record.h"
#include "platform/dxf/dxf_tag_reader.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
double rad(double deg) { return deg * kPi / 180.0; }
double deg(double r) { return r * 180.0 / kPi; }

// Reads the value of the group at the cursor as a real, an integer or a handle.
struct Reader {
  DxfTagCursor& c;
  DxfReadContext& ctx;
  bool ok = true;
  int code() const { return c.done() ? -1 : c.cur().code; }
  bool atEnd() const { return c.done() || c.cur().code == 100 || c.cur().code >= 1000; }
  double real() {
    double v = 0;
    if (ok && !c.done()) ok = ctx.real(c, c.cur(), v);
    ++c.i;
    return v;
  }
  long long integer(DxfType t = DxfType::kInt32) {
    long long v = 0;
    if (ok && !c.done()) ok = ctx.integer(c, c.cur(), t, v);
    ++c.i;
    return v;
  }
  // A group of the given code must come next.
  bool expect(int code) {
    if (!ok) return false;
    if (c.done() || c.cur().code != code) {
      const long line = c.done() ? (c.n > 0 ? c.tags[c.n - 1].line : 0) : c.cur().line;
      ctx.reject(line, "group code " + std::to_string(code) + " expected" +
                           (c.done() ? std::string(" at the end of the object")
                                     : ", found " + std::to_string(c.cur().code)));
      ok = false;
    }
    return ok;
  }
  double realOf(int code) { return expect(code) ? real() : 0; }
  long long intOf(int code, DxfType t = DxfType::kInt32) { return expect(code) ? integer(t) : 0; }
  void keep(RawTags& raw) {
    raw.push_back(RawTag{c.cur().code, ctx.text(c, c.cur())});
    ++c.i;
  }
};

void keepRaw(AcDbObject* obj, const char* marker, const RawTags& raw) {
  if (raw.empty()) return;
  RawTags& keep = obj->unmodelledTagsForWrite();
  keep.push_back(RawTag{100, marker});
  keep.insert(keep.end(), raw.begin(), raw.end());
}

bool rawHas(const AcDbObject* o, int code) {
  for (const RawTag& t : o->unmodelledTags())
    if (t.code == code) return true;
  return false;
}

// A sane bound for counts a file gives, so a bad count cannot ask for the moon.
bool countOk(Reader& r, long long n, const char* what) {
  if (n >= 0 && n <= 10000000) return true;
  const long line = r.c.i > 0 ? r.c.tags[r.c.i - 1].line : 0;
  r.ctx.reject(line, std::string("a bad count of ") + what + ": " + std::to_string(n));
  r.ok = false;
  return false;
}

// ---- HATCH ----
using H = AcDbHatch;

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
bool edgeAngles(Reader& r, double& a0, double& a1) {
  const double d0 = r.realOf(50), d1 = r.realOf(51);
  if (!r.ok) return false;
  if (!std::isfinite(d0) || !std::isfinite(d1)) {
    r.ctx.reject(r.c.tags[r.c.i - 1].line, "a hatch edge whose angles are not finite");
    r.ok = false;
    return false;
  }
  a0 = rad(std::fmod(d0, 360.0));
  a1 = rad(std::fmod(d1, 360.0));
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

bool readLoop(Reader& r, H* h, std::vector<std::vector<AcDbObjectId>>& sources) {
  const long long type = r.intOf(92);
  if (!r.ok) return false;
  std::vector<AcGePoint2d> pts;
  std::vector<double> bulges;
  if (type & 2) {
    const long long hasBulge = r.intOf(72, DxfType::kInt16);
    r.intOf(73, DxfType::kInt16);
    const long long n = r.intOf(93);
    if (!r.ok || !countOk(r, n, "vertices")) return false;
    for (long long i = 0; i < n && r.ok && r.code() == 10; ++i) {  // as many as follow
      const double x = r.realOf(10), y = r.realOf(20);
      double b = 0;
      if (hasBulge && r.code() == 42) b = r.real();
      pts.push_back(AcGePoint2d(x, y));
      bulges.push_back(b);
    }
  } else {
    const long long n = r.intOf(93);
    if (!r.ok || !countOk(r, n, "edges")) return false;
    for (long long i = 0; i < n && r.ok && r.code() == 72; ++i) {  // as many as follow
      const long long edge = r.intOf(72, DxfType::kInt16);
      if (edge == 1) {
        const double x0 = r.realOf(10), y0 = r.realOf(20);
        r.realOf(11);
        r.realOf(21);
        pts.push_back(AcGePoint2d(x0, y0));
        bulges.push_back(0);
      } else if (edge == 2) {
        const double cx = r.realOf(10), cy = r.realOf(20), rad0 = r.realOf(40);
        double a0 = 0, a1 = 0;
        if (!edgeAngles(r, a0, a1)) return false;
        const bool ccw = r.intOf(73, DxfType::kInt16) != 0;
        addArcEdge(pts, bulges, cx, cy, rad0, a0, a1, ccw);
      } else if (edge == 3) {
        // An elliptical arc: followed by short straight pieces.
        const double cx = r.realOf(10), cy = r.realOf(20), mx = r.realOf(11), my = r.realOf(21);
        const double ratio = r.realOf(40);
        double a0 = 0, a1 = 0;
        if (!edgeAngles(r, a0, a1)) return false;
        const bool ccw = r.intOf(73, DxfType::kInt16) != 0;
        if (!ccw) std::swap(a0, a1);
        a1 = a0 + sweepOf(a0, a1, true);
        const int steps = 64;
        std::vector<AcGePoint2d> arc;
        for (int k = 0; k < steps; ++k) {
          const double t = a0 + (a1 - a0) * k / steps;
          arc.push_back(AcGePoint2d(cx + mx * std::cos(t) - my * ratio * std::sin(t),
                                    cy + my * std::cos(t) + mx * ratio * std::sin(t)));
        }
        if (!ccw) std::reverse(arc.begin(), arc.end());
        for (const AcGePoint2d& p : arc) {
          pts.push_back(p);
          bulges.push_back(0);
        }
      } else if (edge == 4) {
        // A spline: its control points (and fit points) stand for it.
        r.intOf(94);
        r.intOf(73, DxfType::kInt16);
        r.intOf(74, DxfType::kInt16);
        const long long knots = r.intOf(95), ctl = r.intOf(96);
        if (!r.ok || !countOk(r, knots, "knots") || !countOk(r, ctl, "control points")) return false;
        for (long long k = 0; k < knots && r.ok; ++k) r.realOf(40);
        for (long long k = 0; k < ctl && r.ok; ++k) {
          const double x = r.realOf(10), y = r.realOf(20);
          if (r.code() == 42) r.real();
          pts.push_back(AcGePoint2d(x, y));
          bulges.push_back(0);
        }
        if (r.code() == 97) {
          const long long fit = r.integer();
          if (!countOk(r, fit, "fit points")) return false;
          for (long long k = 0; k < fit && r.ok; ++k) {
            r.realOf(11);
            r.realOf(21);
          }
          if (r.code() == 12) {
            r.real();
            r.realOf(22);
          }
          if (r.code() == 13) {
            r.real();
            r.realOf(23);
          }
        }
      } else if (r.ok) {
        r.ctx.reject(r.c.tags[r.c.i - 1].line, "an unknown hatch edge type " + std::to_string(edge));
        r.ok = false;
      }
    }
  }
  std::vector<AcDbObjectId> ids;
  if (r.ok && r.code() == 97) {
    const long long n = r.integer();
    if (!countOk(r, n, "source objects")) return false;
    for (long long k = 0; k < n && r.expect(330); ++k) {
      ids.push_back(r.ctx.refOf(r.c, r.c.cur()));
      ++r.c.i;
    }
  }
  if (!r.ok) return false;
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
  if (h->appendLoop(static_cast<Adesk::Int32>(type & ~2), va, ba) != Acad::eOk) {
    r.ctx.reject(r.c.i > 0 ? r.c.tags[r.c.i - 1].line : 0, "a hatch loop with too few vertices");
    r.ok = false;
    return false;
  }
  sources.push_back(ids);
  return true;
}

bool readHatch(AcDbObject* obj, DxfTagCursor& c, DxfReadContext& ctx) {
  H* h = static_cast<H*>(obj);
  Reader r{c, ctx};
  RawTags raw;
  double elevation = 0, angle = 0, scale = 1;
  AcGeVector3d normal(0, 0, 1);
  std::string name = "SOLID";
  bool solid = false, isDouble = false;
  long long patternType = 1, style = 0;
  bool assoc = false;
  std::vector<TzHatchPatternLine> lines;
  std::vector<std::vector<AcDbObjectId>> sources;
  while (r.ok && !r.atEnd()) {
    switch (r.code()) {
      case 10: r.real(); break;
      case 20: r.real(); break;
      case 30: elevation = r.real(); break;
      case 210: normal.x = r.real(); break;
      case 220: normal.y = r.real(); break;
      case 230: normal.z = r.real(); break;
      case 2:
        name = ctx.text(c, c.cur());
        ++c.i;
        break;
      case 70: solid = r.integer(DxfType::kInt16) != 0; break;
      case 71: assoc = r.integer(DxfType::kInt16) != 0; break;
      case 91: {
        const long long n = r.integer();
        if (!countOk(r, n, "loops")) break;
        // A count that promises more loops than follow is taken for the loops that do, so
        // that the hatch is written with its true count.
        for (long long k = 0; k < n && r.ok && r.code() == 92; ++k) readLoop(r, h, sources);
        break;
      }
      case 75: style = r.integer(DxfType::kInt16); break;
      case 76: patternType = r.integer(DxfType::kInt16); break;
      case 52: angle = rad(r.real()); break;
      case 41: scale = r.real(); break;
      case 77: isDouble = r.integer(DxfType::kInt16) != 0; break;
      case 78: {
        const long long n = r.integer(DxfType::kInt16);
        if (!countOk(r, n, "pattern lines")) break;
        for (long long k = 0; k < n && r.ok; ++k) {
          TzHatchPatternLine l;
          l.angle = rad(r.realOf(53));
          l.baseX = r.realOf(43);
          l.baseY = r.realOf(44);
          l.offsetX = r.realOf(45);
          l.offsetY = r.realOf(46);
          const long long dashes = r.intOf(79, DxfType::kInt16);
          if (!r.ok || !countOk(r, dashes, "dashes")) break;
          for (long long d = 0; d < dashes && r.ok; ++d) l.dashes.push_back(r.realOf(49));
          lines.push_back(l);
        }
        break;
      }
      default: r.keep(raw);
    }
  }
  if (!r.ok) return false;
  const long line = c.i > 0 ? c.tags[c.i - 1].line : 0;
  if (normal.length() > 0) h->setNormal(normal);
  h->setElevation(elevation);
  h->setHatchStyle(static_cast<H::HatchStyle>(style >= 0 && style <= 2 ? style : 0));
  const H::HatchPatternType type =
      static_cast<H::HatchPatternType>(patternType >= 0 && patternType <= 2 ? patternType : 1);
  // The user-defined pattern's 41 is its spacing; the others' their scale.
  const double space = type == H::kUserDefined ? scale : 1;
  if (type == H::kUserDefined) scale = 1;
  if (!(scale > 0)) scale = 1;
  if (h->setPatternData(type, name.c_str(), angle, scale, space > 0 ? space : 1, isDouble, solid, lines) !=
      Acad::eOk) {
    ctx.reject(line, "a hatch pattern that cannot be kept: " + dxfQuoteForMessage(name));
    return false;
  }
  h->setAssociative(assoc);
  for (std::size_t k = 0; k < sources.size(); ++k) {
    if (sources[k].empty()) continue;
    AcDbObjectIdArray ids;
    for (const AcDbObjectId& id : sources[k]) ids.append(id);
    h->setAssocObjIdsAt(static_cast<int>(k), ids);  // ids that name no entity are not kept
  }
  keepRaw(obj, "AcDbHatch", raw);
  return true;
}

void writeHatch(const AcDbObject* obj, DxfWriteContext& ctx) {
  const H* h = static_cast<const H*>(obj);
  DxfTagWriter& w = ctx.w();
  const AcGeVector3d n = h->normal();
  w.point(10, 0, 0, h->elevation());
  w.point(210, n.x, n.y, n.z);
  w.str(2, h->patternName());
  w.integer(70, h->isSolidFill() ? 1 : 0);
  w.integer(71, h->associative() ? 1 : 0);
  w.integer(91, h->numLoops());
  for (int k = 0; k < h->numLoops(); ++k) {
    Adesk::Int32 type = 0;
    AcGePoint2dArray v;
    AcGeDoubleArray b;
    h->getLoopAt(k, type, v, b);
    bool bulged = false;
    for (int i = 0; i < b.length(); ++i) bulged = bulged || b[i] != 0;
    w.integer(92, type | 2);
    w.integer(72, bulged ? 1 : 0);
    w.integer(73, 1);
    w.integer(93, v.length());
    for (int i = 0; i < v.length(); ++i) {
      w.point(10, v[i].x, v[i].y);
      if (bulged) w.real(42, i < b.length() ? b[i] : 0);
    }
    AcDbObjectIdArray ids;
    h->getAssocObjIdsAt(k, ids);
    std::vector<std::uint64_t> handles;
    for (int i = 0; i < ids.length(); ++i)
      if (ctx.handleOf(ids[i]) != 0) handles.push_back(ctx.handleOf(ids[i]));
    w.integer(97, static_cast<long long>(handles.size()));
    for (std::uint64_t x : handles) w.handle(330, x);
  }
  w.integer(75, h->hatchStyle());
  w.integer(76, h->patternType());
  if (!h->isSolidFill()) {
    w.real(52, deg(h->patternAngle()));
    w.real(41, h->patternType() == H::kUserDefined ? h->patternSpace() : h->patternScale());
    w.integer(77, h->patternDouble() ? 1 : 0);
  }
  const int lines = h->numPatternDefinitions();
  if (!h->isSolidFill() || lines > 0) {
    w.integer(78, lines);
    for (int k = 0; k < lines; ++k) {
      double a = 0, bx = 0, by = 0, ox = 0, oy = 0;
      AcGeDoubleArray dashes;
      h->getPatternDefinitionAt(k, a, bx, by, ox, oy, dashes);
      w.real(53, deg(a));
      w.real(43, bx);
      w.real(44, by);
      w.real(45, ox);
      w.real(46, oy);
      w.integer(79, dashes.length());
      for (int d = 0; d < dashes.length(); ++d) w.real(49, dashes[d]);
    }
  }
  // Seed points are the file's; a hatch made here has none.
  if (!rawHas(obj, 98)) w.integer(98, 0);
}

DxfKind hatchKind() {
  DxfKind k;
  k.dxfName = "HATCH";
  k.cls = &H::desc;
  k.create = +[]() -> AcDbObject* { return new H; };
  k.isEntity = true;
  k.subclasses = {dxfEntitySubclass(), DxfSubclass{"AcDbHatch", {dxfCustom(-1, readHatch, writeHatch)}, {}}};
  return k;
}

// ---- WIPEOUT ----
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
      dxfRunAt<&S::clip>(91, "clip vertices", {dxfAt<&V::x>(14, DxfType::kReal), dxfAt<&V::y>(24, DxfType::kReal)}),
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

void dxfAddAreaKinds(std::vector<DxfKind>& out) {
  out.push_back(hatchKind());
  out.push_back(wipeoutKind());
}
