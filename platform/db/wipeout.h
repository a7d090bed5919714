#pragma once
#include <vector>
#include "platform/db/entity.h"
#include "platform/ge/ge_point2d.h"
#include "platform/ge/ge_point3d.h"
#include "platform/ge/ge_vector3d.h"
#include "platform/mfc/ac_array.h"

// A masking entity: a closed polygon, parallel to the world XY plane, that hides what lies
// beneath it. It is kept as its boundary in world coordinates (and its elevation); what
// drawing files carry for it as an image (an insertion point, the u and v vectors of one
// pixel, the image size and the clip boundary in image coordinates) is computed from that:
// an image of 1 x 1 pixels whose pixel covers the boundary's box, the insertion point at
// the box's lower-left corner, and the boundary as a polygonal clip, y downwards and
// closed by repeating its first vertex, as images count their pixels.
class AcDbWipeout : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbWipeout);

 public:
  enum ClipBoundaryType { kInvalid = 0, kRect = 1, kPoly = 2 };
  enum ImageDisplayOpt { kShow = 1, kShowUnAligned = 2, kClip = 4, kTransparent = 8 };

  AcDbWipeout();
  ~AcDbWipeout() override;

  // At least three distinct points enclosing an area, finite; a last point repeating the
  // first is dropped. Refused (eInvalidInput) otherwise, changing nothing.
  Acad::ErrorStatus setBoundary(const AcArray<AcGePoint2d>& points);
  AcArray<AcGePoint2d> boundary() const;
  double elevation() const;
  Acad::ErrorStatus setElevation(double z);

  // As drawing files carry it (see above).
  AcGePoint3d position() const;  // insertion point
  AcGeVector3d uVector() const;
  AcGeVector3d vVector() const;
  AcGePoint2d imageSize() const;  // in pixels
  ClipBoundaryType clipBoundaryType() const;
  AcArray<AcGePoint2d> clipBoundary() const;  // image coordinates
  // Builds the boundary from what a drawing file gives: the image frame and its clip
  // boundary (a rectangle by two corners or a polygon, closed or not). A frame that is
  // degenerate or not parallel to the XY plane, or a clip that encloses nothing, gives
  // eInvalidInput.
  Acad::ErrorStatus setFromImageFrame(const AcGePoint3d& position, const AcGeVector3d& u, const AcGeVector3d& v,
                                      const AcGePoint2d& imageSize, ClipBoundaryType type,
                                      const AcArray<AcGePoint2d>& clip);

  int displayOptions() const;  // ImageDisplayOpt bits; kShow | kShowUnAligned | kClip when new
  Acad::ErrorStatus setDisplayOptions(int flags);
  bool isClipped() const;  // the clip boundary is in force (on when new)
  Acad::ErrorStatus setClipped(bool on);
  bool isFrameShown() const;  // the frame is drawn (when new)
  Acad::ErrorStatus setFrameShown(bool on);

  // The box of the boundary at its elevation; eInvalidExtents without a boundary.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  // Any affine transform that keeps the XY plane parallel to itself (moves, rotations
  // about Z, mirrors and scalings, uniform or not); others give eNotApplicable.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  TZ_DEFINE_CLONE(AcDbWipeout)

 protected:
  AcDbWipeout(const AcDbWipeout&) = default;

 private:
  bool box(AcGePoint2d& lo, AcGePoint2d& hi) const;

  std::vector<AcGePoint2d> m_boundary;
  double m_elevation = 0.0;
  int m_display = kShow | kShowUnAligned | kClip;
  bool m_clipped = true;
  bool m_frameShown = true;
};
