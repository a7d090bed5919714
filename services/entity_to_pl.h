#pragma once

class AcDbEntity;
class AcDbPolyline;

// The geometry conversion of the GIS core: an entity's outline as a new closed
// lightweight polyline.
class CAcadEntityToPLBase {
 public:
  CAcadEntityToPLBase() = default;
  virtual ~CAcadEntityToPLBase();
  CAcadEntityToPLBase(const CAcadEntityToPLBase&) = delete;
  CAcadEntityToPLBase& operator=(const CAcadEntityToPLBase&) = delete;

  // The outline made, or null when the entity cannot become one. The polyline is not in a
  // database and belongs to the converter, which deletes it when it goes — unless the
  // caller has made it resident by appending it to a block (the drawing then owns it).
  virtual AcDbPolyline* GetNewPolyline();

 protected:
  AcDbPolyline* m_polyline = nullptr;
};

// Converts an entity the caller has open for read, at construction:
//  - a lightweight polyline that is closed, or whose last vertex lies on its first: its
//    vertices and bulges, elevation and normal (no widths);
//  - a closed 2D polyline: its vertices and bulges (fit curves as their frame);
//  - a circle: two half-circle bulges;
//  - a full ellipse: `segments` points along it (at least 3; the suite passes 100).
// Circles and ellipses must lie in a plane parallel to XY. An open polyline, an arc, a
// line, a text, a reference and every other kind give no outline; so does a polyline that
// encloses nothing (fewer than three vertices, unless two joined by arcs).
// The other arguments are options the suite always passes as 1, 1, 1, 0, 0; they are
// accepted and change nothing.
class CAcadEntityToPLManager : public CAcadEntityToPLBase {
 public:
  CAcadEntityToPLManager(AcDbEntity* ent, int option1, int option2, int option3, int segments, int option5,
                         int option6);
};
