/*
 * Writes a database out as a drawing file, section by section: header, classes, tables, blocks,
 * entities, objects. A planning pass first walks the database's slots, gives out the handles the
 * file needs beyond those stored, and notes record names, classes and application names, since the
 * header and early sections depend on facts found anywhere in the drawing. The sections then go
 * through one tag writer, shared with the write context that formats single objects. The first
 * failure is kept with its status and ends the run. Saving to a path writes into a replacing file,
 * committed only once the whole drawing was written without error.
 */
#include "platform/dxf/dxf_saver.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <system_error>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/entity.h"
#include "platform/db/fault_plan.h"
#include "platform/db/object_peek.h"
#include "platform/db/stub.h"
#include "platform/db/symbol_table.h"
#include "platform/db/unknown_object.h"
#include "platform/db/viewport.h"
#include "platform/dxf/dxf_context.h"
#include "platform/dxf/dxf_header.h"
#include "platform/dxf/dxf_tag_reader.h"
#include "platform/dxf/dxf_threads.h"
#include "platform/dxf/replacing_file.h"

namespace {

// Below this many entities a thread is not worth starting.
constexpr std::size_t kEntitiesPerThread = 1024;

// The order the tables go out in. The plan also walks this list to give handles to the tables the
// database lacks, so a name added here gets an empty table in a drawing without it.
const char* const kTableOrder[] = {"VPORT", "LTYPE", "LAYER",    "STYLE",       "VIEW",
                                   "UCS",   "APPID", "DIMSTYLE", "BLOCK_RECORD"};

// An object opened for read for as long as it is written.
class ReadOpen {
 public:
  // Callers test get() for null and report status() when the open was refused; the object stays
  // open until the end of the enclosing scope, early returns included.
  explicit ReadOpen(AcDbObjectId id) { m_es = acdbOpenAcDbObject(m_obj, id, AcDb::kForRead); }
  ~ReadOpen() {
    if (m_obj != nullptr) m_obj->close();
  }
  // A copy would close the same object a second time.
  ReadOpen(const ReadOpen&) = delete;
  ReadOpen& operator=(const ReadOpen&) = delete;
  AcDbObject* get() const { return m_obj; }
  Acad::ErrorStatus status() const { return m_es; }

 private:
  AcDbObject* m_obj = nullptr;
  Acad::ErrorStatus m_es;
};

// Null and invalid ids are ruled out before the erased state is asked for. Whatever fails this
// test gets no record, entity or object of its own in the file.
bool live(AcDbObjectId id) { return !id.isNull() && id.isValid() && !id.isErased(); }

// Good for one run only: the plan appends to m_objects and adds to m_classCounts, so a second run
// would list the objects twice and double the counts.
class Saver {
 public:
  // The context gets the same writer as m_w, so groups written directly and objects written
  // through m_ctx land in one stream in the order of the calls.
  Saver(AcDbDatabase& db, DxfTagWriter& w) : m_db(db), m_w(w), m_ctx(db, w) {}
  bool run();
  const std::string& error() const { return m_error; }
  Acad::ErrorStatus status() const { return m_status; }

 private:
  // Returns false so that a caller can record and leave in one statement. Only the first message
  // and status are kept; a later failure on the way out does not hide the cause.
  bool fail(const std::string& what, Acad::ErrorStatus es = Acad::eFilerError) {
    if (m_error.empty()) {
      m_error = what;
      m_status = es;
    }
    return false;
  }
  bool plan();
  void noteErasedRecord(AcDbObjectId id);
  void classes();
  bool tables();
  bool table(const char* name);
  void syntheticRecords(const char* name, std::uint64_t tableHandle);
  bool blocks();
  bool blockEntities(AcDbObjectId blockId);
  bool entity(AcDbObjectId id);
  // The entity open for read, written with its run (POLYLINE vertices, attributes).
  bool entity(const AcDbObject* obj, const DxfKind* kind);
  // Many entities: formatted on every core in batches, written in their order.
  bool entitiesOnThreads(const std::vector<AcDbObjectId>& ids, unsigned threads);
  bool objects();
  bool object(AcDbObjectId id);
  AcDbObjectId tableIdOf(const char* name) const;

  AcDbDatabase& m_db;
  DxfTagWriter& m_w;
  DxfWriteContext m_ctx;
  std::string m_error;
  Acad::ErrorStatus m_status = Acad::eOk;

  // Handles the file needs that the database does not hold, given out before the header.
  std::unordered_map<AcDbStub*, std::pair<std::uint64_t, std::uint64_t>> m_blockHandles;
  // Keyed by the entity that has a run; the value is the handle of the SEQEND closing it, filled
  // by the plan and read back in entity().
  std::unordered_map<AcDbStub*, std::uint64_t> m_seqends;
  // Table name to the handle given to a table the database has no live object for.
  std::map<std::string, std::uint64_t> m_missingTables;
  std::map<std::string, std::uint64_t> m_missingApps;       // application names of extended data
  std::map<std::string, std::uint64_t> m_syntheticRecords;  // "VPORT" -> its *Active record
  // Keyed by the DXF name, so the classes go out sorted by it. One half of the pair is set: the
  // class name for a kind known here, or the declaration kept from the file for an unknown one.
  std::map<std::string, std::pair<const char*, std::shared_ptr<const AcDbFileClass>>> m_classes;
  // Instances per DXF name. It may count names absent from m_classes: unknown objects that carry
  // no class declaration.
  std::map<std::string, int> m_classCounts;
  std::vector<AcDbObjectId> m_objects;  // non-graphical objects, NOD first
  AcDbObjectId m_activePaper;           // the block whose entities go to ENTITIES with model space
};

// The result may be null or erased, so callers check it with live() before opening the table.
AcDbObjectId Saver::tableIdOf(const char* name) const {
  if (std::strcmp(name, "BLOCK_RECORD") == 0) return m_db.blockTableId();
  if (std::strcmp(name, "LAYER") == 0) return m_db.layerTableId();
  if (std::strcmp(name, "STYLE") == 0) return m_db.textStyleTableId();
  if (std::strcmp(name, "LTYPE") == 0) return m_db.linetypeTableId();
  return m_db.otherTableId(name);
}

// Has to finish before the first group is written, because the header holds the next free handle
// and objects may refer to records that come later. An object no kind can write also fails here,
// before any output.
bool Saver::plan() {
  // New handles count up from the database's own seed, which keeps them apart from the handles
  // already in use.
  m_ctx.setNextHandle(m_db.handseed().value());
  // The file knows the current paper layout by its block being "*Paper_Space": when
  // another layout is current, its block and that one trade names in the file.
  m_activePaper = m_db.paperSpaceId();
  // For example, with "*Paper_Space3" current, that block is written as "*Paper_Space" and the
  // former one as "*Paper_Space3". Moving m_activePaper along sends the current layout's entities
  // to ENTITIES and leaves the other's inside its BLOCK.
  if (!m_db.tilemode()) {
    const AcDbObjectId current = m_db.currentSpaceId();
    if (live(current) && live(m_activePaper) && current != m_activePaper) {
      m_ctx.renameBlock(current, ACDB_PAPER_SPACE);
      AcDbObject* cur = nullptr;
      std::string curName;
      if (acdbOpenAcDbObject(cur, current, AcDb::kForRead) == Acad::eOk) {
        curName = static_cast<AcDbSymbolTableRecord*>(cur)->name().str();
        cur->close();
      }
      m_ctx.renameBlock(m_activePaper, curName);
      m_activePaper = current;
    }
  }
  const DxfKindRegistry& kinds = DxfKindRegistry::instance();
  std::set<std::string> apps;
  std::set<std::string> registered;
  const AcDbObjectId nod = m_db.namedObjectsDictionaryId();
  // Placed before the walk so that it leads the list; the walk skips it further down, or it would
  // be written twice.
  if (live(nod)) m_objects.push_back(nod);
  for (std::size_t i = 0; i < m_db.slotCount(); ++i) {
    const AcDbObjectId id = m_db.slotAt(i);
    if (!live(id)) {
      noteErasedRecord(id);
      continue;
    }
    const AcDbObject* obj = tzPeekObject(id);
    ReadOpen open(id);
    if (open.get() == nullptr)
      return fail(
          "object " + id.handle().toString() + " cannot be read (" + acadErrorStatusText(open.status()) + ")",
          open.status());
    // Covers the records of every table, blocks included, so this stands before the branches below
    // that leave the loop early.
    if (const AcDbSymbolTableRecord* rec = AcDbSymbolTableRecord::cast(obj)) {
      const AcDbBlockTableRecord* b = AcDbBlockTableRecord::cast(obj);
      m_ctx.noteRecord(id, rec->name().str(), b != nullptr && b->isLayout());
    }
    // Group 1001 names the application that owns the extended data after it. Used and registered
    // names are both folded, so the comparison after the loop is between like forms.
    for (const RawTag& t : obj->xdata())
      if (t.code == 1001) apps.insert(dxfFoldName(t.value));
    if (const AcDbBlockTableRecord* b = AcDbBlockTableRecord::cast(obj)) {
      // A zero handle means the block holds none for its BLOCK or ENDBLK, and a new one is given.
      std::uint64_t begin = b->blockBeginHandle().value(), end = b->blockEndHandle().value();
      if (begin == 0) begin = m_ctx.newHandle();
      if (end == 0) end = m_ctx.newHandle();
      m_blockHandles[id.stub()] = {begin, end};
      continue;
    }
    if (const AcDbUnknownTableRecord* r = AcDbUnknownTableRecord::cast(obj)) {
      if (r->dxfName() == "APPID") registered.insert(dxfFoldName(r->name().str()));
      continue;
    }
    // Tables and their records are written by tables(), which looks up their kinds itself; they
    // belong neither in CLASSES nor in OBJECTS.
    if (AcDbSymbolTable::cast(obj) != nullptr || AcDbSymbolTableRecord::cast(obj) != nullptr) continue;
    const DxfKind* kind = kinds.forObject(obj);
    if (kind == nullptr)
      return fail(std::string("objects of class ") + obj->isA()->name() + " cannot be written to a drawing file",
                  Acad::eNotImplementedYet);
    // Two unknown objects of one DXF name give a single class entry and a count of 2. Without a
    // kept declaration only the count grows, and classes() writes nothing for that name.
    if (const AcDbUnknownObject* u = AcDbUnknownObject::cast(obj)) {
      if (u->fileClass()) m_classes[u->dxfName()] = {nullptr, u->fileClass()};
      ++m_classCounts[u->dxfName()];
    } else if (const AcDbUnknownEntity* ue = AcDbUnknownEntity::cast(obj)) {
      if (ue->fileClass()) m_classes[ue->dxfName()] = {nullptr, ue->fileClass()};
      ++m_classCounts[ue->dxfName()];
    } else if (kind->className != nullptr) {
      m_classes[kind->dxfName] = {kind->className, nullptr};
      ++m_classCounts[kind->dxfName];
    }
    // The test must match the one in entity(), which looks the SEQEND handle up here. A stored
    // handle is kept; 0 means there is none.
    if (kind->hasRun != nullptr && kind->hasRun(obj)) {
      std::uint64_t s = kind->seqend != nullptr ? kind->seqend(obj) : 0;
      if (s == 0) s = m_ctx.newHandle();
      m_seqends[id.stub()] = s;
    }
    // Entities are left out because they are reached through the entity list of their block.
    if (!kind->isEntity && id != nod) m_objects.push_back(id);
    // The clip entity must name its viewport as a reactor, and it may be written before the
    // viewport, so the link is noted now.
    if (const AcDbViewport* vp = AcDbViewport::cast(obj)) {
      const AcDbObjectId clip = vp->nonRectClipEntityId();
      if (live(clip)) m_ctx.addReactor(clip, id.handle().value());
    }
  }
  for (const char* name : kTableOrder)
    if (!live(tableIdOf(name))) {
      // A missing table is still written, under this handle. VPORT and DIMSTYLE each get one
      // default record besides, with a handle of its own.
      m_missingTables[name] = m_ctx.newHandle();
      if (std::strcmp(name, "VPORT") == 0 || std::strcmp(name, "DIMSTYLE") == 0)
        m_syntheticRecords[name] = m_ctx.newHandle();
    }
  // Counted as used even when no extended data names it, so the file registers it in any case.
  apps.insert("ACAD");
  // With ACAD and one other name used and only ACAD registered, one record is added to APPID, for
  // the other name.
  for (const std::string& a : apps)
    if (registered.count(a) == 0) m_missingApps[a] = m_ctx.newHandle();
  m_ctx.setRecordsNoted();
  return true;
}

// An erased record still gives its name to what links to it.
void Saver::noteErasedRecord(AcDbObjectId id) {
  // The peek comes first so that only symbol table records are opened; null and invalid ids never
  // reach it.
  if (id.isNull() || !id.isValid() || AcDbSymbolTableRecord::cast(tzPeekObject(id)) == nullptr) return;
  AcDbObject* opened = nullptr;
  // The last argument lets an erased object be opened. A refusal is not a failure of the save: the
  // record just goes without a noted name.
  if (acdbOpenAcDbObject(opened, id, AcDb::kForRead, true) != Acad::eOk) return;
  const AcDbBlockTableRecord* b = AcDbBlockTableRecord::cast(opened);
  m_ctx.noteRecord(id, static_cast<AcDbSymbolTableRecord*>(opened)->name().str(), b != nullptr && b->isLayout());
  opened->close();
}

void Saver::classes() {
  m_w.str(0, "SECTION");
  m_w.str(2, "CLASSES");
  for (const auto& c : m_classes) {
    m_w.str(0, "CLASS");
    if (c.second.second) {
      // As the file declared it, with the count of this drawing.
      for (const RawTag& t : c.second.second->tags) {
        // Group 91 is the instance count, which may have changed since the file was read; the
        // other groups go back as they were kept.
        if (t.code == 91) m_w.integer(91, m_classCounts[c.first]);
        else m_w.str(t.code, t.value);
      }
      continue;
    }
    const DxfKind* kind = DxfKindRegistry::instance().byDxfName(c.first.c_str());
    m_w.str(1, c.first);
    m_w.str(2, c.second.first);
    m_w.str(3, kind != nullptr ? kind->appName : "ObjectDBX Classes");
    m_w.integer(90, kind != nullptr ? kind->proxyFlags : 0);
    m_w.integer(91, m_classCounts[c.first]);
    m_w.integer(280, 0);
    // Group 281 tells whether the class is an entity (1) or lives in OBJECTS (0).
    m_w.integer(281, kind != nullptr && kind->isEntity ? 1 : 0);
  }
  m_w.str(0, "ENDSEC");
}

// Called for each table after its real records, and writes only what the plan gave handles to. The
// number of records written here must equal `synthetic` in table(), which has already gone out as
// the count.
void Saver::syntheticRecords(const char* name, std::uint64_t tableHandle) {
  auto rec = m_syntheticRecords.find(name);
  if (std::strcmp(name, "VPORT") == 0 && rec != m_syntheticRecords.end()) {
    m_w.str(0, "VPORT");
    m_w.handle(5, rec->second);
    m_w.handle(330, tableHandle);
    m_w.str(100, "AcDbSymbolTableRecord");
    m_w.str(100, "AcDbViewportTableRecord");
    m_w.str(2, "*Active");
    m_w.integer(70, 0);
    m_w.point(10, 0, 0);
    m_w.point(11, 1, 1);
    const AcGePoint3d lo = m_db.extmin(), hi = m_db.extmax();
    // Extents with a minimum above the maximum mean nothing has been measured, and the view falls
    // back to the origin with a height of 100.
    const bool ext = lo.x <= hi.x && lo.y <= hi.y;
    m_w.point(12, ext ? (lo.x + hi.x) / 2 : 0, ext ? (lo.y + hi.y) / 2 : 0);
    m_w.point(13, 0, 0);
    m_w.point(14, 10, 10);
    m_w.point(15, 10, 10);
    m_w.point(16, 0, 0, 1);
    m_w.point(17, 0, 0, 0);
    // Extents from (0,0) to (200,100) give a view centred on (100,50) and 110 high, a tenth more
    // than the drawing. Flat extents also take 100, since a view cannot have zero height.
    m_w.real(40, ext && hi.y > lo.y ? (hi.y - lo.y) * 1.1 : 100);
    m_w.real(41, 1.5);
    m_w.real(42, 50);
    m_w.real(43, 0);
    m_w.real(44, 0);
    m_w.real(50, 0);
    m_w.real(51, 0);
    m_w.integer(71, 0);
    m_w.integer(72, 100);
    m_w.integer(73, 1);
    m_w.integer(74, 3);
    m_w.integer(75, 0);
    m_w.integer(76, 0);
    m_w.integer(77, 0);
    m_w.integer(78, 0);
  }
  if (std::strcmp(name, "DIMSTYLE") == 0 && rec != m_syntheticRecords.end()) {
    m_w.str(0, "DIMSTYLE");
    // A DIMSTYLE record carries its handle in group 105, where the other records use 5.
    m_w.handle(105, rec->second);
    m_w.handle(330, tableHandle);
    m_w.str(100, "AcDbSymbolTableRecord");
    m_w.str(100, "AcDbDimStyleTableRecord");
    m_w.str(2, "Standard");
    m_w.integer(70, 0);
  }
  if (std::strcmp(name, "APPID") == 0) {
    // Unlike the two defaults above, these are also added to an APPID table the database does
    // have.
    for (const auto& a : m_missingApps) {
      m_w.str(0, "APPID");
      m_w.handle(5, a.second);
      m_w.handle(330, tableHandle);
      m_w.str(100, "AcDbSymbolTableRecord");
      m_w.str(100, "AcDbRegAppTableRecord");
      m_w.str(2, a.first);
      m_w.integer(70, 0);
    }
  }
}

// Writes one table in full, from the database or, when it has none, as a shell under the planned
// handle. The count precedes the records in the file, so the live ones are gathered before
// anything is counted.
bool Saver::table(const char* name) {
  const AcDbObjectId tableId = tableIdOf(name);
  std::vector<AcDbObjectId> records;
  std::uint64_t handle = 0;
  int count = 0;
  // An APPID table with 3 live records and 2 unregistered names in use is written with a count of
  // 5.
  const int synthetic = static_cast<int>(m_syntheticRecords.count(name)) +
                        (std::strcmp(name, "APPID") == 0 ? static_cast<int>(m_missingApps.size()) : 0);
  m_w.str(0, "TABLE");
  m_w.str(2, name);
  if (live(tableId)) {
    ReadOpen open(tableId);
    const AcDbSymbolTable* t = AcDbSymbolTable::cast(open.get());
    if (t == nullptr) return fail(std::string("the table ") + name + " cannot be read");
    handle = tableId.handle().value();
    for (const AcDbObjectId& r : t->recordIds())
      if (live(r)) records.push_back(r);
    count = static_cast<int>(records.size()) + synthetic;
    m_w.handle(5, handle);
    // A zero handle stands for no extension dictionary, and the group is then left out whole.
    const std::uint64_t xd = m_ctx.handleOf(t->extensionDictionary());
    if (xd != 0) {
      m_w.str(102, "{ACAD_XDICTIONARY");
      m_w.handle(360, xd);
      m_w.str(102, "}");
    }
    m_w.handle(330, 0);
    m_w.str(100, "AcDbSymbolTable");
    m_w.integer(70, count);
    // Negative codes are not groups of a drawing file, so they stay out.
    for (const RawTag& raw : t->unmodelledTags())
      if (raw.code >= 0) m_w.str(raw.code, raw.value);
  } else {
    // Relies on the plan's entry: only names in kTableOrder come here without a live table, as
    // tables() checks the others before calling.
    handle = m_missingTables[name];
    m_w.handle(5, handle);
    m_w.handle(330, 0);
    m_w.str(100, "AcDbSymbolTable");
    m_w.integer(70, synthetic);
    if (std::strcmp(name, "DIMSTYLE") == 0) {
      m_w.str(100, "AcDbDimStyleTable");
      m_w.integer(71, 0);
    }
  }
  const DxfKindRegistry& kinds = DxfKindRegistry::instance();
  // The table itself is closed by now; each record is opened for just its own writing.
  for (const AcDbObjectId& r : records) {
    ReadOpen open(r);
    if (open.get() == nullptr) return fail("record " + r.handle().toString() + " cannot be read", open.status());
    const DxfKind* kind = kinds.forObject(open.get());
    if (kind == nullptr) return fail("record " + r.handle().toString() + " has no drawing-file kind");
    m_ctx.writeObject(*kind, open.get());
  }
  syntheticRecords(name, handle);
  m_w.str(0, "ENDTAB");
  return true;
}

bool Saver::tables() {
  m_w.str(0, "SECTION");
  m_w.str(2, "TABLES");
  for (const char* name : kTableOrder)
    if (!table(name)) return false;
  // Tables of other names kept from the file.
  for (const std::string& name : m_db.otherTableNames()) {
    // The standard tables were written above and must not appear twice. Another table is written
    // only if live, having no planned handle to stand in.
    bool standard = false;
    for (const char* n : kTableOrder) standard = standard || name == n;
    if (!standard && live(m_db.otherTableId(name.c_str())) && !table(name.c_str())) return false;
  }
  m_w.str(0, "ENDSEC");
  return true;
}

// Opens the entity and keeps it open while the overload below writes it and its run.
bool Saver::entity(AcDbObjectId id) {
  ReadOpen open(id);
  const AcDbObject* obj = open.get();
  if (obj == nullptr) return fail("entity " + id.handle().toString() + " cannot be read", open.status());
  return entity(obj, DxfKindRegistry::instance().forObject(obj));
}

// The caller must hold the entity open. A null kind is reported here, which lets the threaded
// writer pass its lookup on unchecked.
bool Saver::entity(const AcDbObject* obj, const DxfKind* kind) {
  if (kind == nullptr) return fail(std::string("entities of class ") + obj->isA()->name() + " cannot be written");
  const AcDbObjectId id = obj->objectId();
  m_ctx.writeObject(*kind, obj);
  if (kind->hasRun != nullptr && kind->hasRun(obj)) {
    kind->writeRun(obj, m_ctx);
    m_w.str(0, "SEQEND");
    // The SEQEND is owned by the entity it closes, hence that entity's handle in group 330.
    m_w.handle(5, m_seqends[id.stub()]);
    m_w.handle(330, id.handle().value());
    m_w.str(100, "AcDbEntity");
    // An entity whose layer has no name to give puts its SEQEND on layer "0".
    const std::string layer = m_ctx.nameOf(static_cast<const AcDbEntity*>(obj)->layerId());
    m_w.str(8, layer.empty() ? "0" : layer);
  }
  return true;
}

// A layout's overall viewport (number 1) comes first, as the CAD program expects.
bool Saver::blockEntities(AcDbObjectId blockId) {
  ReadOpen open(blockId);
  const AcDbBlockTableRecord* b = AcDbBlockTableRecord::cast(open.get());
  if (b == nullptr) return fail("block " + blockId.handle().toString() + " cannot be read", open.status());
  std::vector<AcDbObjectId> ids;
  for (const AcDbObjectId& e : b->entityIds())
    if (live(e)) ids.push_back(e);
  // Model space has no overall viewport, so its order is left alone.
  if (b->isLayout() && blockId != m_db.modelSpaceId()) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const AcDbViewport* vp = AcDbViewport::cast(tzPeekObject(ids[i]));
      if (vp == nullptr) continue;
      ReadOpen vo(ids[i]);
      // The viewport is opened before its number is read.
      if (vo.get() != nullptr && vp->number() == 1) {
        const AcDbObjectId first = ids[i];
        // Erasing and inserting, rather than swapping, keeps the rest in order: A, B, V, C becomes
        // V, A, B, C.
        ids.erase(ids.begin() + static_cast<long>(i));
        ids.insert(ids.begin(), first);
        break;
      }
    }
  }
  const unsigned threads = dxfThreads();
  // Fewer than 2048 entities are written one after another, since two threads would not both have
  // a worthwhile share.
  if (threads > 1 && ids.size() >= kEntitiesPerThread * 2) return entitiesOnThreads(ids, threads);
  for (const AcDbObjectId& e : ids)
    if (!entity(e)) return false;
  return true;
}

// A batch is opened for read here, in order, as the single-threaded writer opens them (the
// fault plan sees the same opens); the entities without a run are formatted by the
// threads into their own buffers, the others here, then everything goes out in order.
// The bytes are the single-threaded writer's.
bool Saver::entitiesOnThreads(const std::vector<AcDbObjectId>& ids, unsigned threads) {
  const DxfKindRegistry& kinds = DxfKindRegistry::instance();
  // Bounds how many entities are open and how much text is buffered at a time: with 8 threads,
  // 8192 entities.
  const std::size_t batch = kEntitiesPerThread * threads;
  std::vector<AcDbObject*> objs;
  std::vector<const DxfKind*> kindOf;
  std::vector<char> apart;        // formatted by a thread
  std::vector<std::size_t> ends;  // where each entity's text ends in its part
  std::vector<DxfTagWriter> parts(threads);
  for (std::size_t from = 0; from < ids.size(); from += batch) {
    const std::size_t n = std::min(batch, ids.size() - from);
    objs.assign(n, nullptr);
    kindOf.assign(n, nullptr);
    apart.assign(n, 0);
    ends.assign(n, 0);
    std::size_t opened = 0;
    Acad::ErrorStatus refused = Acad::eOk;
    // Stops at the first refusal. Those opened before it are still written and closed, and the
    // failure is reported afterwards, where the single-threaded writer would have met it.
    for (; opened < n; ++opened) {
      refused = acdbOpenAcDbObject(objs[opened], ids[from + opened], AcDb::kForRead);
      if (refused != Acad::eOk) break;
      const AcDbObject* obj = objs[opened];
      kindOf[opened] = kinds.forObject(obj);
      // An entity without a kind also counts as not apart, so that entity() reports it in its
      // turn.
      apart[opened] =
          kindOf[opened] != nullptr && (kindOf[opened]->hasRun == nullptr || !kindOf[opened]->hasRun(obj));
    }
    // Rounded up so that no entity is left over: 10 entities on 4 threads make shares of 3, 3, 3
    // and 1.
    const std::size_t per = (opened + threads - 1) / threads;
    auto format = [&](unsigned t) {
      parts[t].clearText();
      // Each thread writes through a context of its own over its own buffer; the elements of
      // `ends` it sets belong to its share alone.
      DxfWriteContext ctx(m_ctx, parts[t]);
      const std::size_t end = std::min(opened, (t + 1) * per);
      for (std::size_t k = t * per; k < end; ++k) {
        if (apart[k]) ctx.writeObject(*kindOf[k], objs[k]);
        // Set for skipped entities too, where it repeats the previous end; the slices below start
        // from ends[k - 1] whether or not that entity was formatted here.
        ends[k] = parts[t].text().size();
      }
    };
    std::vector<std::thread> pool;
    // Stops at the first empty share: 5 entities on 4 threads make shares of 2, so the fourth
    // would start at 6 and is not started.
    for (unsigned t = 1; t < threads && t * per < opened; ++t) {
      try {
        pool.emplace_back(format, t);
      } catch (const std::system_error&) {
        format(t);  // no thread to be had: formatted here
      }
    }
    if (opened > 0) format(0);  // this thread takes the first share
    // All threads must be done before their buffers are read and the entities closed.
    for (std::thread& th : pool) th.join();
    // Carried over to the main writer, where dxfWrite makes its final check for lines too long.
    for (const DxfTagWriter& part : parts) m_w.noteLineTooLong(part.lineTooLong());
    bool ok = true;
    // With shares of 3 and the second entity having a run, the first goes out as a slice, the
    // second through entity(), and the third as a slice that ends with its share; the fourth
    // starts at 0 in the next buffer.
    for (std::size_t k = 0; ok && k < opened;) {
      if (!apart[k]) {
        ok = entity(objs[k], kindOf[k]);
        ++k;
        continue;
      }
      // A run of entities formatted by the same thread goes out in one piece.
      std::size_t j = k + 1;
      while (j < opened && apart[j] && j % per != 0) ++j;
      const std::size_t begin = k % per == 0 ? 0 : ends[k - 1];
      m_w.append(std::string_view(parts[k / per].text()).substr(begin, ends[j - 1] - begin));
      k = j;
    }
    // Everything opened is closed before either failure returns. A writing failure is tested
    // first, as it lies earlier in the order than the refused open.
    for (std::size_t k = 0; k < opened; ++k) objs[k]->close();
    if (!ok) return false;
    if (opened < n) return fail("entity " + ids[from + opened].handle().toString() + " cannot be read", refused);
  }
  return true;
}

bool Saver::blocks() {
  m_w.str(0, "SECTION");
  m_w.str(2, "BLOCKS");
  const AcDbObjectId tableId = m_db.blockTableId();
  std::vector<AcDbObjectId> records;
  {
    // The ids are copied out so that the table is closed before the blocks are opened.
    ReadOpen open(tableId);
    const AcDbSymbolTable* t = AcDbSymbolTable::cast(open.get());
    if (t != nullptr)
      for (const AcDbObjectId& r : t->recordIds())
        if (live(r)) records.push_back(r);
  }
  const AcDbObjectId model = m_db.modelSpaceId(), paper = m_activePaper;
  for (const AcDbObjectId& r : records) {
    {
      ReadOpen open(r);
      const AcDbBlockTableRecord* b = AcDbBlockTableRecord::cast(open.get());
      if (b == nullptr) return fail("block " + r.handle().toString() + " cannot be read", open.status());
      const auto handles = m_blockHandles[r.stub()];
      const bool inPaper = b->isLayout() && r != model;
      std::string layer = "0", xref;
      RawTags extra;
      // The layer and the xref path have fixed places among the groups below; the remaining kept
      // tags follow at the end, in their order.
      for (const RawTag& t : const_cast<AcDbBlockTableRecord*>(b)->blockBeginTags()) {
        if (t.code == 8) layer = t.value;
        else if (t.code == 1) xref = t.value;
        else if (t.code >= 0) extra.push_back(t);
      }
      m_w.str(0, "BLOCK");
      m_w.handle(5, handles.first);
      m_w.handle(330, r.handle().value());
      m_w.str(100, "AcDbEntity");
      if (inPaper) m_w.integer(67, 1);
      m_w.str(8, layer);
      m_w.str(100, "AcDbBlockBegin");
      // Taken from the context, not the record, so that the two layout blocks the plan renamed
      // appear under their traded names.
      const std::string name = m_ctx.nameOf(r);
      m_w.str(2, name);
      m_w.integer(70, b->blockFlags());
      const AcGePoint3d o = b->origin();
      m_w.point(10, o.x, o.y, o.z);
      m_w.str(3, name);
      m_w.str(1, xref);
      if (!b->comments().IsEmpty()) m_w.str(4, b->comments().str());
      for (const RawTag& t : extra) m_w.str(t.code, t.value);
    }
    // Model space and the active paper layout get an empty BLOCK here, since run() writes their
    // entities in ENTITIES. The record was closed above because blockEntities opens it itself.
    if (r != model && r != paper && !blockEntities(r)) return false;
    {
      ReadOpen open(r);
      const AcDbBlockTableRecord* b = AcDbBlockTableRecord::cast(open.get());
      const auto handles = m_blockHandles[r.stub()];
      std::string layer = "0";
      RawTags extra;
      for (const RawTag& t : const_cast<AcDbBlockTableRecord*>(b)->blockEndTags()) {
        if (t.code == 8) layer = t.value;
        else if (t.code >= 0) extra.push_back(t);
      }
      m_w.str(0, "ENDBLK");
      m_w.handle(5, handles.second);
      m_w.handle(330, r.handle().value());
      m_w.str(100, "AcDbEntity");
      // Group 67 marks paper space, on the end of the block as on its beginning.
      if (b->isLayout() && r != model) m_w.integer(67, 1);
      m_w.str(8, layer);
      m_w.str(100, "AcDbBlockEnd");
      for (const RawTag& t : extra) m_w.str(t.code, t.value);
    }
  }
  m_w.str(0, "ENDSEC");
  return true;
}

bool Saver::object(AcDbObjectId id) {
  ReadOpen open(id);
  const AcDbObject* obj = open.get();
  if (obj == nullptr) return fail("object " + id.handle().toString() + " cannot be read", open.status());
  const DxfKind* kind = DxfKindRegistry::instance().forObject(obj);
  if (kind == nullptr) return fail(std::string("objects of class ") + obj->isA()->name() + " cannot be written");
  m_ctx.writeObject(*kind, obj);
  return true;
}

bool Saver::objects() {
  // The named-object dictionary first, the others by handle: the same order whichever
  // order the objects came into the database.
  const bool nodFirst = !m_objects.empty() && m_objects[0] == m_db.namedObjectsDictionaryId();
  // Sorting starts at the second element when the dictionary leads, and at the first when the
  // database has no live one.
  if (m_objects.size() > 1)
    std::sort(
        m_objects.begin() + (nodFirst ? 1 : 0), m_objects.end(),
        [](const AcDbObjectId& a, const AcDbObjectId& b) { return a.handle().value() < b.handle().value(); });
  m_w.str(0, "SECTION");
  m_w.str(2, "OBJECTS");
  for (const AcDbObjectId& id : m_objects)
    if (!object(id)) return false;
  m_w.str(0, "ENDSEC");
  return true;
}

bool Saver::run() {
  if (!plan()) return false;
  // Read after the plan, so it lies past the handles given out there, and never below the
  // database's own seed.
  std::uint64_t seed = m_ctx.nextHandle();
  if (seed < m_db.handseed().value()) seed = m_db.handseed().value();
  dxfWriteHeader(m_db, m_ctx, seed);
  classes();
  if (!tables() || !blocks()) return false;
  m_w.str(0, "SECTION");
  m_w.str(2, "ENTITIES");
  const AcDbObjectId model = m_db.modelSpaceId(), paper = m_activePaper;
  // A space that is not live is passed over without failing the save.
  if (live(model) && !blockEntities(model)) return false;
  if (live(paper) && !blockEntities(paper)) return false;
  m_w.str(0, "ENDSEC");
  if (!objects()) return false;
  m_w.str(0, "EOF");
  return true;
}

}  // namespace

Acad::ErrorStatus dxfWrite(AcDbDatabase& db, std::FILE* file, std::string& error) {
  DxfTagWriter w(file);
  Saver saver(db, w);
  if (!saver.run()) {
    error = saver.error();
    // A failed run never comes back as eOk, whatever status it recorded.
    return saver.status() == Acad::eOk ? Acad::eFilerError : saver.status();
  }
  // errno is read straight after the failed finish, before another call can change it.
  if (!w.finish()) {
    error = std::string("writing failed: ") + std::strerror(errno);
    return Acad::eFileAccessErr;
  }
  // Never a file the reader refuses: a text that grew past the line limit (escapes of
  // characters code page 936 has no form for) leaves the file unwritten.
  if (w.lineTooLong()) {
    error = "a text longer than the " + std::to_string(DxfTagReader::kMaxLine) +
            " bytes a line of a drawing file may hold; the drawing is not written";
    return Acad::eFilerError;
  }
  return Acad::eOk;
}

// Checks the name and the fault plan before the output is opened, so a refusal at either point
// starts no writing.
Acad::ErrorStatus dxfSave(AcDbDatabase& db, const char* path, std::string& error) {
  const std::string target = path;
  if (target.empty()) {
    error = "no file name given";
    return Acad::eInvalidInput;
  }
  const Acad::ErrorStatus armed = db.faultPlan().check(AcDbFaultPlan::kFileWrite, target);
  if (armed != Acad::eOk) {
    error = "writing refused (" + std::string(acadErrorStatusText(armed)) + ")";
    return armed;
  }
  TzReplacingFile out;
  if (!out.open(target, error)) return Acad::eFileAccessErr;
  Acad::ErrorStatus es = dxfWrite(db, out.file(), error);
  // Commit is reached only after a complete write; a commit that fails turns the result into a
  // file access error.
  if (es == Acad::eOk && !out.commit(error)) es = Acad::eFileAccessErr;
  return es;
}
