// Texts, attributes and multi-line texts: the glyphs of the font the database measures
// them in, placed where their extents are computed.
#include <cairo.h>
#include <cmath>
#include "platform/db/mtext.h"
#include "platform/db/mtext_lines.h"
#include "platform/db/plane_frame.h"
#include "platform/db/text.h"
#include "platform/db/text_frame.h"
#include "platform/db/text_metrics.h"
#include "platform/db/text_style_font.h"
#include "plot/glyph_outlines.h"
#include "plot/painter.h"
#include "plot/plot_report.h"

namespace {
constexpr double kLinePitch = 5.0 / 3.0;  // lines of a multi-line text, in text heights, as measured
}

// Adds the outlines of the whole string to one path and fills it once.
void TzPainter::glyphRun(const CString& gbk, TzGlyphFace* face, const AcGePoint3d& origin, const AcGeVector3d& x,
                         const AcGeVector3d& y, double shear, double sx, double sy, const TzInk& ink,
                         const TzDrawState& s) {
  // Font units to the run's (gx, gy): sx along, sy across; then the text's frame.
  double pen = 0;
  for (char32_t cp : tzGbkCodePoints(gbk.str())) {
    const TzGlyphOutline& g = face->glyph(cp);
    std::size_t k = 0;
    // Takes the next coordinate pair, so each command must ask for exactly as many as it owns: one
    // for M and L, three for C. The shear slides a point along x by its height: at height 10 and
    // shear 0.2 by 2.
    auto next = [&]() {
      const double gx = pen + g.xy[k] * sx, gy = g.xy[k + 1] * sy;
      k += 2;
      return toPage(origin + x * (gx + gy * shear) + y * gy, s);
    };
    for (char op : g.ops) {
      if (op == 'M') {
        const AcGePoint2d p = next();
        cairo_move_to(m_cr, p.x, p.y);
      } else if (op == 'L') {
        const AcGePoint2d p = next();
        cairo_line_to(m_cr, p.x, p.y);
      } else if (op == 'C') {
        // Declarators in one declaration are evaluated left to right, so the pairs are read in
        // order; as arguments of one call their order would be unspecified.
        const AcGePoint2d a = next(), b = next(), c = next();
        cairo_curve_to(m_cr, a.x, a.y, b.x, b.y, c.x, c.y);
      } else {
        cairo_close_path(m_cr);
      }
    }
    // A glyph without an outline, such as a space, still moves the pen.
    pen += g.advance * sx;
  }
  fill(ink, false);
}

void TzPainter::drawText(const AcDbText* text, const TzInk& ink, const TzDrawState& s) {
  TzTextFrame f;
  if (!tzTextFrame(*text, f)) return;
  const TextStyleFont font = tzTextStyleFont(text->textStyle(), text->database());
  TzGlyphFace* face = m_shared.glyphs->faceFor(font);
  if (face == nullptr) {
    m_shared.report->fail("no font is installed for its text");
    return;
  }
  // Drawing units per font unit: height 2.5 with capUnits 1250 gives 0.002. faceFor loads a face
  // only when capUnits is above 0, so this does not divide by zero.
  const double unit = text->height() / face->capUnits;
  glyphRun(text->textString(), face, f.origin, f.xAxis, f.yAxis, f.shear, unit * text->widthFactor() * f.stretchX,
           unit * f.stretchY, ink, s);
}

void TzPainter::drawMText(const AcDbMText* text, const TzInk& ink, const TzDrawState& s) {
  const std::vector<CString> lines = tzMTextPlainLines(text->contents());
  const TextStyleFont font = tzTextStyleFont(text->textStyle(), text->database());
  TzGlyphFace* face = m_shared.glyphs->faceFor(font);
  if (face == nullptr) {
    m_shared.report->fail("no font is installed for its text");
    return;
  }
  const double h = text->textHeight();
  std::vector<double> widths;
  double boxWidth = 0;
  for (const CString& line : lines) {
    double w = 0, asc = 0, desc = 0;
    // An empty or unmeasured line counts as 0 wide but keeps its place in the stack.
    if (line.IsEmpty() || !tzMeasureText(line, font, h, 1.0, w, asc, desc)) w = 0;
    widths.push_back(w);
    boxWidth = std::max(boxWidth, w);
  }
  // The box as its extents are measured: attached at the location, each line placed
  // within it by the attachment's column.
  const double boxHeight = h * (1 + kLinePitch * (lines.size() - 1)) + 0.2 * h;
  // Attachment numbers run from 1 row by row, three to a row: 6 is column 2, row 1, so the box
  // ends at the location and is centred on it vertically.
  const int column = (text->attachment() - 1) % 3, row = (text->attachment() - 1) / 3;
  const double left = -boxWidth * column / 2.0, top = boxHeight * row / 2.0;
  const TzPlaneAxes plane(text->normal());
  const AcGeVector3d xdir = plane.dir(text->rotation());
  const AcGeVector3d ydir = text->normal().crossProduct(xdir);
  const double unit = h / face->capUnits;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].IsEmpty()) continue;
    const double lx = left + (boxWidth - widths[i]) * column / 2.0;
    // The baselines: the first lies one text height under the top, each next one 5/3 heights
    // lower, so at height 3 they are top - 3, top - 8 and so on.
    const double ly = top - h - kLinePitch * h * static_cast<double>(i);
    glyphRun(lines[i], face, text->location() + xdir * lx + ydir * ly, xdir, ydir, 0, unit, unit, ink, s);
  }
}
