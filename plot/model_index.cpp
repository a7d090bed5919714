/*
 * Packs the boxes of model space entities into a tree and answers which entities a window can
 * meet. Building walks model space once and numbers the entities by their place in that walk; the
 * tree holds those numbers, not ids. A query goes down the tree, gathers numbers, sorts them and
 * turns them into ids, so the tiling does not show in the result. Before a build, or after one
 * that could not read model space, queries return nothing.
 */
#include "plot/model_index.h"
#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/entity.h"
#include "platform/db/object_pointer.h"
#include "platform/db/symbol_table_pointer.h"
#include "platform/ge/extents.h"
#include "plot/entity_boxes.h"

namespace {

constexpr std::uint32_t kFanout = 16;

TzBox unite(const TzBox& a, const TzBox& b) {
  return TzBox{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Sort-tile-recursive packing of items (given by their boxes) into groups of kFanout:
// vertical slices by x centre, each sorted by y centre.
std::vector<std::uint32_t> tileOrder(const std::vector<TzBox>& boxes) {
  std::vector<std::uint32_t> order(boxes.size());
  std::iota(order.begin(), order.end(), 0u);
  // The sum of both edges is twice the centre, which sorts the same without halving.
  auto cx = [&](std::uint32_t i) { return boxes[i].x0 + boxes[i].x1; };
  auto cy = [&](std::uint32_t i) { return boxes[i].y0 + boxes[i].y1; };
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return cx(a) < cx(b); });
  // Rounds up: 100 boxes make 7 groups, hence 3 slices of up to 48 boxes (48, 48 and 4).
  const std::size_t groups = (boxes.size() + kFanout - 1) / kFanout;
  const std::size_t slices = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(groups))));
  const std::size_t perSlice = slices == 0 ? boxes.size() : slices * kFanout;
  for (std::size_t s = 0; s < boxes.size(); s += perSlice) {
    const auto end = order.begin() + static_cast<long>(std::min(boxes.size(), s + perSlice));
    std::sort(order.begin() + static_cast<long>(s), end,
              [&](std::uint32_t a, std::uint32_t b) { return cy(a) < cy(b); });
  }
  return order;
}

}  // namespace

void TzModelIndex::build(AcDbDatabase* db, TzEntityBoxes& boxes) {
  m_ids.clear();
  m_leafBoxes.clear();
  m_leafOrder.clear();
  m_levels.clear();
  m_unbounded.clear();
  // Set before anything can fail, so an unreadable model space leaves an empty index that still
  // counts as built.
  m_built = true;
  AcDbBlockTableRecordPointer model(db->modelSpaceId(), AcDb::kForRead);
  AcDbBlockTableRecordIterator* rawIt = nullptr;
  if (!model || model->newIterator(rawIt) != Acad::eOk) return;
  std::vector<TzBox> raw;
  std::vector<std::uint32_t> rawPos;
  for (std::unique_ptr<AcDbBlockTableRecordIterator> it(rawIt); !it->done(); it->step()) {
    AcDbObjectId id;
    it->getEntityId(id);
    const std::uint32_t pos = static_cast<std::uint32_t>(m_ids.size());
    m_ids.push_back(id);
    AcDbEntityPointer ent(id, AcDb::kForRead);
    if (!ent) {
      m_unbounded.push_back(pos);  // every window asks for it, so its refusal is reported
      continue;
    }
    AcDbExtents e;
    if (boxes.extentsOf(ent.object(), e)) {
      raw.push_back(TzBox{e.minPoint().x, e.minPoint().y, e.maxPoint().x, e.maxPoint().y});
      rawPos.push_back(pos);
    } else {
      m_unbounded.push_back(pos);
    }
  }
  // Leaves in tile order, then each level groups kFanout nodes of the one below.
  const std::vector<std::uint32_t> order = tileOrder(raw);
  for (std::uint32_t i : order) {
    m_leafBoxes.push_back(raw[i]);
    m_leafOrder.push_back(rawPos[i]);
  }
  std::vector<TzBox> below = m_leafBoxes;
  while (!below.empty()) {
    std::vector<Node> level;
    for (std::uint32_t i = 0; i < below.size(); i += kFanout) {
      // The last node may hold fewer: 100 entries give six nodes of 16 and one of 4, then a root
      // with 7 children.
      Node n{below[i], i, std::min<std::uint32_t>(kFanout, static_cast<std::uint32_t>(below.size()) - i)};
      for (std::uint32_t k = 1; k < n.count; ++k) n.box = unite(n.box, below[i + k]);
      level.push_back(n);
    }
    m_levels.push_back(level);
    if (level.size() == 1) break;
    // The next level packs these nodes in their present order: they are already tiled.
    below.clear();
    // Boxes keep the order of the nodes, so a parent's first and count index straight into the
    // level stored before it.
    for (const Node& n : level) below.push_back(n.box);
  }
}

std::vector<AcDbObjectId> TzModelIndex::query(const TzBox& window) const {
  std::vector<std::uint32_t> hits(m_unbounded);
  if (!m_levels.empty()) {
    // Depth-first from the root level down to the leaf entries.
    struct Item {
      std::size_t level;
      std::uint32_t index;
    };
    std::vector<Item> stack;
    const std::size_t top = m_levels.size() - 1;
    for (std::uint32_t i = 0; i < m_levels[top].size(); ++i) stack.push_back({top, i});
    while (!stack.empty()) {
      const Item item = stack.back();
      stack.pop_back();
      const Node& n = m_levels[item.level][item.index];
      // A parent's box encloses those of its children, so a miss here rules out the whole branch.
      if (!n.box.overlaps(window)) continue;
      for (std::uint32_t k = n.first; k < n.first + n.count; ++k) {
        if (item.level == 0) {
          if (m_leafBoxes[k].overlaps(window)) hits.push_back(m_leafOrder[k]);
        } else {
          stack.push_back({item.level - 1, k});
        }
      }
    }
  }
  // Tree hits arrive in tile order after the unbounded ones; positions count up in drawing order,
  // so sorting restores it. A position is either in the tree or among the unbounded, so none comes
  // twice.
  std::sort(hits.begin(), hits.end());
  std::vector<AcDbObjectId> out;
  out.reserve(hits.size());
  for (std::uint32_t pos : hits) out.push_back(m_ids[pos]);
  return out;
}
