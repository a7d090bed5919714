/*
 * Builds the tables that describe how each kind of object maps to DXF groups, and finds the kind
 * for a name, a class or an object. The dxf... helpers fill a field with its group code and plain
 * function pointers for access. The registry's constructor gathers the kinds, and add() stores
 * each one, indexes its fields by group code and enters it in the lookup maps. The kinds for
 * unknown content are set up apart and reached through forObject. After construction the single
 * instance is handed out only as const.
 */
#include "platform/dxf/dxf_kind.h"

#include <cstring>
#include "platform/db/color.h"
#include "platform/db/database.h"
#include "platform/db/entity.h"
#include "platform/db/object_peek.h"
#include "platform/db/symbol_table.h"
#include "platform/db/unknown_object.h"
#include <strings.h>
#include "platform/dxf/dxf_context.h"

// get and set are plain function pointers, so a lambda passed here cannot capture anything; what
// it needs must come from the object. Members not assigned keep the defaults of DxfField.
DxfField dxfReal(int code, double (*get)(const AcDbObject*), void (*set)(AcDbObject*, double), double def,
                 std::uint8_t flags, AcDb::AcDbDwgVersion since) {
  DxfField f;
  f.code = code;
  f.type = DxfType::kReal;
  f.getReal = get;
  f.setReal = set;
  f.def[0] = def;
  f.flags = flags;
  f.since = since;
  return f;
}

DxfField dxfAngle(int code, double (*get)(const AcDbObject*), void (*set)(AcDbObject*, double), double def,
                  std::uint8_t flags) {
  DxfField f = dxfReal(code, get, set, def, flags);
  // Only the type sets an angle apart from a real; accessors, default and flags are taken over
  // unchanged.
  f.type = DxfType::kAngle;
  return f;
}

DxfField dxfInt(int code, DxfType type, long long (*get)(const AcDbObject*), void (*set)(AcDbObject*, long long),
                long long def, std::uint8_t flags, AcDb::AcDbDwgVersion since) {
  DxfField f;
  f.code = code;
  f.type = type;
  f.getInt = get;
  f.setInt = set;
  // The default is held as a double, which is exact for integers up to 2^53 in size.
  f.def[0] = static_cast<double>(def);
  f.flags = flags;
  f.since = since;
  return f;
}

DxfField dxfPoint(int code, DxfType type, AcGePoint3d (*get)(const AcDbObject*),
                  void (*set)(AcDbObject*, const AcGePoint3d&), AcGePoint3d def, std::uint8_t flags) {
  DxfField f;
  f.code = code;
  f.type = type;
  f.getPoint = get;
  f.setPoint = set;
  f.def[0] = def.x;
  f.def[1] = def.y;
  f.def[2] = def.z;
  f.flags = flags;
  return f;
}

DxfField dxfText(int code, std::string (*get)(const AcDbObject*), void (*set)(AcDbObject*, const std::string&),
                 const char* def, std::uint8_t flags) {
  DxfField f;
  f.code = code;
  f.type = DxfType::kString;
  f.getText = get;
  f.setText = set;
  f.defText = def;
  f.flags = flags;
  return f;
}

DxfField dxfHandle(int code, AcDbObjectId (*get)(const AcDbObject*), void (*set)(AcDbObject*, AcDbObjectId),
                   std::uint8_t flags) {
  DxfField f;
  f.code = code;
  f.type = DxfType::kHandle;
  f.getId = get;
  f.setId = set;
  f.flags = flags;
  return f;
}

// The accessors deal in object ids while the default is a name, as the file links these records by
// name; table says which set of names it belongs to.
DxfField dxfName(int code, DxfNameTable table, AcDbObjectId (*get)(const AcDbObject*),
                 void (*set)(AcDbObject*, AcDbObjectId), const char* def, std::uint8_t flags) {
  DxfField f;
  f.code = code;
  f.type = DxfType::kName;
  f.table = table;
  f.getId = get;
  f.setId = set;
  f.defText = def;
  f.flags = flags;
  return f;
}

// The two callbacks do all the work for the group, and no default or flags are set. read has to
// move the cursor past what it takes, as readPaperSpace does.
DxfField dxfCustom(int code, bool (*read)(AcDbObject*, DxfTagCursor&, DxfReadContext&),
                   void (*write)(const AcDbObject*, DxfWriteContext&, int code)) {
  DxfField f;
  f.code = code;
  f.type = DxfType::kCustom;
  f.read = read;
  f.write = write;
  return f;
}

DxfField dxfHandleRun(int code,
                      void (*getHandles)(const AcDbObject*, DxfWriteContext&, std::vector<std::uint64_t>&),
                      void (*setIds)(AcDbObject*, const std::vector<AcDbObjectId>&)) {
  DxfField f;
  f.code = code;
  f.type = DxfType::kHandleRun;
  f.getHandles = getHandles;
  f.setIds = setIds;
  return f;
}

namespace {

using E = AcDbEntity;

// Group 67: the entity lies in paper space. The owner says it in newer files; in R12
// files it is the only sign, so the reader notes it for the loader. Not a plain field:
// the value read goes to the loader, not the entity, and the value written follows the
// owner as the write context knows it (layout blocks noted before writing begins, so
// that parts of the file are formatted on several threads without opening objects).
bool readPaperSpace(AcDbObject*, DxfTagCursor& c, DxfReadContext& ctx) {
  long long v = 0;
  if (!ctx.integer(c, c.cur(), DxfType::kInt16, v)) return false;
  // The cursor moves on only after a good value; after a bad one it still stands on the group that
  // failed.
  ++c.i;
  ctx.paperSpaceFlag = v != 0;
  return true;
}

void writePaperSpace(const AcDbObject* o, DxfWriteContext& ctx, int code) {
  const AcDbObjectId owner = o->ownerId();
  // Model space is left out by name because its block may be a layout's block too. An entity in an
  // ordinary block gets no group 67 at all, rather than a 0.
  if (!owner.isNull() && owner != ctx.db().modelSpaceId() && ctx.isLayoutBlock(owner)) ctx.w().integer(code, 1);
}

}  // namespace

DxfSubclass dxfEntitySubclass() {
  DxfSubclass s{"AcDbEntity", {}, {}};
  s.fields.push_back(dxfCustom(67, readPaperSpace, writePaperSpace));
  s.fields.push_back(dxfName(8, DxfNameTable::kLayer, TZ_DXF_GET(E, AcDbObjectId, o->layerId()),
                             TZ_DXF_SET(E, AcDbObjectId, o->setLayer(v)), "0"));
  s.fields.push_back(dxfName(6, DxfNameTable::kLinetype, TZ_DXF_GET(E, AcDbObjectId, o->linetypeId()),
                             TZ_DXF_SET(E, AcDbObjectId, o->setLinetype(v)), "ByLayer", kDxfOmitDefault));
  // The setter folds the sign away and caps large values: -7 becomes 7 and 300 becomes 256, the
  // index for ByLayer. It sets a whole new color, as does the one for group 420, so the setter
  // called last decides.
  s.fields.push_back(dxfInt(62, DxfType::kInt16, TZ_DXF_GET(E, long long, o->color().colorIndex()),
                            TZ_DXF_SET(E, long long,
                                       {
                                         AcCmColor c;
                                         c.setColorIndex(
                                             static_cast<Adesk::UInt16>(v < 0 ? -v : (v > 256 ? 256 : v)));
                                         o->setColor(c);
                                       }),
                            256, kDxfOmitDefault));
  // The value packs red, green and blue from the high byte down: 16711935 is 0xFF00FF and gives
  // 255, 0, 255. The presence test is needed because an entity colored by index has no color of
  // its own to state here.
  s.fields.push_back(withPresence(
      dxfInt(420, DxfType::kInt32, TZ_DXF_GET(E, long long, static_cast<long long>(o->color().rgb())),
             TZ_DXF_SET(E, long long,
                        {
                          AcCmColor c;
                          c.setRGB(static_cast<Adesk::UInt8>(v >> 16), static_cast<Adesk::UInt8>(v >> 8),
                                   static_cast<Adesk::UInt8>(v));
                          o->setColor(c);
                        }),
             0, 0, AcDb::kDHL_1018),
      +[](const AcDbObject* o) { return static_cast<const E*>(o)->color().isByColor(); }));
  // The setter casts the number to the enum without a check, so the limits have to come with the
  // field. The default -1 means ByLayer.
  s.fields.push_back(
      withRange(dxfInt(370, DxfType::kInt16, TZ_DXF_GET(E, long long, static_cast<long long>(o->lineWeight())),
                       TZ_DXF_SET(E, long long, o->setLineWeight(static_cast<AcDb::LineWeight>(v))), -1,
                       kDxfOmitDefault, AcDb::kDHL_1015),
                AcDb::kLnWtByLwDefault, AcDb::kLnWt211));
  // A scale of zero or less is passed over without an error, and the entity keeps the scale it
  // had.
  s.fields.push_back(dxfReal(48, TZ_DXF_GET(E, double, o->linetypeScale()),
                             TZ_DXF_SET(E, double,
                                        {
                                          if (v > 0) o->setLinetypeScale(v);
                                        }),
                             1.0, kDxfOmitDefault));
  // Any value but 0 makes the entity invisible, not just 1.
  s.fields.push_back(dxfInt(60, DxfType::kInt16, TZ_DXF_GET(E, long long, static_cast<long long>(o->visibility())),
                            TZ_DXF_SET(E, long long, o->setVisibility(v ? AcDb::kInvisible : AcDb::kVisible)), 0,
                            kDxfOmitDefault));
  return s;
}

namespace {

template <class R>
void indexFields(const std::vector<DxfFieldOf<R>>& fields, std::vector<std::int16_t>& byCode) {
  // byCode maps a group code from 0 to 1071 to a position in fields, with -1 for none. The
  // positions go stale if fields is changed afterwards, so the index has to be built last.
  byCode.assign(1072, -1);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const DxfFieldOf<R>& f = fields[i];
    if (f.flags & kDxfWriteOnly) continue;
    // A point whose axes may come apart is entered under each axis: a kPoint3 field at position 4
    // with leading code 10 puts 4 at 10, 20 and 30. Other fields are entered under their leading
    // code alone.
    const int axes = !(f.flags & kDxfAxesApart) ? 1 : f.type == DxfType::kPoint3 ? 3 : 2;
    for (int a = 0; a < axes; ++a) {
      const int code = dxfLeadingCode(f) + 10 * a;
      // The first field to claim a code keeps it, so the order of fields matters where codes
      // repeat. The catch-all of code -1 waits for the second pass, or it would take codes that
      // belong to later fields.
      if (code >= 0 && code < 1072 && byCode[code] < 0) byCode[code] = static_cast<std::int16_t>(i);
    }
  }
  // A field of code -1 takes every group the others do not (an Xrecord's data).
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i].code == -1)
      for (std::int16_t& b : byCode)
        if (b < 0) b = static_cast<std::int16_t>(i);
}

}  // namespace

const DxfKindRegistry& DxfKindRegistry::instance() {
  // C++ initializes a local static once even when several threads arrive together.
  static const DxfKindRegistry registry;
  return registry;
}

DxfKindRegistry::DxfKindRegistry() {
  std::vector<DxfKind> kinds;
  dxfAddTableKinds(kinds);
  dxfAddObjectKinds(kinds);
  dxfAddEntityKinds(kinds);
  dxfAddCurveKinds(kinds);
  dxfAddTextKinds(kinds);
  dxfAddHatchKinds(kinds);
  dxfAddAreaKinds(kinds);
  dxfAddViewportKinds(kinds);
  // The order of the calls above counts, since add() lets the first kind with a given name or
  // class keep its map entry.
  for (DxfKind& k : kinds) add(std::move(k));
  m_unknownEntity.dxfName = "";
  m_unknownEntity.isEntity = true;
  m_unknownEntity.keep = DxfKind::kUnknownEntity;
  m_unknownEntity.cls = &AcDbUnknownEntity::desc;
  m_unknownEntity.subclasses = {dxfEntitySubclass()};
  // The copy is taken before either kind is indexed; the loop at the end indexes both.
  m_unknownComplex = m_unknownEntity;
  m_unknownComplex.opensRun = +[](const AcDbObject*, const DxfReadContext&) { return true; };
  m_unknownComplex.childName = "VERTEX";
  // A child's groups are kept as decoded text without being interpreted, in their order, so that
  // writeRun can put them out again.
  m_unknownComplex.takeRawChild = +[](AcDbObject* parent, const DxfTagCursor& c, DxfReadContext& ctx) {
    RawTags tags;
    for (std::size_t i = 0; i < c.n; ++i) tags.push_back(RawTag{c.tags[i].code, ctx.text(c, c.tags[i])});
    static_cast<AcDbUnknownEntity*>(parent)->runForWrite().push_back(std::move(tags));
    return true;
  };
  m_unknownComplex.seqend =
      +[](const AcDbObject* o) { return static_cast<const AcDbUnknownEntity*>(o)->seqendHandle(); };
  m_unknownComplex.setSeqend =
      +[](AcDbObject* o, std::uint64_t h) { static_cast<AcDbUnknownEntity*>(o)->setSeqendHandle(h); };
  // A run can be empty while a SEQEND handle is held; forObject picks the complex kind in that
  // case too, so the two questions are not the same.
  m_unknownComplex.hasRun =
      +[](const AcDbObject* o) { return !static_cast<const AcDbUnknownEntity*>(o)->run().empty(); };
  m_unknownComplex.writeRun = +[](const AcDbObject* o, DxfWriteContext& ctx) {
    for (const RawTags& child : static_cast<const AcDbUnknownEntity*>(o)->run()) {
      ctx.w().str(0, "VERTEX");
      for (const RawTag& t : child) ctx.w().str(t.code, t.value);
    }
  };
  m_unknownObject.dxfName = "";
  m_unknownObject.keep = DxfKind::kUnknownObject;
  m_unknownObject.cls = &AcDbUnknownObject::desc;
  m_unknownRecord.dxfName = "";
  m_unknownRecord.keep = DxfKind::kKeptRecord;
  m_unknownRecord.subclasses = {DxfSubclass{"AcDbSymbolTableRecord", {}, {}}};
  // These kinds never pass through add(), so their fields are indexed here. m_unknownObject is not
  // in the list because it has no subclasses.
  for (DxfKind* k : {&m_unknownEntity, &m_unknownComplex, &m_unknownRecord})
    for (DxfSubclass& s : k->subclasses) indexFields(s.fields, s.byCode);
}

const DxfKind* DxfKindRegistry::forObject(const AcDbObject* obj) const {
  // The classes for unknown content are tested before byClass, because one class stands for many
  // DXF names and the right kind depends on what the object holds.
  if (const AcDbUnknownEntity* u = AcDbUnknownEntity::cast(obj))
    return u->run().empty() && u->seqendHandle() == 0 ? &m_unknownEntity : &m_unknownComplex;
  if (AcDbUnknownObject::cast(obj) != nullptr) return &m_unknownObject;
  if (const AcDbUnknownTableRecord* r = AcDbUnknownTableRecord::cast(obj)) {
    // A kept record of a known table is written as its kind; any record of a table the
    // platform does not know as the groups it was, as the reader took it.
    const DxfKind* kind = byDxfName(r->dxfName().c_str());
    const AcDbSymbolTable* table = AcDbSymbolTable::cast(tzPeekObject(obj->ownerId()));
    const bool inItsTable =
        table != nullptr && strcasecmp(table->dxfTableName().str().c_str(), r->dxfName().c_str()) == 0;
    // All three conditions are needed: a record whose owner is not a table, or is a table of
    // another name, falls back to m_unknownRecord even if its DXF name is registered.
    return kind != nullptr && kind->keep == DxfKind::kKeptRecord && inItsTable ? kind : &m_unknownRecord;
  }
  return byClass(obj->isA());
}


void DxfKindRegistry::add(DxfKind k) {
  m_store.push_back(std::move(k));
  // m_kinds and both maps keep this pointer, so the elements of m_store must not move when more
  // kinds are added.
  DxfKind* kind = &m_store.back();
  for (DxfSubclass& s : kind->subclasses) {
    // A subclass with a staging record is read through the stage's fields, so byCode then holds
    // positions in that list and not in s.fields.
    if (s.stage != nullptr) indexFields(s.stage->fields, s.byCode);
    else indexFields(s.fields, s.byCode);
  }
  m_kinds.push_back(kind);
  m_byName.emplace(kind->dxfName, kind);
  // A kind without a class can be found by its DXF name only.
  if (kind->cls != nullptr) m_byClass.emplace(kind->cls(), kind);
}

const DxfKind* DxfKindRegistry::byDxfName(const char* name) const {
  // Null means that add() never saw the name; the kinds for unknown content are not in this map,
  // so the caller has to handle null.
  auto it = m_byName.find(name);
  return it == m_byName.end() ? nullptr : it->second;
}

const DxfKind* DxfKindRegistry::byClass(const AcRxClass* cls) const {
  // The match is on the exact class: an object of a derived class that is not registered gets
  // null, not the kind of its base.
  auto it = m_byClass.find(cls);
  return it == m_byClass.end() ? nullptr : it->second;
}
