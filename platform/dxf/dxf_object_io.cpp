#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/object.h"
#include "platform/db/object_peek.h"
#include "platform/db/unknown_object.h"
#include "platform/dxf/dxf_context.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Among an object's unmodelled groups: where its part's keptBefore field came in the file.
// Never written (groups of negative codes are not).
constexpr int kKeptPlace = -100;

// Appends a tag the kind does not model, filed under the subclass marker it came in.
// `part` counts the markers seen, so that a marker the file repeats starts a new part.
// A kind may repeat a marker (TEXT has two AcDbText parts): the tags of its n-th part
// go into the n-th block of that marker, empty blocks standing for the parts before
// that kept nothing, so that the writer puts each tag back into its own part.
void keepRaw(RawTags& raw, int& emittedPart, int part, std::string_view marker, int occurrence, int code,
             std::string value) {
  if (!marker.empty() && part != emittedPart) {
    int blocks = 0;
    for (const RawTag& t : raw)
      if (t.code == 100 && t.value == marker) ++blocks;
    for (; blocks < occurrence; ++blocks) raw.push_back(RawTag{100, std::string(marker)});
    emittedPart = part;
  }
  raw.push_back(RawTag{code, std::move(value)});
}

// Which part of that marker the kind's subclass `sub` is (1 for the first).
int occurrenceOf(const DxfKind& kind, int sub) {
  int n = 0;
  for (int k = 0; k <= sub; ++k)
    if (std::strcmp(kind.subclasses[k].marker, kind.subclasses[sub].marker) == 0) ++n;
  return n;
}

// The subclass of that marker, looking past `after` first: a kind may repeat a marker
// (TEXT has two AcDbText parts).
int findSubclass(const DxfKind& kind, std::string_view marker, int after = -1) {
  for (std::size_t k = static_cast<std::size_t>(after + 1); k < kind.subclasses.size(); ++k)
    if (marker == kind.subclasses[k].marker) return static_cast<int>(k);
  for (std::size_t k = 0; k < kind.subclasses.size(); ++k)
    if (marker == kind.subclasses[k].marker) return static_cast<int>(k);
  return -1;
}

}  // namespace

bool DxfWriteContext::isLayoutBlock(AcDbObjectId blockId) const {
  if (m_links->recordsNoted) {
    auto it = m_links->records.find(blockId.stub());
    return it != m_links->records.end() && it->second.second;
  }
  const AcDbBlockTableRecord* b = AcDbBlockTableRecord::cast(tzPeekObject(blockId));
  if (b == nullptr) return false;
  AcDbObject* opened = nullptr;
  if (acdbOpenAcDbObject(opened, blockId, AcDb::kForRead, true) != Acad::eOk) return false;
  const bool layout = b->isLayout();
  opened->close();
  return layout;
}

namespace {

// The line of the group at the cursor, or of the last one at the end of the object.
long lineAt(const DxfTagCursor& c) { return c.done() ? (c.n > 0 ? c.tags[c.n - 1].line : 0) : c.cur().line; }

// Reads a value that lies in the field's own groups (texts, reals, integers, points,
// direct references) into the record. A text, number or reference without a setter (a
// group written anew every time) is passed over unread: what a file has there is never
// looked at, as a group the object does not keep.
template <class R>
bool readValue(const DxfFieldOf<R>& f, R* rec, DxfTagCursor& c, DxfReadContext& ctx) {
  const DxfObjTag& t = c.cur();
  switch (f.type) {
    case DxfType::kString:
      if (f.setText != nullptr) f.setText(rec, ctx.text(c, t));
      ++c.i;
      return true;
    case DxfType::kReal:
    case DxfType::kAngle: {
      double v = 0;
      if (f.setReal != nullptr) {
        if (!ctx.real(c, t, v)) return false;
        if (f.type == DxfType::kAngle) v = v * kPi / 180.0;
        f.setReal(rec, v);
      }
      ++c.i;
      return true;
    }
    case DxfType::kInt16:
    case DxfType::kInt32:
    case DxfType::kInt64:
    case DxfType::kBool: {
      long long v = 0;
      if (f.setInt != nullptr) {
        if (!ctx.integer(c, t, f.type, v)) return false;
        f.setInt(rec, v);
      }
      ++c.i;
      return true;
    }
    case DxfType::kPoint2:
    case DxfType::kPoint3: {
      double xyz[3] = {0, 0, 0};
      if (f.flags & kDxfAxesApart) {
        double v = 0;
        if (!ctx.real(c, t, v)) return false;
        ++c.i;
        if (f.setPoint == nullptr) return true;
        AcGePoint3d p = f.getPoint(rec);
        const int axis = (t.code - f.code) / 10;
        (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
        f.setPoint(rec, p);
        return true;
      }
      if (!ctx.real(c, t, xyz[0])) return false;
      ++c.i;
      const int axes = f.type == DxfType::kPoint3 ? 3 : 2;
      for (int a = 1; a < axes; ++a) {
        if (!c.peekCode(f.code + 10 * a)) {
          if (a == 1) {
            ctx.fail(t.line,
                     "group code " + std::to_string(f.code + 10) + " expected after " + std::to_string(f.code));
            return false;
          }
          break;  // a missing z is 0 (R12 files leave it out)
        }
        if (!ctx.real(c, c.cur(), xyz[a])) return false;
        ++c.i;
      }
      if (f.setPoint != nullptr) f.setPoint(rec, AcGePoint3d(xyz[0], xyz[1], xyz[2]));
      return true;
    }
    case DxfType::kHandle: {
      if (f.setId == nullptr) {
        ++c.i;
        return true;
      }
      const AcDbObjectId id = ctx.refOf(c, t);
      if (ctx.failed()) return false;
      ++c.i;
      f.setId(rec, id);
      return true;
    }
    default: return false;
  }
}

// A sane bound for the counts a file gives, so that a bad count cannot ask for the moon.
constexpr long long kMaxRunCount = 10000000;

bool readItem(const DxfRunForm& run, void* item, DxfTagCursor& c, DxfReadContext& ctx);

// A group the run needs is not where it must be: the object cannot be taken as it is.
bool rejectMissing(int code, const DxfTagCursor& c, DxfReadContext& ctx) {
  ctx.reject(lineAt(c), "group code " + std::to_string(code) + " expected" +
                            (c.done() ? std::string(" at the end of the object")
                                      : ", found " + std::to_string(c.cur().code)));
  return false;
}

// A run: its count (unless another field gives it), then its items.
bool readRun(const DxfRunForm& run, std::uint8_t flags, void* parent, DxfTagCursor& c, DxfReadContext& ctx) {
  long long n = kMaxRunCount;
  if (!(flags & kDxfNoCount)) {
    if (!ctx.integer(c, c.cur(), run.countType, n)) return false;
    ++c.i;
    if (n < 0 || n > kMaxRunCount) {
      ctx.reject(c.tags[c.i - 1].line, std::string("a bad count of ") + run.what + ": " + std::to_string(n));
      return false;
    }
  }
  const int leader = run.item.front().code;
  const bool asManyAsFollow = (flags & (kDxfNoCount | kDxfAsManyAsFollow)) != 0;
  for (long long k = 0; k < n; ++k) {
    if (!c.peekCode(leader)) {
      if (asManyAsFollow) break;
      return rejectMissing(leader, c, ctx);
    }
    void* item = run.add(parent);
    if (run.setLine != nullptr) run.setLine(item, c.cur().line);
    if (!readItem(run, item, c, ctx)) return false;
  }
  return true;
}

// Whether an item's field reads the group at the cursor now.
bool readsHere(const DxfRecordField& f, const void* item, const DxfTagCursor& c) {
  return c.peekCode(dxfLeadingCode(f)) && !(f.flags & kDxfWriteOnly) && (f.present == nullptr || f.present(item));
}

// One item: its fields in order, each one's groups where the file must or may have them.
bool readItem(const DxfRunForm& run, void* item, DxfTagCursor& c, DxfReadContext& ctx) {
  const DxfRecordField* const last = run.item.data() + run.item.size();
  for (const DxfRecordField* at = run.item.data(); at != last; ++at) {
    const DxfRecordField& f = *at;
    if (f.flags & kDxfAnyOrder) {
      const DxfRecordField* end = at;
      while (end != last && (end->flags & kDxfAnyOrder)) ++end;
      for (;;) {
        const DxfRecordField* k = at;
        while (k != end && !readsHere(*k, item, c)) ++k;
        if (k == end) break;
        if (!dxfReadRecordField(*k, item, c, ctx)) return false;
      }
      at = end - 1;
      continue;
    }
    if (f.flags & kDxfWriteOnly) continue;
    if (f.present != nullptr && !f.present(item)) continue;
    const int code = dxfLeadingCode(f);
    if (!c.peekCode(code)) {
      if (f.flags & kDxfOptional) continue;
      if (f.type == DxfType::kRun && (f.flags & kDxfNoCount)) continue;  // none follow
      return rejectMissing(code, c, ctx);
    }
    if (!dxfReadRecordField(f, item, c, ctx)) return false;
  }
  return true;
}

// Whether the group at the cursor goes to the field (1), stays a raw group (0: an integer
// outside the field's range), or is bad (-1).
template <class R>
int takes(const DxfFieldOf<R>& f, const DxfTagCursor& c, DxfReadContext& ctx) {
  if (!f.ranged()) return 1;
  long long v = 0;
  if (!ctx.integer(c, c.cur(), f.type, v)) return -1;
  return v < f.lo || v > f.hi ? 0 : 1;
}

// The staging records of an object's subclasses, each made at its part's first group.
struct Stages {
  const DxfKind& kind;
  std::vector<void*> recs;
  explicit Stages(const DxfKind& k) : kind(k), recs(k.subclasses.size(), nullptr) {}
  Stages(const Stages&) = delete;
  Stages& operator=(const Stages&) = delete;
  ~Stages() {
    for (std::size_t k = 0; k < recs.size(); ++k)
      if (recs[k] != nullptr) kind.subclasses[k].stage->drop(recs[k]);
  }
  void* of(int sub) {
    void*& r = recs[static_cast<std::size_t>(sub)];
    if (r == nullptr) r = kind.subclasses[static_cast<std::size_t>(sub)].stage->make();
    return r;
  }
};

}  // namespace

bool dxfReadRecordField(const DxfRecordField& f, void* rec, DxfTagCursor& c, DxfReadContext& ctx) {
  if (f.type == DxfType::kRun) return readRun(*f.run, f.flags, rec, c, ctx);
  return readValue(f, rec, c, ctx);
}

bool dxfReadField(const DxfField& f, AcDbObject* obj, DxfTagCursor& c, DxfReadContext& ctx) {
  const DxfObjTag& t = c.cur();
  switch (f.type) {
    case DxfType::kHandle: {
      if (!(f.flags & kDxfDeferred)) return readValue(f, obj, c, ctx);
      const AcDbObjectId id = ctx.refOf(c, t);
      if (ctx.failed()) return false;
      ++c.i;
      ctx.deferred().push_back(DxfReadContext::Deferred{AcDbObjectId::kNull, &f, id});
      return true;
    }
    case DxfType::kHandleRun: {
      std::vector<AcDbObjectId> ids;
      for (; !c.done() && c.cur().code == f.code; ++c.i) {
        ids.push_back(ctx.refOf(c, c.cur()));
        if (ctx.failed()) return false;
      }
      f.setIds(obj, ids);
      return true;
    }
    case DxfType::kName: {
      std::string name = ctx.text(c, t);
      ++c.i;
      if (name.empty()) return true;
      const AcDbObjectId id = ctx.nameId(f.table, name);
      if (id.isNull() || (f.flags & kDxfDeferred))
        ctx.pendingNames().push_back(
            DxfReadContext::PendingName{AcDbObjectId::kNull, &f, std::move(name), t.line});
      else f.setId(obj, id);
      return true;
    }
    case DxfType::kCustom: {
      const std::size_t before = c.i;
      if (!f.read(obj, c, ctx)) {
        if (!ctx.stopped()) ctx.reject(t.line, "groups it cannot take at group code " + std::to_string(t.code));
        return false;
      }
      if (c.i == before) ++c.i;  // a reader must use at least its own group
      return true;
    }
    case DxfType::kRun: {
      const DxfRunForm& run = *f.run;
      std::unique_ptr<void, void (*)(void*)> list(run.makeList(), run.dropList);
      const std::size_t from = c.i;
      if (!readRun(run, f.flags, list.get(), c, ctx)) return false;
      if (!run.give(obj, list.get(), ctx, c.i > 0 ? c.tags[c.i - 1].line : 0)) {
        if (!ctx.stopped()) ctx.reject(t.line, std::string("a run of ") + run.what + " it cannot take");
        return false;
      }
      if (run.keep != nullptr) run.keep(obj, list.get(), c, from, ctx);
      return true;
    }
    default: return readValue(f, obj, c, ctx);
  }
}

AcDbObject* dxfReadObject(const DxfKind& kind, DxfTagCursor& c, DxfReadContext& ctx, std::uint64_t& h,
                          AcDbObject* premade) {
  h = 0;
  ctx.paperSpaceFlag = false;
  ctx.attributesFollow = false;
  AcDbObject* obj = premade;
  if (obj == nullptr) switch (kind.keep) {
      case DxfKind::kModelled: obj = kind.createFor != nullptr ? kind.createFor(c) : kind.create(); break;
      case DxfKind::kKeptRecord: obj = new AcDbUnknownTableRecord(kind.dxfName); break;
      case DxfKind::kUnknownEntity: obj = new AcDbUnknownEntity; break;
      case DxfKind::kUnknownObject: obj = new AcDbUnknownObject; break;
    }
  Stages stages(kind);
  RawTags raw;
  int emittedPart = -1;  // the part whose marker was last written into raw
  int part = 0;
  std::string_view marker;  // the subclass the groups now belong to ("" before any)
  int sub = -1;
  bool sawMarker = false;
  bool embedded = false;  // after group 101: an embedded object, kept as it is
  const bool isDimStyle = std::strcmp(kind.dxfName, "DIMSTYLE") == 0;
  const std::string_view lastKnown = kind.subclasses.empty() ? std::string_view() : kind.subclasses.back().marker;
  while (!c.done() && !ctx.stopped()) {
    const DxfObjTag& t = c.cur();
    // Extended data begins with its application's name (Xrecords use 1000-1071 as data).
    if (t.code == 1001) {
      RawTags xdata;
      for (; !c.done(); ++c.i) xdata.push_back(RawTag{c.cur().code, ctx.text(c, c.cur())});
      obj->setXData(xdata);
      break;
    }
    if (((t.code == 5 && !isDimStyle) || (t.code == 105 && isDimStyle)) && (!sawMarker || h == 0)) {
      if (!ctx.ownHandle(c, t, h)) break;
      ++c.i;
      continue;
    }
    if (!sawMarker && t.code == 102) {
      const std::string_view v = c.value(t);
      if (v == "{ACAD_REACTORS" || v == "{ACAD_XDICTIONARY") {
        const bool reactors = v == "{ACAD_REACTORS";
        ++c.i;
        while (!c.done() && !(c.cur().code == 102 && c.value(c.cur()) == "}")) {
          const DxfObjTag& r = c.cur();
          if (r.code == 330 || r.code == 360) {
            const AcDbObjectId id = ctx.refOf(c, r);
            if (ctx.failed()) break;
            if (!id.isNull()) {
              if (reactors) obj->addPersistentReactor(id);
              else obj->setExtensionDictionaryId(id);
            }
          } else {
            raw.push_back(RawTag{r.code, ctx.text(c, r)});
          }
          ++c.i;
        }
        if (c.done()) {
          ctx.fail(t.line, "the group " + std::string(v) + " is not closed by 102 }");
          break;
        }
        ++c.i;  // the closing brace
        continue;
      }
      // Another application's group: kept whole, before the first subclass.
      raw.push_back(RawTag{102, ctx.text(c, t)});
      ++c.i;
      while (!c.done()) {
        const DxfObjTag& r = c.cur();
        raw.push_back(RawTag{r.code, ctx.text(c, r)});
        ++c.i;
        if (r.code == 102) break;
      }
      continue;
    }
    if (!sawMarker && t.code == 330) {
      const AcDbObjectId owner = ctx.refOf(c, t, true);
      if (ctx.failed()) break;
      obj->setOwnerId(owner);
      ++c.i;
      continue;
    }
    if (t.code == 100 && !embedded) {
      marker = c.value(t);
      sub = findSubclass(kind, marker, sub);
      sawMarker = true;
      ++part;
      ++c.i;
      continue;
    }
    if (t.code == 101) embedded = true;
    if (!embedded && t.code >= 0 && t.code < 1072) {
      int owner = sub, k = sub >= 0 ? kind.subclasses[sub].byCode[t.code] : -1;
      if (sub < 0 && !sawMarker)  // R12 files have no subclass markers: a code may belong to any subclass.
        for (owner = 0; owner < static_cast<int>(kind.subclasses.size()); ++owner)
          if ((k = kind.subclasses[owner].byCode[t.code]) >= 0) break;
      if (k >= 0) {
        const DxfSubclass& s = kind.subclasses[owner];
        // 1: read into the field; 0: kept raw (an integer outside its range); -1: bad.
        auto readInto = [&](const auto& f, auto* rec) {
          const int take = takes(f, c, ctx);
          if (take <= 0) return take;
          if (s.keptBefore != 0 && f.code == s.keptBefore && emittedPart == part)
            raw.push_back(RawTag{kKeptPlace, ""});
          if constexpr (std::is_same_v<std::decay_t<decltype(f)>, DxfField>)
            return dxfReadField(f, rec, c, ctx) ? 1 : -1;
          else return dxfReadRecordField(f, rec, c, ctx) ? 1 : -1;
        };
        const int read =
            s.stage != nullptr ? readInto(s.stage->fields[k], stages.of(owner)) : readInto(s.fields[k], obj);
        if (read < 0) break;
        if (read > 0) continue;
      }
    }
    const int occurrence =
        sawMarker
            ? (sub >= 0 ? occurrenceOf(kind, sub) : 1)
            : (kind.subclasses.empty() ? 1 : occurrenceOf(kind, static_cast<int>(kind.subclasses.size()) - 1));
    keepRaw(raw, emittedPart, part, sawMarker ? marker : lastKnown, occurrence, t.code, ctx.text(c, t));
    ++c.i;
  }
  if (ctx.stopped()) {
    delete obj;
    return nullptr;
  }
  if (!raw.empty()) {
    RawTags& keep = obj->unmodelledTagsForWrite();
    keep.insert(keep.end(), raw.begin(), raw.end());
  }
  const long lastLine = c.i > 0 ? c.tags[c.i - 1].line : 0;
  for (std::size_t k = 0; k < kind.subclasses.size() && !ctx.stopped(); ++k)
    if (stages.recs[k] != nullptr && !kind.subclasses[k].stage->apply(obj, stages.recs[k], ctx, lastLine) &&
        !ctx.stopped())
      ctx.reject(lastLine, std::string("values its ") + kind.subclasses[k].marker + " part cannot take");
  if (kind.afterRead != nullptr) kind.afterRead(obj, ctx);
  if (ctx.stopped()) {
    delete obj;
    return nullptr;
  }
  return obj;
}

namespace {

template <class R>
void writeValue(const DxfFieldOf<R>& f, const R* rec, DxfWriteContext& ctx) {
  DxfTagWriter& w = ctx.w();
  const bool omit = (f.flags & kDxfOmitDefault) != 0;
  switch (f.type) {
    case DxfType::kString: {
      const std::string v = f.getText != nullptr ? f.getText(rec) : f.defText;
      if (omit && v == f.defText) return;
      w.str(f.code, v);
      return;
    }
    case DxfType::kReal:
    case DxfType::kAngle: {
      double v = f.getReal != nullptr ? f.getReal(rec) : f.def[0];
      if (f.type == DxfType::kAngle) v = v * 180.0 / kPi;
      if (omit && std::fabs(v - f.def[0]) < 1e-12) return;
      w.real(f.code, v);
      return;
    }
    case DxfType::kInt16:
    case DxfType::kInt32:
    case DxfType::kInt64:
    case DxfType::kBool: {
      const long long v = f.getInt != nullptr ? f.getInt(rec) : static_cast<long long>(f.def[0]);
      if (omit && static_cast<double>(v) == f.def[0]) return;
      w.integer(f.code, v);
      return;
    }
    case DxfType::kPoint2:
    case DxfType::kPoint3: {
      const AcGePoint3d p = f.getPoint != nullptr ? f.getPoint(rec) : AcGePoint3d(f.def[0], f.def[1], f.def[2]);
      if (omit && p.x == f.def[0] && p.y == f.def[1] && p.z == f.def[2]) return;
      if (f.type == DxfType::kPoint2) w.point(f.code, p.x, p.y);
      else w.point(f.code, p.x, p.y, p.z);
      return;
    }
    case DxfType::kHandle: {
      const std::uint64_t h =
          f.getId != nullptr ? ctx.handleOf(f.getId(rec)) : static_cast<std::uint64_t>(f.def[0]);
      if (omit && h == 0) return;
      w.handle(f.code, h);
      return;
    }
    default: return;
  }
}

void writeRun(const DxfRunForm& run, int code, std::uint8_t flags, const void* parent, DxfWriteContext& ctx) {
  const std::size_t n = run.count(parent);
  if (!(flags & kDxfNoCount)) ctx.w().integer(code, static_cast<long long>(n));
  for (std::size_t k = 0; k < n; ++k) {
    const void* item = run.at(parent, k);
    for (const DxfRecordField& g : run.item) dxfWriteRecordField(g, item, ctx);
  }
}

}  // namespace

void dxfWriteRecordField(const DxfRecordField& f, const void* rec, DxfWriteContext& ctx) {
  if (f.present != nullptr && !f.present(rec)) return;
  if (f.type == DxfType::kRun) writeRun(*f.run, f.code, f.flags, rec, ctx);
  else writeValue(f, rec, ctx);
}

void dxfWriteField(const DxfField& f, const AcDbObject* obj, DxfWriteContext& ctx) {
  DxfTagWriter& w = ctx.w();
  const bool omit = (f.flags & kDxfOmitDefault) != 0;
  switch (f.type) {
    case DxfType::kHandleRun: {
      std::vector<std::uint64_t> handles;
      f.getHandles(obj, ctx, handles);
      for (std::uint64_t h : handles) w.handle(f.code, h);
      return;
    }
    case DxfType::kName: {
      std::string name = ctx.nameOf(f.getId(obj));
      if (name.empty()) name = f.defText;
      if (omit && dxfFoldName(name) == dxfFoldName(f.defText)) return;
      if (name.empty()) return;
      w.str(f.code, name);
      return;
    }
    case DxfType::kCustom: f.write(obj, ctx, f.code); return;
    case DxfType::kRun: {
      const DxfRunForm& run = *f.run;
      std::unique_ptr<void, void (*)(void*)> list(run.makeList(), run.dropList);
      run.take(obj, list.get(), ctx);
      writeRun(run, f.code, f.flags, list.get(), ctx);
      return;
    }
    default: writeValue(f, obj, ctx); return;
  }
}

void DxfWriteContext::writeObject(const DxfKind& kind, const AcDbObject* obj, std::uint64_t handle,
                                  std::uint64_t owner) {
  DxfTagWriter& w = m_w;
  const char* name = kind.dxfName;
  if (const AcDbUnknownObject* u = AcDbUnknownObject::cast(obj)) name = u->dxfName().c_str();
  else if (const AcDbUnknownEntity* ue = AcDbUnknownEntity::cast(obj)) name = ue->dxfName().c_str();
  else if (const AcDbUnknownTableRecord* ur = AcDbUnknownTableRecord::cast(obj)) name = ur->dxfName().c_str();
  w.str(0, name);
  // DIMSTYLE records hold their handle in 105, as the reader takes it from their kind.
  w.handle(std::strcmp(kind.dxfName, "DIMSTYLE") == 0 ? 105 : 5,
           handle != 0 ? handle : obj->getDbHandle().value());
  std::vector<std::uint64_t> reactors;
  for (const AcDbObjectId& r : obj->persistentReactorIds()) {
    const std::uint64_t h = handleOf(r);
    if (h != 0 && std::find(reactors.begin(), reactors.end(), h) == reactors.end()) reactors.push_back(h);
  }
  if (obj->isDatabaseResident()) {
    auto extra = m_links->extraReactors.find(obj->objectId().stub());
    if (extra != m_links->extraReactors.end())
      for (std::uint64_t h : extra->second)
        if (std::find(reactors.begin(), reactors.end(), h) == reactors.end()) reactors.push_back(h);
  }
  if (!reactors.empty()) {
    w.str(102, "{ACAD_REACTORS");
    for (std::uint64_t h : reactors) w.handle(330, h);
    w.str(102, "}");
  }
  const std::uint64_t xd = handleOf(obj->extensionDictionary());
  if (xd != 0) {
    w.str(102, "{ACAD_XDICTIONARY");
    w.handle(360, xd);
    w.str(102, "}");
  }
  const RawTags& raw = obj->unmodelledTags();
  std::size_t r = 0;
  for (; r < raw.size() && raw[r].code != 100; ++r)
    if (raw[r].code >= 0) w.str(raw[r].code, raw[r].value);
  w.handle(330, owner != 0 ? owner : handleOf(obj->ownerId()));
  // The raw tags of the n-th block of a marker (the n-th part of that marker), from
  // after its marker to the next one.
  auto rawBlock = [&](const char* marker, int occurrence, std::size_t& from, std::size_t& to) {
    int seen = 0;
    for (std::size_t k = r; k < raw.size(); ++k) {
      if (raw[k].code != 100 || raw[k].value != marker || ++seen != occurrence) continue;
      from = k + 1;
      for (to = from; to < raw.size() && raw[to].code != 100; ++to) {}
      return;
    }
    from = to = 0;
  };
  auto writeRaw = [&](std::size_t from, std::size_t to) {
    for (std::size_t j = from; j < to; ++j)
      if (raw[j].code >= 0) w.str(raw[j].code, raw[j].value);
  };
  // Writes the fields of one subclass, leaving out a ranged field whose value stays a raw
  // group of the part (between from and to), then the part's raw groups not written yet.
  auto writeFields = [&](const DxfSubclass& s, const auto& fields, const auto* rec, std::size_t from,
                         std::size_t to) {
    std::size_t rest = from;
    for (const auto& f : fields) {
      if (f.since > AcDb::kDHL_1018) continue;
      if (s.keptBefore != 0 && f.code == s.keptBefore) {
        const auto place = std::find_if(raw.begin() + rest, raw.begin() + to,
                                        [](const RawTag& t) { return t.code == kKeptPlace; });
        if (place != raw.begin() + to) {
          const std::size_t at = static_cast<std::size_t>(place - raw.begin());
          writeRaw(rest, at);
          rest = at + 1;
        }
      }
      if (f.present != nullptr && !f.present(rec)) continue;
      if (f.ranged() &&
          std::any_of(raw.begin() + from, raw.begin() + to, [&](const RawTag& t) { return t.code == f.code; }))
        continue;
      if constexpr (std::is_same_v<std::decay_t<decltype(f)>, DxfField>) dxfWriteField(f, rec, *this);
      else dxfWriteRecordField(f, rec, *this);
    }
    writeRaw(rest, to);
  };
  for (std::size_t i = 0; i < kind.subclasses.size(); ++i) {
    const DxfSubclass& s = kind.subclasses[i];
    if (s.readOnly) continue;
    std::size_t from = 0, to = 0;
    if (r < raw.size()) rawBlock(s.marker, occurrenceOf(kind, static_cast<int>(i)), from, to);
    w.str(100, s.marker);
    if (s.stage != nullptr) {
      std::unique_ptr<void, void (*)(void*)> stage(s.stage->make(), s.stage->drop);
      s.stage->load(obj, stage.get(), *this);
      writeFields(s, s.stage->fields, static_cast<const void*>(stage.get()), from, to);
    } else {
      writeFields(s, s.fields, obj, from, to);
    }
    // The groups the object kept from read-only parts before this one (a wipeout's image
    // part) go with the part written in their place.
    for (std::size_t p = i; p > 0 && kind.subclasses[p - 1].readOnly; --p) {
      if (r >= raw.size()) break;
      rawBlock(kind.subclasses[p - 1].marker, occurrenceOf(kind, static_cast<int>(p - 1)), from, to);
      writeRaw(from, to);
    }
  }
  // Subclasses the kind does not know, each part where the file had it.
  for (std::size_t k = r; k < raw.size(); ++k) {
    if (raw[k].code != 100 || findSubclass(kind, raw[k].value) >= 0) continue;
    w.str(100, raw[k].value);
    for (std::size_t j = k + 1; j < raw.size() && raw[j].code != 100; ++j)
      if (raw[j].code >= 0) w.str(raw[j].code, raw[j].value);
  }
  for (const RawTag& x : obj->xdata()) w.str(x.code, x.value);
}
