#pragma once
// Draws entities of the database onto a cairo context whose user space is the page in
// millimetres (y up). One painter per page; the styles, glyphs, report and model index
// are shared by the pages of one plot run.
#include <memory>
#include <set>
#include <vector>
#include "platform/db/color.h"
#include "platform/db/object_id.h"
#include "platform/ge/ge_matrix3d.h"
#include "platform/ge/ge_point2d.h"
#include "platform/ge/ge_point3d.h"
#include "platform/mfc/cstring.h"
#include "plot/plot_options.h"
#include "plot/plot_styles.h"

typedef struct _cairo cairo_t;
typedef struct cairo_path cairo_path_t;
class AcDbEntity;
class AcDbViewport;
class AcDbHatch;
class AcDbText;
class AcDbMText;
class AcDbBlockReference;
class AcDbUnknownEntity;
class TzGlyphs;
struct TzGlyphFace;
class TzModelIndex;
class TzEntityBoxes;
struct TzPlotReport;
struct TzTextFrame;

// How much a transform stretches lengths in the drawing plane.
double tzPlaneScale(const AcGeMatrix3d& m);

// A lightweight or old-style polyline flattened to world points, with its width at each.
struct TzFlatPolyline {
  std::vector<AcGePoint3d> pts;
  std::vector<double> widths;
  bool closed = false;
  bool wide = false;      // some width is not 0
  bool constant = false;  // one width all along: `width`
  double width = 0;
};

// What a block reference hands to the entities of its block.
struct TzDrawState {
  AcGeMatrix3d toPage;     // this space's coordinates to page millimetres
  double scale = 1;        // how much toPage stretches lengths in the drawing plane
  AcCmColor byBlockColor;  // the reference's colour, resolved (7 at the top)
  int byBlockWeight = -3;
  AcDbObjectId byBlockLinetype;
  AcDbObjectId layerForZero;  // the layer whose look entities on layer 0 take (null: layer 0's own)
  const std::set<AcDbObjectId>* frozenHere = nullptr;  // frozen in the viewport being drawn
  std::vector<AcDbObjectId> blocks;                    // the blocks being drawn, outermost first
};

struct TzPlotShared {
  TzPlotStyles* styles;
  TzGlyphs* glyphs;
  TzPlotReport* report;
  TzModelIndex* index;  // built by the first viewport that needs it
  TzEntityBoxes* boxes;
  TzPlotOptions options;
  double indexBuildSeconds = 0;  // time spent building the index
  double indexQuerySeconds = 0;  // and asking it for the viewports' windows
};

class TzPainter {
 public:
  TzPainter(cairo_t* cr, TzPlotShared& shared, double devicePerMm);
  ~TzPainter();
  TzPainter(const TzPainter&) = delete;
  TzPainter& operator=(const TzPainter&) = delete;
  // Draws the strokes still held back; call before the page ends.
  void finish();
  // A state for the page's own space: its coordinates are page millimetres moved by
  // (x0, y0), the page's lower-left corner.
  TzDrawState pageState(double x0, double y0) const;
  // Draws one entity of the space the state describes (a viewport draws what it shows).
  void drawEntity(AcDbEntity* ent, const TzDrawState& state);
  // The same for an entity given by id; one that cannot be opened is counted as not drawn.
  void drawById(AcDbObjectId id, const TzDrawState& state);
  // What a viewport shows, clipped to it, then its frame when its layer prints.
  void drawViewport(const AcDbViewport* vp, const TzDrawState& paper);

 private:
  // Properties.
  bool layerPrints(const AcDbEntity* ent, const TzDrawState& s, AcDbObjectId& layer) const;
  TzInk inkOf(const AcDbEntity* ent, AcDbObjectId layer, const TzDrawState& s) const;
  AcCmColor resolvedColor(const AcDbEntity* ent, AcDbObjectId layer, const TzDrawState& s) const;
  void setSource(const TzInk& ink);
  // Paths, in the state's space.
  AcGePoint2d toPage(const AcGePoint3d& p, const TzDrawState& s) const;
  void pathThrough(const std::vector<AcGePoint3d>& pts, bool closed, const TzDrawState& s);
  void stroke(const TzInk& ink);
  void fill(const TzInk& ink, bool evenOdd);
  double chord(const TzDrawState& s) const;  // tolerance of curves in the state's units
  void arcPoints(const AcGePoint3d& c, const AcGeVector3d& u, const AcGeVector3d& v, double r, double start,
                 double sweep, const TzDrawState& s, std::vector<AcGePoint3d>& out) const;
  // The arc of a bulged segment between plane points a and b (z the elevation), a left out.
  void bulgePoints(const AcGePoint3d& a, const AcGePoint3d& b, double bulge, const TzDrawState& s,
                   std::vector<AcGePoint3d>& out) const;
  // False when the entity is no polyline.
  bool flatPolyline(const AcDbEntity* ent, const TzDrawState& s, TzFlatPolyline& out) const;
  // Families.
  bool drawCurve(AcDbEntity* ent, const TzInk& ink, const TzDrawState& s);
  void drawWidePolyline(const std::vector<AcGePoint3d>& pts, const std::vector<double>& widths, const TzInk& ink,
                        const TzDrawState& s);
  void drawHatch(const AcDbHatch* hatch, const TzInk& ink, const TzDrawState& s);
  bool drawFill(AcDbEntity* ent, const TzInk& ink, const TzDrawState& s);
  void drawText(const AcDbText* text, const TzInk& ink, const TzDrawState& s);
  void drawMText(const AcDbMText* text, const TzInk& ink, const TzDrawState& s);
  // Glyphs of the face, font units scaled by sx along the run and sy across it, at
  // origin + x * (gx + gy * shear) + y * gy.
  void glyphRun(const CString& gbk, TzGlyphFace* face, const AcGePoint3d& origin, const AcGeVector3d& x,
                const AcGeVector3d& y, double shear, double sx, double sy, const TzInk& ink, const TzDrawState& s);
  void drawReference(const AcDbBlockReference* ref, AcDbObjectId layer, const TzDrawState& s);
  void drawBlock(AcDbObjectId blockId, const AcGeMatrix3d& xform, const AcDbEntity* holder, AcDbObjectId layer,
                 const TzDrawState& s);
  bool drawRaw(const AcDbUnknownEntity* ent, AcDbObjectId layer, const TzInk& ink, const TzDrawState& s);
  bool clipPath(const AcDbViewport* vp, const TzDrawState& paper, std::vector<AcGePoint3d>& outline);

  // Strokes of one ink in a row are held back and drawn as one path (far fewer operations
  // in a PDF); anything else drawn, and any change of the clip, draws them first.
  void flushStrokes();
  void applyStroke(const TzInk& ink);

  cairo_t* m_cr;
  TzPlotShared& m_shared;
  double m_devicePerMm;
  std::vector<cairo_path_t*> m_pending;
  TzInk m_pendingInk;
};
