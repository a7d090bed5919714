/*
 * Turns database entities into cairo paths in page millimetres. drawEntity filters by visibility,
 * type and layer, works out one ink from the entity, its layer and the enclosing reference, then
 * hands the entity to the routine for its kind and counts the outcome in the report. Strokes are
 * collected while the ink stays the same and go out in one operation; a fill or a change of ink
 * sends them out first, which keeps the drawing order. finish must run before the page ends,
 * because the destructor discards strokes still held.
 */
#include "plot/painter.h"
#include <cairo.h>
#include <algorithm>
#include <cmath>
#include "platform/db/attribute.h"
#include "platform/db/attribute_definition.h"
#include "platform/db/block_reference.h"
#include "platform/db/entity.h"
#include "platform/db/mtext.h"
#include "platform/db/object_pointer.h"
#include "platform/db/text.h"
#include "platform/db/unknown_object.h"
#include "platform/db/viewport.h"
#include "plot/plot_report.h"

namespace {

constexpr int kDefaultWeight = 25;  // hundredths of a millimetre

}  // namespace

// Square root of the plane's area factor, so stretching x by 2 and y by 8 gives 4. A mirrored
// transform still gives a positive number, and z plays no part.
double tzPlaneScale(const AcGeMatrix3d& m) {
  return std::sqrt(std::fabs(m.entry[0][0] * m.entry[1][1] - m.entry[0][1] * m.entry[1][0]));
}

TzPainter::TzPainter(cairo_t* cr, TzPlotShared& shared, double devicePerMm)
    : m_cr(cr), m_shared(shared), m_devicePerMm(devicePerMm) {}

TzDrawState TzPainter::pageState(double x0, double y0) const {
  TzDrawState s;
  s.toPage = AcGeMatrix3d::translation(AcGeVector3d(-x0, -y0, 0));
  s.scale = 1;
  s.byBlockColor.setColorIndex(7);
  s.byBlockWeight = kDefaultWeight;
  return s;
}

// The layer found is handed back even when the answer is false; inkOf needs it rather than the
// entity's own.
bool TzPainter::layerPrints(const AcDbEntity* ent, const TzDrawState& s, AcDbObjectId& layer) const {
  layer = ent->layerId();
  if (layer == m_shared.styles->layerZero() && !s.layerForZero.isNull()) layer = s.layerForZero;
  if (!m_shared.styles->layer(layer).prints) return false;
  return s.frozenHere == nullptr || s.frozenHere->count(layer) == 0;
}

AcCmColor TzPainter::resolvedColor(const AcDbEntity* ent, AcDbObjectId layer, const TzDrawState& s) const {
  AcCmColor c = ent->color();
  if (c.isByLayer()) c = m_shared.styles->layer(layer).color;
  else if (c.isByBlock()) c = s.byBlockColor;
  if (c.isByLayer() || c.isByBlock()) c.setColorIndex(7);
  return c;
}

TzInk TzPainter::inkOf(const AcDbEntity* ent, AcDbObjectId layer, const TzDrawState& s) const {
  TzPlotStyles& styles = *m_shared.styles;
  const TzLayerLook& look = styles.layer(layer);
  TzInk ink;
  if (!m_shared.options.monochrome) {
    const std::uint32_t rgb = tzPrintedRgb(resolvedColor(ent, layer, s));
    ink.r = ((rgb >> 16) & 0xFF) / 255.0;
    ink.g = ((rgb >> 8) & 0xFF) / 255.0;
    ink.b = (rgb & 0xFF) / 255.0;
  }
  int weight = ent->lineWeight();
  if (weight == AcDb::kLnWtByLayer) weight = look.weight;
  else if (weight == AcDb::kLnWtByBlock) weight = s.byBlockWeight;
  // Other negative weights, including a layer or reference weight that is itself symbolic, end
  // here; 25 then gives 0.25 mm.
  if (weight < 0) weight = kDefaultWeight;
  ink.widthMm = weight / 100.0;
  AcDbObjectId linetype = ent->linetypeId();
  if (linetype.isNull() || linetype == styles.byLayerLinetype()) linetype = look.linetype;
  else if (linetype == styles.byBlockLinetype()) linetype = s.byBlockLinetype;
  const TzDashes& dashes = styles.dashes(linetype);
  if (!dashes.lengths.empty()) {
    // Dash lengths are drawing units of the entity's space, scaled by the entity's and the
    // drawing's linetype scales, then carried to the page like the geometry.
    const double k = ent->linetypeScale() * styles.ltscale() * s.scale;
    const double dot = std::max(ink.widthMm, 0.1);
    std::vector<double> onOff;  // starts with a dash
    double lead = 0, total = 0;
    for (double v : dashes.lengths) {
      const bool on = v >= 0;
      const double len = v == 0 ? dot : std::fabs(v) * k;
      total += len;
      if (onOff.empty() && !on) {
        lead += len;  // a pattern that starts with a gap: the gap is moved to the end
        continue;
      }
      // An even count means the next slot is a dash. A length of the same kind as the last one is
      // added to it, so 3, 2, -1 at factor 1 becomes 5 on, 1 off.
      if (on == (onOff.size() % 2 == 0)) onOff.push_back(len);
      else onOff.back() += len;
    }
    if (lead > 0) {
      if (onOff.size() % 2 == 0) onOff.back() += lead;
      else onOff.push_back(lead);
    }
    // Cairo repeats an odd list with dashes and gaps swapped on the second pass; a zero gap keeps
    // the count even.
    if (onOff.size() % 2 == 1) onOff.push_back(0);
    // A pattern finer than the pen would print as a grey line: draw it continuous.
    if (total >= 4 * ink.widthMm && total >= 0.5 && onOff.size() >= 2) {
      ink.dashMm = onOff;
      // Starts the line inside the moved gap: at factor 1, -2, 5 becomes 5 on, 2 off, total 7, and
      // offset 5 begins with the 2 off.
      ink.dashOffsetMm = lead > 0 ? total - lead : 0;
    }
  }
  return ink;
}

void TzPainter::setSource(const TzInk& ink) { cairo_set_source_rgb(m_cr, ink.r, ink.g, ink.b); }

AcGePoint2d TzPainter::toPage(const AcGePoint3d& p, const TzDrawState& s) const {
  const AcGeMatrix3d& m = s.toPage;
  return AcGePoint2d(m.entry[0][0] * p.x + m.entry[0][1] * p.y + m.entry[0][2] * p.z + m.entry[0][3],
                     m.entry[1][0] * p.x + m.entry[1][1] * p.y + m.entry[1][2] * p.z + m.entry[1][3]);
}

void TzPainter::pathThrough(const std::vector<AcGePoint3d>& pts, bool closed, const TzDrawState& s) {
  if (pts.empty()) return;
  const AcGePoint2d first = toPage(pts.front(), s);
  cairo_move_to(m_cr, first.x, first.y);
  for (std::size_t i = 1; i < pts.size(); ++i) {
    const AcGePoint2d p = toPage(pts[i], s);
    cairo_line_to(m_cr, p.x, p.y);
  }
  if (closed) cairo_close_path(m_cr);
}

namespace {

bool sameInk(const TzInk& a, const TzInk& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.widthMm == b.widthMm && a.dashMm == b.dashMm &&
         a.dashOffsetMm == b.dashOffsetMm;
}

constexpr std::size_t kMaxPendingPaths = 512;

}  // namespace

void TzPainter::applyStroke(const TzInk& ink) {
  setSource(ink);
  // The context's unit is a millimetre, so this is at least one device unit: at 10 per mm, a 0.05
  // mm pen prints at 0.1 mm.
  cairo_set_line_width(m_cr, std::max(ink.widthMm, 1.0 / m_devicePerMm));
  cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
  if (ink.dashMm.empty()) cairo_set_dash(m_cr, nullptr, 0, 0);
  else cairo_set_dash(m_cr, ink.dashMm.data(), static_cast<int>(ink.dashMm.size()), ink.dashOffsetMm);
  cairo_stroke(m_cr);
}

// The held paths are joined into one and stroked with m_pendingInk. Cairo's stroke consumes the
// current path, hence the copy taken first and put back last.
void TzPainter::flushStrokes() {
  if (m_pending.empty()) return;
  // The path being built (of whatever is drawn next) waits while the held strokes go out.
  cairo_path_t* current = cairo_copy_path(m_cr);
  cairo_new_path(m_cr);
  for (cairo_path_t* p : m_pending) {
    cairo_append_path(m_cr, p);
    cairo_path_destroy(p);
  }
  m_pending.clear();
  applyStroke(m_pendingInk);
  cairo_append_path(m_cr, current);
  cairo_path_destroy(current);
}

void TzPainter::finish() { flushStrokes(); }

TzPainter::~TzPainter() {
  for (cairo_path_t* p : m_pending) cairo_path_destroy(p);
}

void TzPainter::stroke(const TzInk& ink) {
  // Must come before m_pendingInk changes, since the flush draws with it.
  if (!m_pending.empty() && (!sameInk(ink, m_pendingInk) || m_pending.size() >= kMaxPendingPaths)) flushStrokes();
  m_pending.push_back(cairo_copy_path(m_cr));
  m_pendingInk = ink;
  cairo_new_path(m_cr);
}

void TzPainter::fill(const TzInk& ink, bool evenOdd) {
  // Earlier strokes must lie under this fill; the flush leaves the path to be filled in place.
  flushStrokes();
  setSource(ink);
  cairo_set_fill_rule(m_cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  cairo_fill(m_cr);
}

double TzPainter::chord(const TzDrawState& s) const {
  // A quarter of a device unit, not below 0.005 mm, taken back to the state's units: at 10 units
  // per mm and scale 0.01 that is 2.5.
  const double mm = std::max(0.25 / m_devicePerMm, 0.005);
  return s.scale > 0 ? mm / s.scale : mm;
}

void TzPainter::arcPoints(const AcGePoint3d& c, const AcGeVector3d& u, const AcGeVector3d& v, double r,
                          double start, double sweep, const TzDrawState& s, std::vector<AcGePoint3d>& out) const {
  const double tol = chord(s);
  // A chord over angle t strays r(1 - cos(t/2)) from the arc; this is solved for t. With r 100 and
  // tolerance 0.5 the step is about 0.2, so a full circle gets 32 pieces. Once the tolerance
  // reaches the radius, a fixed step of 1 radian is used, which also covers a zero radius.
  const double step = tol >= r ? 1.0 : 2 * std::acos(1 - tol / r);
  const int n = static_cast<int>(std::clamp(std::ceil(std::fabs(sweep) / std::max(step, 1e-4)), 2.0, 20000.0));
  // Both ends are included, n + 1 points in all; u and v already carry the radius.
  for (int i = 0; i <= n; ++i) {
    const double a = start + sweep * i / n;
    out.push_back(c + u * std::cos(a) + v * std::sin(a));
  }
}

void TzPainter::drawById(AcDbObjectId id, const TzDrawState& s) {
  AcDbEntityPointer ent(id, AcDb::kForRead);
  if (!ent) {
    m_shared.report->fail("it cannot be opened");
    return;
  }
  drawEntity(ent.object(), s);
}

void TzPainter::drawEntity(AcDbEntity* ent, const TzDrawState& s) {
  if (ent->visibility() == AcDb::kInvisible) return;
  if (AcDbViewport::cast(ent) != nullptr) return;             // drawn by the sheet, after its other entities
  if (AcDbAttributeDefinition::cast(ent) != nullptr) return;  // shown by the references' attributes
  AcDbObjectId layer;
  if (!layerPrints(ent, s, layer)) return;
  if (const AcDbBlockReference* ref = AcDbBlockReference::cast(ent)) {
    drawReference(ref, layer, s);
    return;
  }
  const TzInk ink = inkOf(ent, layer, s);
  TzPlotReport& report = *m_shared.report;
  // Attributes are texts as well; an invisible one draws nothing yet counts as drawn.
  if (const AcDbText* text = AcDbText::cast(ent)) {
    const AcDbAttribute* attr = AcDbAttribute::cast(ent);
    if (attr == nullptr || !attr->isInvisible()) drawText(text, ink, s);
    ++report.drawn;
    return;
  }
  if (const AcDbMText* mtext = AcDbMText::cast(ent)) {
    drawMText(mtext, ink, s);
    ++report.drawn;
    return;
  }
  if (drawCurve(ent, ink, s) || drawFill(ent, ink, s)) {
    ++report.drawn;
    return;
  }
  if (const AcDbUnknownEntity* u = AcDbUnknownEntity::cast(ent)) {
    if (drawRaw(u, layer, ink, s)) ++report.drawn;
    else report.skip(u->dxfName().empty() ? "unknown" : u->dxfName());
    return;
  }
  // Classes without a DXF name are listed under their class name.
  const char* kind = ent->isA()->dxfName();
  report.skip(kind != nullptr ? kind : ent->isA()->name());
}
