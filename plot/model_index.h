#pragma once
// A spatial index of model space, built once per plot run: the box of every entity in
// a packed R-tree (sort-tile-recursive), so a viewport opens only the entities its model
// window can show, in their drawing order.
#include <cstdint>
#include <vector>
#include "platform/db/object_id.h"

class AcDbDatabase;
class TzEntityBoxes;

struct TzBox {
  double x0, y0, x1, y1;
  bool overlaps(const TzBox& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

class TzModelIndex {
 public:
  // Reads model space of db: one open per entity. Entities whose box cannot be found
  // are kept apart and offered to every query.
  void build(AcDbDatabase* db, TzEntityBoxes& boxes);
  bool built() const { return m_built; }
  // The entities whose boxes meet the window, in drawing order.
  std::vector<AcDbObjectId> query(const TzBox& window) const;
  std::size_t size() const { return m_ids.size(); }

 private:
  struct Node {
    TzBox box;
    std::uint32_t first, count;  // children: nodes of the level below, or leaf entries
  };
  std::vector<AcDbObjectId> m_ids;          // model space in drawing order
  std::vector<TzBox> m_leafBoxes;           // per leaf entry
  std::vector<std::uint32_t> m_leafOrder;   // leaf entry -> position in m_ids
  std::vector<std::vector<Node>> m_levels;  // m_levels[0] groups leaf entries; the last is the root level
  std::vector<std::uint32_t> m_unbounded;   // positions without a box
  bool m_built = false;
};
