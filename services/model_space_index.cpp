#include "services/model_space_index.h"

#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "platform/db/block_reference.h"
#include "platform/db/block_table_record.h"
#include "platform/db/circle.h"
#include "platform/db/database.h"
#include "platform/db/database_reactor.h"
#include "platform/db/entity.h"
#include "platform/db/host_services.h"
#include "platform/db/line.h"
#include "platform/db/object_pointer.h"
#include "platform/db/polyline.h"
#include "platform/db/symbol_table.h"
#include "platform/ge/extents.h"
#include "services/bulge_arc.h"

namespace {

void quiet(const char*, ...) {}

struct Entry {
  AcDbObjectId id;
  AcDbObjectId block;   // a block reference's block; null otherwise
  std::uint64_t order;  // the handle: results come in the order the entities were made
  double box[4];        // min x, min y, max x, max y
  bool live;
};

// Entries are found by the tree through their index, carried as the item pointer.
void* itemOf(std::size_t i) { return reinterpret_cast<void*>(i + 1); }
std::size_t indexOf(void* item) { return reinterpret_cast<std::size_t>(item) - 1; }

}  // namespace

struct CModelSpaceIndex::Impl : AcDbDatabaseReactor {
  AcDbDatabase* db;
  CModelSpaceIndex* owner;
  GEOSContextHandle_t h;
  bool built = false;
  AcDbObjectId msId;  // model space as it was at the build
  std::vector<Entry> entries;
  std::unordered_map<AcDbObjectId, std::size_t> entryOf;  // the live entry of an entity
  GEOSSTRtree* tree = nullptr;
  std::size_t inTree = 0;  // entries [0, inTree) are in the tree; later ones are searched one by one
  std::size_t deadInTree = 0;
  std::unordered_set<AcDbObjectId> changedOwners;  // blocks (not model space) whose entities changed
  std::unordered_set<AcDbObjectId> pending;        // appended or changed: measured at the next query

  Impl(AcDbDatabase* d, CModelSpaceIndex* o) : db(d), owner(o), h(GEOS_init_r()) {
    GEOSContext_setErrorHandler_r(h, quiet);
    GEOSContext_setNoticeHandler_r(h, quiet);
    db->addReactor(this);
  }
  ~Impl() override {
    if (tree != nullptr) GEOSSTRtree_destroy_r(h, tree);
    GEOS_finish_r(h);
    if (db != nullptr) db->removeReactor(this);
  }

  // ---- keeping current ----
  // Reactors may not open objects, so changes are noted and measured at the next query.
  void note(const AcDbObject* obj) {
    if (!built) return;
    if (db->modelSpaceId() != msId) {  // a drawing file was read into the database
      reset();
      return;
    }
    const AcDbEntity* ent = AcDbEntity::cast(obj);
    if (ent == nullptr) return;
    const AcDbObjectId owner = ent->ownerId();
    if (owner == msId) pending.insert(obj->objectId());
    else if (!owner.isNull()) changedOwners.insert(owner);
  }
  void objectAppended(const AcDbDatabase*, const AcDbObject* obj) override { note(obj); }
  void objectModified(const AcDbDatabase*, const AcDbObject* obj) override { note(obj); }
  // An erased entity fails to open when it is measured, and leaves the index then.
  void objectErased(const AcDbDatabase*, const AcDbObject* obj, bool) override { note(obj); }
  void goodbye(const AcDbDatabase*) override;

  void reset() {
    built = false;
    entries.clear();
    entryOf.clear();
    pending.clear();
    changedOwners.clear();
    if (tree != nullptr) GEOSSTRtree_destroy_r(h, tree);
    tree = nullptr;
    inTree = deadInTree = 0;
  }

  void drop(AcDbObjectId id) {
    auto it = entryOf.find(id);
    if (it == entryOf.end()) return;
    entries[it->second].live = false;
    if (it->second < inTree) ++deadInTree;
    entryOf.erase(it);
  }

  // The entry of an entity open for read; false when it has no place in the index.
  bool entryFor(AcDbObjectId id, const AcDbEntity* ent, Entry& en) const {
    if (ent->isErased() || ent->ownerId() != msId) return false;
    AcDbExtents e;
    if (ent->getGeomExtents(e) != Acad::eOk || e.isEmpty()) return false;
    const AcGePoint3d& lo = e.minPoint();
    const AcGePoint3d& hi = e.maxPoint();
    if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y)) return false;
    en = Entry{id, AcDbObjectId::kNull, id.handle().value(), {lo.x, lo.y, hi.x, hi.y}, true};
    if (const AcDbBlockReference* ref = AcDbBlockReference::cast(ent)) en.block = ref->blockTableRecord();
    return true;
  }

  // Measures an entity open for read into a new entry.
  void measure(AcDbObjectId id, const AcDbEntity* ent) {
    drop(id);
    Entry en;
    if (!entryFor(id, ent, en)) return;
    entryOf[id] = entries.size();
    entries.push_back(en);
  }

  void measure(AcDbObjectId id) {
    AcDbEntityPointer ent(id, AcDb::kForRead);
    if (ent.openStatus() != Acad::eOk) {
      drop(id);
      return;
    }
    measure(id, ent.object());
  }

  void build() {
    built = true;
    msId = db->modelSpaceId();
    {
      AcDbObjectPointer<AcDbBlockTableRecord> ms(msId, AcDb::kForRead);
      if (ms.openStatus() != Acad::eOk) return;
      AcDbBlockTableRecordIterator* raw = nullptr;
      if (ms->newIterator(raw) == Acad::eOk) {
        for (std::unique_ptr<AcDbBlockTableRecordIterator> it(raw); !it->done(); it->step()) {
          AcDbObjectId id;
          it->getEntityId(id);
          AcDbEntityPointer ent(id, AcDb::kForRead);
          Entry en;
          if (ent.openStatus() == Acad::eOk && entryFor(id, ent.object(), en)) entries.push_back(en);
        }
      }
    }
    rebuildTree();  // indexes the entries by id too
  }

  // Adds the block definitions that hold references to the blocks, at any depth: they change
  // with them.
  void addEnclosing(std::unordered_set<AcDbObjectId>& blocks) const {
    std::vector<std::pair<AcDbObjectId, std::vector<AcDbObjectId>>> defs;  // a block and what it references
    AcDbBlockTable* rawTable = nullptr;
    if (db->getBlockTable(rawTable, AcDb::kForRead) != Acad::eOk) return;
    AcDbObjectPointer<AcDbBlockTable> table;
    table.acquire(rawTable);
    AcDbBlockTableIterator* rawIt = nullptr;
    if (table->newIterator(rawIt) != Acad::eOk) return;
    for (std::unique_ptr<AcDbBlockTableIterator> it(rawIt); !it->done(); it->step()) {
      AcDbObjectId blockId;
      if (it->getRecordId(blockId) != Acad::eOk || blocks.count(blockId)) continue;
      AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
      if (block.openStatus() != Acad::eOk || block->isLayout()) continue;
      std::vector<AcDbObjectId> named;
      AcDbBlockTableRecordIterator* rawEnt = nullptr;
      if (block->newIterator(rawEnt) != Acad::eOk) continue;
      for (std::unique_ptr<AcDbBlockTableRecordIterator> e(rawEnt); !e->done(); e->step()) {
        AcDbObjectId id;
        if (e->getEntityId(id) != Acad::eOk) continue;
        AcDbObjectPointer<AcDbBlockReference> ref(id, AcDb::kForRead);
        if (ref.openStatus() == Acad::eOk) named.push_back(ref->blockTableRecord());
      }
      if (!named.empty()) defs.emplace_back(blockId, std::move(named));
    }
    for (bool grew = true; grew;) {
      grew = false;
      for (const auto& [def, named] : defs) {
        if (blocks.count(def)) continue;
        for (const AcDbObjectId& n : named)
          if (blocks.count(n)) {
            blocks.insert(def);
            grew = true;
            break;
          }
      }
    }
  }

  // Block definitions that changed move the references to them.
  void refreshReferences() {
    std::unordered_set<AcDbObjectId> blocks;
    for (const AcDbObjectId& owner : changedOwners) {
      AcDbObjectPointer<AcDbBlockTableRecord> b(owner, AcDb::kForRead);
      if (b.openStatus() == Acad::eOk && !b->isLayout()) blocks.insert(owner);
    }
    changedOwners.clear();
    if (blocks.empty()) return;
    addEnclosing(blocks);
    std::vector<AcDbObjectId> refs;
    for (const auto& [id, i] : entryOf)
      if (!entries[i].block.isNull() && blocks.count(entries[i].block)) refs.push_back(id);
    for (const AcDbObjectId& id : refs) pending.insert(id);
  }

  void catchUp() {
    if (!built) build();
    if (!changedOwners.empty()) refreshReferences();
    if (!pending.empty()) {
      std::vector<AcDbObjectId> ids(pending.begin(), pending.end());
      pending.clear();
      for (const AcDbObjectId& id : ids) measure(id);
    }
    // The tree cannot take entries once built: newer ones are searched one by one until
    // they (or the dead ones) are many enough to be worth a new tree.
    const std::size_t recent = entries.size() - inTree;
    if (recent > std::max<std::size_t>(256, inTree / 8) || deadInTree > std::max<std::size_t>(256, inTree / 4))
      rebuildTree();
  }

  void rebuildTree() {
    std::vector<Entry> kept;
    kept.reserve(entryOf.size());
    for (const Entry& e : entries)
      if (e.live) kept.push_back(e);
    entries.swap(kept);
    entryOf.clear();
    entryOf.reserve(entries.size());
    if (tree != nullptr) GEOSSTRtree_destroy_r(h, tree);
    tree = GEOSSTRtree_create_r(h, 10);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      entryOf[entries[i].id] = i;
      // The tree keeps a copy of the envelope: the geometry only carries it in.
      GEOSGeometry* g = box(entries[i].box);
      if (g == nullptr) continue;
      GEOSSTRtree_insert_r(h, tree, g, itemOf(i));
      GEOSGeom_destroy_r(h, g);
    }
    inTree = entries.size();
    deadInTree = 0;
  }

  // A two-point line spanning the box (enough to carry its envelope).
  GEOSGeometry* box(const double b[4]) const {
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, 2, 2);
    if (seq == nullptr) return nullptr;
    GEOSCoordSeq_setXY_r(h, seq, 0, b[0], b[1]);
    GEOSCoordSeq_setXY_r(h, seq, 1, b[2], b[3]);
    return GEOSGeom_createLineString_r(h, seq);
  }

  // Indexes of live entries whose boxes meet the query box, in handle order.
  std::vector<std::size_t> candidates(const double q[4]) {
    std::vector<std::size_t> out;
    if (tree != nullptr && inTree > 0) {
      GEOSGeometry* g = box(q);
      if (g != nullptr) {
        struct Ctx {
          std::vector<std::size_t>* out;
        } ctx{&out};
        GEOSSTRtree_query_r(
            h, tree, g, [](void* item, void* user) { static_cast<Ctx*>(user)->out->push_back(indexOf(item)); },
            &ctx);
        GEOSGeom_destroy_r(h, g);
      }
    }
    for (std::size_t i = inTree; i < entries.size(); ++i) {
      const double* b = entries[i].box;
      if (b[0] <= q[2] && b[2] >= q[0] && b[1] <= q[3] && b[3] >= q[1]) out.push_back(i);
    }
    out.erase(std::remove_if(out.begin(), out.end(), [&](std::size_t i) { return !entries[i].live; }), out.end());
    std::sort(out.begin(), out.end(),
              [&](std::size_t a, std::size_t b) { return entries[a].order < entries[b].order; });
    return out;
  }

  // The entity's outline as GEOS sees it (null when it has none).
  GEOSGeometry* outline(const AcDbEntity* ent, const Entry& e) const {
    std::vector<AcGePoint2d> pts;
    bool ring = false;
    if (const AcDbPolyline* pl = AcDbPolyline::cast(ent)) {
      const unsigned n = pl->numVerts();
      ring = pl->isClosed() && n > 2;
      const unsigned segments = ring ? n : (n > 0 ? n - 1 : 0);
      for (unsigned i = 0; i < n; ++i) {
        AcGePoint2d p;
        pl->getPointAt(i, p);
        pts.push_back(p);
        if (i >= segments) continue;
        AcGePoint2d q;
        double bulge = 0;
        pl->getPointAt((i + 1) % n, q);
        pl->getBulgeAt(i, bulge);
        if (bulge != 0.0 && std::isfinite(bulge)) AppendBulgeArcPoints(p, q, bulge, pts);
      }
    } else if (const AcDbCircle* c = AcDbCircle::cast(ent)) {
      const AcGePoint3d o = c->center();
      const double r = c->radius();
      const AcGePoint2d a(o.x + r, o.y), b(o.x - r, o.y);
      pts.push_back(a);
      AppendBulgeArcPoints(a, b, 1.0, pts);
      pts.push_back(b);
      AppendBulgeArcPoints(b, a, 1.0, pts);
      ring = true;
    } else if (const AcDbLine* l = AcDbLine::cast(ent)) {
      pts.emplace_back(l->startPoint().x, l->startPoint().y);
      pts.emplace_back(l->endPoint().x, l->endPoint().y);
    } else {
      const double* b = e.box;
      pts = {{b[0], b[1]}, {b[2], b[1]}, {b[2], b[3]}, {b[0], b[3]}};
      ring = true;
    }
    if (pts.empty()) return nullptr;
    if (ring) pts.push_back(pts.front());
    if (pts.size() == 1) return GEOSGeom_createPointFromXY_r(h, pts[0].x, pts[0].y);
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, static_cast<unsigned>(pts.size()), 2);
    if (seq == nullptr) return nullptr;
    for (std::size_t i = 0; i < pts.size(); ++i)
      GEOSCoordSeq_setXY_r(h, seq, static_cast<unsigned>(i), pts[i].x, pts[i].y);
    return GEOSGeom_createLineString_r(h, seq);
  }

  // The polygon as an area GEOS can test against (null when it encloses nothing).
  GEOSGeometry* area(const AcArray<AcGePoint2d>& polygon) const {
    std::vector<AcGePoint2d> pts;
    for (int i = 0; i < polygon.length(); ++i) {
      const AcGePoint2d& p = polygon[i];
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return nullptr;
      if (pts.empty() || !(pts.back().x == p.x && pts.back().y == p.y)) pts.push_back(p);
    }
    while (pts.size() > 1 && pts.back().x == pts.front().x && pts.back().y == pts.front().y) pts.pop_back();
    if (pts.size() < 3) return nullptr;
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, static_cast<unsigned>(pts.size() + 1), 2);
    if (seq == nullptr) return nullptr;
    for (std::size_t i = 0; i <= pts.size(); ++i) {
      const AcGePoint2d& p = pts[i % pts.size()];
      GEOSCoordSeq_setXY_r(h, seq, static_cast<unsigned>(i), p.x, p.y);
    }
    GEOSGeometry* ringGeom = GEOSGeom_createLinearRing_r(h, seq);
    if (ringGeom == nullptr) return nullptr;
    GEOSGeometry* poly = GEOSGeom_createPolygon_r(h, ringGeom, nullptr, 0);
    if (poly == nullptr) return nullptr;
    if (GEOSisValid_r(h, poly) != 1) {  // a self-crossing outline: its mended areas
      GEOSGeometry* valid = GEOSMakeValid_r(h, poly);
      GEOSGeom_destroy_r(h, poly);
      poly = valid;
    }
    if (poly != nullptr && GEOSisEmpty_r(h, poly) == 1) {
      GEOSGeom_destroy_r(h, poly);
      poly = nullptr;
    }
    return poly;
  }
};

namespace {

// Never destroyed: a database that lives to the end of the process says goodbye after the
// statics are gone.
std::map<const AcDbDatabase*, CModelSpaceIndex*>& indexes() {
  static auto* all = new std::map<const AcDbDatabase*, CModelSpaceIndex*>;
  return *all;
}

}  // namespace

// The database's end takes the index with it.
void CModelSpaceIndex::Impl::goodbye(const AcDbDatabase* d) {
  db = nullptr;
  indexes().erase(d);
  delete owner;  // deletes this
}

CModelSpaceIndex::CModelSpaceIndex(AcDbDatabase* db) : m(new Impl(db, this)) {}
CModelSpaceIndex::~CModelSpaceIndex() { delete m; }

CModelSpaceIndex* CModelSpaceIndex::Of(AcDbDatabase* db) {
  if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return nullptr;
  CModelSpaceIndex*& index = indexes()[db];
  if (index == nullptr) index = new CModelSpaceIndex(db);
  return index;
}

std::size_t CModelSpaceIndex::size() {
  m->catchUp();
  return m->entryOf.size();
}

void CModelSpaceIndex::QueryRect(double minX, double minY, double maxX, double maxY, AcDbObjectIdArray& ids,
                                 const Filter& keep) {
  m->catchUp();
  const double q[4] = {std::min(minX, maxX), std::min(minY, maxY), std::max(minX, maxX), std::max(minY, maxY)};
  for (std::size_t i : m->candidates(q)) {
    const AcDbObjectId id = m->entries[i].id;
    if (keep) {
      AcDbEntityPointer ent(id, AcDb::kForRead);
      if (ent.openStatus() != Acad::eOk || !keep(ent.object())) continue;
    }
    ids.append(id);
  }
}

int CModelSpaceIndex::QueryPolygon(const AcArray<AcGePoint2d>& polygon, AcDbObjectIdArray& ids, const Filter& keep,
                                   bool wholly) {
  m->catchUp();
  GEOSContextHandle_t h = m->h;
  GEOSGeometry* poly = m->area(polygon);
  if (poly == nullptr) return 0;
  double q[4];
  GEOSGeom_getXMin_r(h, poly, &q[0]);
  GEOSGeom_getYMin_r(h, poly, &q[1]);
  GEOSGeom_getXMax_r(h, poly, &q[2]);
  GEOSGeom_getYMax_r(h, poly, &q[3]);
  const GEOSPreparedGeometry* prepared = GEOSPrepare_r(h, poly);
  int added = 0;
  if (prepared != nullptr) {
    for (std::size_t i : m->candidates(q)) {
      const Entry e = m->entries[i];
      bool hit = false;
      {
        AcDbEntityPointer ent(e.id, AcDb::kForRead);
        if (ent.openStatus() != Acad::eOk) continue;
        if (!keep || keep(ent.object())) {
          GEOSGeometry* g = m->outline(ent.object(), e);
          hit = g != nullptr &&
                (wholly ? GEOSPreparedContains_r(h, prepared, g) : GEOSPreparedIntersects_r(h, prepared, g)) == 1;
          if (g != nullptr) GEOSGeom_destroy_r(h, g);
        }
      }
      if (!hit) continue;
      ids.append(e.id);
      ++added;
    }
    GEOSPreparedGeom_destroy_r(h, prepared);
  }
  GEOSGeom_destroy_r(h, poly);
  return added;
}
