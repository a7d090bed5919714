#pragma once
#include <vector>
#include "platform/db/entity.h"
#include "platform/db/hatch_fill.h"
#include "platform/ge/ge_point2d.h"
#include "platform/ge/ge_vector3d.h"
#include "platform/mfc/ac_array.h"

using AcGePoint2dArray = AcArray<AcGePoint2d>;
using AcGeDoubleArray = AcArray<double>;

// A filled area: boundary loops in the hatch's plane (its normal and elevation) and a
// pattern drawn inside them, or a solid fill.
//
// Loops are kept as closed polylines with bulges, whatever they were read from; a loop read
// from entities is the hatch's own copy of their geometry, and the entities stay named as
// the loop's associated objects. Circles become two half circles; ellipses become arcs
// that follow them to within a ten-thousandth of their size.
//
// The pattern comes from the pattern catalogue (predefined and custom patterns) or is a
// family of parallel lines of a given spacing, doubled crosswise on demand (user-defined).
// A new hatch is user-defined ("_USER"), at angle 0, spacing 1, scale 1. The hatch keeps its
// pattern's lines as drawing files carry them: scaled, rotated, in radians.
//
// evaluateHatch computes the drawn pieces of the pattern; any later change of the loops or
// the pattern drops them until the next evaluation (a transformation moves them along).
class AcDbHatch : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbHatch);

 public:
  enum HatchPatternType { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
  enum HatchStyle { kNormal = 0, kOuter = 1, kIgnore = 2 };
  enum HatchLoopType {
    kDefault = 0,
    kExternal = 1,
    kPolyline = 2,
    kDerived = 4,
    kTextbox = 8,
    kOutermost = 0x10,
  };

  AcDbHatch();
  ~AcDbHatch() override;

  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);  // a zero vector is refused
  double elevation() const;
  Acad::ErrorStatus setElevation(double e);
  bool associative() const;
  Acad::ErrorStatus setAssociative(bool on);
  HatchStyle hatchStyle() const;
  Acad::ErrorStatus setHatchStyle(HatchStyle style);

  // Pattern. A predefined or custom name not in the catalogue gives eInvalidInput; a
  // user-defined pattern may have any name. "SOLID" is a solid fill. A refusal changes
  // nothing.
  Acad::ErrorStatus setPattern(HatchPatternType type, const char* name);
  HatchPatternType patternType() const;
  const char* patternName() const;
  bool isSolidFill() const;
  Acad::ErrorStatus setPatternAngle(double radians);  // finite
  double patternAngle() const;
  Acad::ErrorStatus setPatternScale(double scale);  // > 0, finite
  double patternScale() const;
  Acad::ErrorStatus setPatternSpace(double space);  // > 0, finite; user-defined spacing
  double patternSpace() const;
  Acad::ErrorStatus setPatternDouble(bool isDouble);  // user-defined: a second family at 90 degrees
  bool patternDouble() const;
  // The pattern's lines as this hatch draws them (none for a solid fill): angle in
  // radians, base point and offset vector in the hatch's plane, dashes scaled.
  int numPatternDefinitions() const;
  Acad::ErrorStatus getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY, double& offsetX,
                                           double& offsetY, AcGeDoubleArray& dashes) const;
  // The pattern as a drawing file gives it, lines included, whether or not the catalogue
  // knows the name (the file carries the lines). Values must be finite, scale and space > 0.
  Acad::ErrorStatus setPatternData(HatchPatternType type, const char* name, double angle, double scale,
                                   double space, bool isDouble, bool solid,
                                   const std::vector<TzHatchPatternLine>& definitions);

  // Loops. From entities: one closed entity (a closed or open lightweight or 2D polyline,
  // a circle, a whole ellipse), or curves (lines, arcs, open polylines, elliptical arcs)
  // meeting end to end in a closed chain. Entities in planes parallel to the hatch's are
  // projected onto it. An id that cannot be opened, an entity of another kind, one not
  // parallel to the hatch's plane, or a chain that does not close gives eInvalidInput and
  // no loop. From vertices: at least two, bulges empty or one per vertex.
  // The stored loop type is the given one with kPolyline added.
  int numLoops() const;
  Acad::ErrorStatus appendLoop(Adesk::Int32 loopType, const AcDbObjectIdArray& ids);
  Acad::ErrorStatus appendLoop(Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                               const AcGeDoubleArray& bulges);
  Acad::ErrorStatus getLoopAt(int index, Adesk::Int32& loopType, AcGePoint2dArray& vertices,
                              AcGeDoubleArray& bulges) const;
  Adesk::Int32 loopTypeAt(int index) const;  // 0 for a bad index
  Acad::ErrorStatus removeLoopAt(int index);
  Acad::ErrorStatus getAssocObjIdsAt(int loopIndex, AcDbObjectIdArray& ids) const;
  Acad::ErrorStatus getAssocObjIds(AcDbObjectIdArray& ids) const;
  Acad::ErrorStatus setAssocObjIdsAt(int loopIndex, const AcDbObjectIdArray& ids);

  // Seed points: points in the hatch's plane that name the areas its loops were found
  // around. They change neither the loops nor the pattern; copies and transforms carry
  // them. A point that is not finite gives eInvalidInput.
  int numSeedPoints() const;
  Acad::ErrorStatus getSeedPointAt(int index, AcGePoint2d& point) const;
  Acad::ErrorStatus appendSeedPoint(const AcGePoint2d& point);

  // The drawn pieces of the pattern, in the hatch's plane. A solid fill, a hatch without
  // loops or one not evaluated since its last change has none. A pattern too dense to draw
  // (more than two million pieces) gives eOutOfRange.
  Acad::ErrorStatus evaluateHatch(bool underEstimateNumLines = false);
  bool isEvaluated() const;
  int numHatchLines() const;
  Acad::ErrorStatus getHatchLineDataAt(int index, AcGePoint2d& start, AcGePoint2d& end) const;

  // The box of the loops; eInvalidExtents without loops.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  // Moves, rotates, mirrors or scales uniformly: loops and pattern lines follow, the
  // pattern angle turns and its scale and spacing grow with the transform. Any other
  // transform gives eNotApplicable.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  void remapIds(const AcDbIdMapping& mapping) override;
  TZ_DEFINE_CLONE(AcDbHatch)

 protected:
  AcDbHatch(const AcDbHatch&);

 private:
  void changed();  // drops the evaluated pieces
  void buildUserDefinitions();
  void turnDefinitions(double delta);
  void scaleDefinitions(double factor);

  AcGeVector3d m_normal;
  double m_elevation = 0.0;
  double m_angle = 0.0;
  double m_scale = 1.0;
  double m_space = 1.0;
  CString m_patternName;
  std::vector<TzHatchPatternLine> m_defs;
  std::vector<TzHatchLoop> m_loops;
  std::vector<AcGePoint2d> m_seeds;
  std::vector<TzHatchSegment> m_lines;
  HatchPatternType m_patternType = kUserDefined;
  HatchStyle m_style = kNormal;
  bool m_associative = false;
  bool m_double = false;
  bool m_solid = false;
  bool m_evaluated = false;
};
