#pragma once
// A spatial index of a drawing's model space: the extents of every entity in a GEOS STRtree,
// built once per database at the first query and kept current from then on through a
// database reactor (entities added, changed or erased, and block definitions whose
// references change with them). Queries open only the entities the tree offers, never walk
// model space.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/db/object_id.h"
#include "platform/ge/ge_point2d.h"
#include "platform/mfc/ac_array.h"

class AcDbDatabase;
class AcDbEntity;

class CModelSpaceIndex {
 public:
  // The index of db's model space (null db: the working database; null when there is none).
  // Owned by the services; it lives as long as the database.
  static CModelSpaceIndex* Of(AcDbDatabase* db = nullptr);

  // Which entities a query keeps: called with the entity open for read (may be null: all).
  using Filter = std::function<bool(const AcDbEntity*)>;

  // The entities whose extents meet the rectangle (edges included), in the order they were made (handle order),
  // appended to ids. Cheap: no entity is opened unless a filter is given.
  void QueryRect(double minX, double minY, double maxX, double maxY, AcDbObjectIdArray& ids,
                 const Filter& keep = nullptr);
  // The entities whose geometry lies inside the polygon or crosses (or touches) its
  // outline, in the order they were made (handle order), appended to ids. Geometry is the entity's real outline:
  // lightweight polylines with their arcs, circles, lines; any other entity (a block
  // reference, a text) by the outline of its extents. A polygon of fewer than three distinct
  // points selects nothing; a self-crossing one is mended first. Returns how many were added.
  // With wholly set, only the entities that lie wholly inside (none of their outline outside).
  int QueryPolygon(const AcArray<AcGePoint2d>& polygon, AcDbObjectIdArray& ids, const Filter& keep = nullptr,
                   bool wholly = false);

  // How many entities the index holds now.
  std::size_t size();

  struct Impl;

 private:
  explicit CModelSpaceIndex(AcDbDatabase* db);
  ~CModelSpaceIndex();
  Impl* m;
};
