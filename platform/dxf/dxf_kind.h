#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include "platform/db/db_types.h"
#include "platform/db/object_id.h"
#include "platform/ge/ge_point3d.h"

class AcDbObject;
class AcRxClass;
class DxfReadContext;
class DxfWriteContext;
struct DxfTagCursor;

// What a group code of a kind carries, and so how it is read and written.
enum class DxfType : std::uint8_t {
  kString,  // text (converted to code page 936 on reading)
  kReal,
  kAngle,  // degrees in the file, radians in the database
  kInt16,
  kInt32,
  kInt64,
  kBool,       // an int16 that is 0 or 1
  kPoint2,     // x at the code, y at code + 10
  kPoint3,     // x, y, z at code, code + 10, code + 20
  kHandle,     // a reference to an object by handle
  kName,       // a reference to a symbol table record by name
  kHandleRun,  // consecutive groups of one code, each a reference (frozen layers, members)
  kRun,        // a count, then that many items, each a plain record
  kCustom,     // a run of groups read and written by the field's own functions
};

// The symbol table a kName field names a record of.
enum class DxfNameTable : std::uint8_t { kNone, kLayer, kLinetype, kStyle, kBlock, kDimStyle };

enum DxfFieldFlags : std::uint8_t {
  kDxfOmitDefault = 1,  // not written while it holds its default
  kDxfDeferred = 2,     // a reference set in the link pass, once every object exists
  // Written with its default for objects made here and never read: a file's own group
  // stays with the groups the kind does not model and is written back as it was.
  kDxfWriteOnly = 4,
  // A point whose coordinates are read as groups of their own, in any order (x, y, z at
  // code, code + 10, code + 20), each changing only its axis.
  kDxfAxesApart = 8,
  // A field of a run's item that a file may leave out: read only when its group comes next.
  kDxfOptional = 16,
  // A run whose count the file gives by another field (or not at all): its items are as
  // many as follow, and no count is written before them.
  kDxfNoCount = 32,
  // A run whose count may promise more items than follow: it is taken for those that do.
  kDxfAsManyAsFollow = 64,
  // Fields of a run's item that follow each other with this flag are read in whatever
  // order the file gives them, each as often as it comes (the last value holds), until a
  // group none of them takes; a file may leave any of them out (a vertex's widths and
  // bulge).
  kDxfAnyOrder = 128,
};

struct DxfRunForm;

// One group code of a kind: its type, its default, the first version that has it, and
// the accessor that reads and writes the value on the record that holds it. The reader
// and the writer both work from these tables, so no group code lives in two places.
// R is AcDbObject for a field of the object itself, void for a field of a plain record
// (a subclass's staging record, an item of a run), whose accessors cast it to its type.
template <class R>
struct DxfFieldOf {
  int code = 0;
  DxfType type = DxfType::kString;
  std::uint8_t flags = 0;
  AcDb::AcDbDwgVersion since = AcDb::kDHL_1012;
  DxfNameTable table = DxfNameTable::kNone;
  double def[3] = {0, 0, 0};  // reals, integers, points
  const char* defText = "";
  // Integers: the values the object can take (an enumeration's). A value outside them
  // is never cast into the object: it stays the raw group it was, and is written back
  // in place of the field.
  long long lo = INT64_MIN, hi = INT64_MAX;
  bool ranged() const { return lo != INT64_MIN || hi != INT64_MAX; }

  // A null setter drops the value read (a group written anew every time).
  double (*getReal)(const R*) = nullptr;
  void (*setReal)(R*, double) = nullptr;
  long long (*getInt)(const R*) = nullptr;
  void (*setInt)(R*, long long) = nullptr;
  AcGePoint3d (*getPoint)(const R*) = nullptr;
  void (*setPoint)(R*, const AcGePoint3d&) = nullptr;
  std::string (*getText)(const R*) = nullptr;
  void (*setText)(R*, const std::string&) = nullptr;
  AcDbObjectId (*getId)(const R*) = nullptr;
  void (*setId)(R*, AcDbObjectId) = nullptr;
  // kHandleRun: the run's references, given at once; the handles to write, in order.
  void (*setIds)(R*, const std::vector<AcDbObjectId>&) = nullptr;
  void (*getHandles)(const R*, DxfWriteContext&, std::vector<std::uint64_t>&) = nullptr;
  // kCustom: the reader gets the cursor at the field's first group and leaves it after the
  // last one it used; the writer writes the whole run (a group of its own under the
  // field's code, which it is given).
  bool (*read)(R*, DxfTagCursor&, DxfReadContext&) = nullptr;
  void (*write)(const R*, DxfWriteContext&, int code) = nullptr;
  // Whether the field applies to this record at all (e.g. a group only some flags have).
  bool (*present)(const R*) = nullptr;
  // kRun: how the items are held and what each one's groups are.
  std::shared_ptr<const DxfRunForm> run;
};
using DxfField = DxfFieldOf<AcDbObject>;
using DxfRecordField = DxfFieldOf<void>;

// A run of items in a plain record (hatch loops, a loop's vertices or edges, pattern
// lines, clip vertices). The field's own code is the count written before the items
// (with kDxfNoCount the count is another field's, and the items are as many as follow).
// Each item's groups are read in the order of its fields; its first field's group begins
// the item.
struct DxfRunForm {
  std::vector<DxfRecordField> item;
  DxfType countType = DxfType::kInt32;
  const char* what = "items";  // for messages: "a bad count of vertices"
  void* (*add)(void* parent) = nullptr;  // a new item at the end, to fill
  std::size_t (*count)(const void* parent) = nullptr;
  const void* (*at)(const void* parent, std::size_t k) = nullptr;
  // Tells a new item the line of its first group, for the messages of a give that
  // refuses it (withItemLines).
  void (*setLine)(void* item, long line) = nullptr;
  // A run of the object itself (a field of type kRun in an object's table): its items
  // are gathered in a list (the parent of add, count and at), given to the object once
  // the run is read (appended to what it has: a run may come in pieces), and taken from
  // the object before writing.
  void* (*makeList)() = nullptr;
  void (*dropList)(void*) = nullptr;
  bool (*give)(AcDbObject*, void* list, DxfReadContext&, long line) = nullptr;
  void (*take)(const AcDbObject*, void* list, DxfWriteContext&) = nullptr;
  // Optional, once the run is given: the groups it was read from (the cursor's from up to
  // where it stands), for an object that keeps them as the file had them when it models
  // the items only in part (a linetype's shapes and texts).
  void (*keep)(AcDbObject*, const void* list, const DxfTagCursor&, std::size_t from, DxfReadContext&) = nullptr;
};

// The group code that begins a field: a run without a count of its own begins at its
// first item's group.
template <class R>
int dxfLeadingCode(const DxfFieldOf<R>& f) {
  return f.type == DxfType::kRun && (f.flags & kDxfNoCount) && !f.run->item.empty() ? f.run->item.front().code
                                                                                     : f.code;
}

// A subclass whose object takes its values only all together (an ellipse's axes and
// ratio, a hatch's loops and pattern): its fields are those of a staging record, which
// the reader fills and then gives to the object at once, and which the writer fills from
// the object before writing it.
struct DxfStage {
  std::vector<DxfRecordField> fields;
  void* (*make)() = nullptr;
  void (*drop)(void*) = nullptr;
  void (*load)(const AcDbObject*, void* stage, DxfWriteContext&) = nullptr;
  // False when the object cannot take the values (the context is told why; line is that of
  // the object's last group, for the message).
  bool (*apply)(AcDbObject*, void* stage, DxfReadContext&, long line) = nullptr;
};

// A subclass of a kind: its marker ("AcDbLine") and its fields in writing order.
struct DxfSubclass {
  const char* marker;
  std::vector<DxfField> fields;
  std::vector<std::int16_t> byCode;  // code -> index in fields (or the stage's), built by the registry
  // A part some files have, read but never written: its unmodelled groups are written
  // with the part that follows it.
  bool readOnly = false;
  std::shared_ptr<const DxfStage> stage = nullptr;  // instead of fields
  // The code of a field (0: none) before which the part's unmodelled groups that a file
  // gave before it are written back (the others follow the modelled fields, as always):
  // for groups other readers look for only in their place, such as a hatch's pixel size
  // before its seed points.
  int keptBefore = 0;
};

// An entity or object kind as the file names it.
struct DxfKind {
  const char* dxfName = "";  // "LINE"
  const AcRxClass* (*cls)() = nullptr;
  AcDbObject* (*create)() = nullptr;
  // Instead of create, when the object is better made knowing its groups (a polyline
  // sized for its vertices).
  AcDbObject* (*createFor)(const DxfTagCursor&) = nullptr;
  bool isEntity = false;
  // Kinds whose objects keep what they do not model: records of the tables kept only for
  // files, and entities and objects the platform does not know.
  enum Keep { kModelled, kKeptRecord, kUnknownEntity, kUnknownObject };
  Keep keep = kModelled;
  std::vector<DxfSubclass> subclasses;  // AcDbEntity first for entities
  // The CLASSES record of kinds that need one (null for the built-in kinds).
  const char* className = nullptr;  // "AcDbLayout"
  const char* appName = "ObjectDBX Classes";
  int proxyFlags = 0;
  // Hooks of kinds whose file form is more than their fields.
  void (*afterRead)(AcDbObject*, DxfReadContext&) = nullptr;
  // Kinds followed by a run of sub-entities closed by SEQEND (POLYLINE and its VERTEX
  // entities, INSERT and its ATTRIB entities). The parent stays open for write while its
  // run is read: a sub-entity kept inside it (a vertex) is handed over by takeChild, a
  // resident one (an attribute) by adoptChild.
  bool (*opensRun)(const AcDbObject*, const DxfReadContext&) = nullptr;
  const char* childName = nullptr;
  bool (*takeChild)(AcDbObject* parent, AcDbObject* child, std::uint64_t handle, DxfReadContext&) = nullptr;
  // Or the child is kept as its groups (children of an unknown complex entity).
  bool (*takeRawChild)(AcDbObject* parent, const DxfTagCursor& child, DxfReadContext&) = nullptr;
  bool (*adoptChild)(AcDbObject* parent, AcDbObjectId child) = nullptr;
  std::uint64_t (*seqend)(const AcDbObject*) = nullptr;
  void (*setSeqend)(AcDbObject*, std::uint64_t) = nullptr;
  // Writing: whether the object has a run, and its sub-entities (the saver adds SEQEND).
  bool (*hasRun)(const AcDbObject*) = nullptr;
  void (*writeRun)(const AcDbObject*, DxfWriteContext&) = nullptr;
};

// Field builders. The lambdas of a kind's table convert to the function pointers.
DxfField dxfReal(int code, double (*get)(const AcDbObject*), void (*set)(AcDbObject*, double), double def = 0,
                 std::uint8_t flags = 0, AcDb::AcDbDwgVersion since = AcDb::kDHL_1012);
DxfField dxfAngle(int code, double (*get)(const AcDbObject*), void (*set)(AcDbObject*, double), double def = 0,
                  std::uint8_t flags = kDxfOmitDefault);
DxfField dxfInt(int code, DxfType type, long long (*get)(const AcDbObject*), void (*set)(AcDbObject*, long long),
                long long def = 0, std::uint8_t flags = 0, AcDb::AcDbDwgVersion since = AcDb::kDHL_1012);
DxfField dxfPoint(int code, DxfType type, AcGePoint3d (*get)(const AcDbObject*),
                  void (*set)(AcDbObject*, const AcGePoint3d&), AcGePoint3d def = AcGePoint3d(),
                  std::uint8_t flags = 0);
DxfField dxfText(int code, std::string (*get)(const AcDbObject*), void (*set)(AcDbObject*, const std::string&),
                 const char* def = "", std::uint8_t flags = 0);
DxfField dxfHandle(int code, AcDbObjectId (*get)(const AcDbObject*), void (*set)(AcDbObject*, AcDbObjectId),
                   std::uint8_t flags = 0);
DxfField dxfName(int code, DxfNameTable table, AcDbObjectId (*get)(const AcDbObject*),
                 void (*set)(AcDbObject*, AcDbObjectId), const char* def = "", std::uint8_t flags = 0);
DxfField dxfHandleRun(int code,
                      void (*getHandles)(const AcDbObject*, DxfWriteContext&, std::vector<std::uint64_t>&),
                      void (*setIds)(AcDbObject*, const std::vector<AcDbObjectId>&));
// A group of a fixed value (x for reals and integers; x, y, z for points), written only.
template <class R = AcDbObject>
DxfFieldOf<R> dxfFixed(int code, DxfType type, double x, double y = 0, double z = 0) {
  DxfFieldOf<R> f;
  f.code = code;
  f.type = type;
  f.flags = kDxfWriteOnly;
  f.def[0] = x;
  f.def[1] = y;
  f.def[2] = z;
  return f;
}
template <class R = AcDbObject>
DxfFieldOf<R> dxfFixedText(int code, const char* text) {
  DxfFieldOf<R> f;
  f.code = code;
  f.type = DxfType::kString;
  f.flags = kDxfWriteOnly;
  f.defText = text;
  return f;
}
// A group written with a fixed value whatever the object, whose value in a file is read
// and dropped (a link to something the platform never keeps, such as an image file).
template <class R = AcDbObject>
DxfFieldOf<R> dxfAnew(int code, DxfType type, double x) {
  DxfFieldOf<R> f = dxfFixed<R>(code, type, x);
  f.flags = 0;
  return f;
}
// A group some files have that the platform does not keep: passed over unread, never
// written (a vertex's id, which later versions give).
template <class R = AcDbObject>
DxfFieldOf<R> dxfDropped(int code, DxfType type, std::uint8_t flags = 0) {
  DxfFieldOf<R> f = dxfAnew<R>(code, type, 0);
  f.flags = static_cast<std::uint8_t>(kDxfOmitDefault | flags);  // its value is always the default
  return f;
}
DxfField dxfCustom(int code, bool (*read)(AcDbObject*, DxfTagCursor&, DxfReadContext&),
                   void (*write)(const AcDbObject*, DxfWriteContext&, int code));
template <class R>
DxfFieldOf<R> withPresence(DxfFieldOf<R> f, bool (*present)(const R*)) {
  f.present = present;
  return f;
}
template <class R>
DxfFieldOf<R> withRange(DxfFieldOf<R> f, long long lo, long long hi) {
  f.lo = lo;
  f.hi = hi;
  return f;
}
template <class R>
DxfFieldOf<R> since(DxfFieldOf<R> f, AcDb::AcDbDwgVersion v) {
  f.since = v;
  return f;
}
template <class R>
DxfFieldOf<R> withDefault(DxfFieldOf<R> f, double x, double y = 0, double z = 0) {
  f.def[0] = x;
  f.def[1] = y;
  f.def[2] = z;
  return f;
}
template <class R>
DxfFieldOf<R> withFlags(DxfFieldOf<R> f, std::uint8_t flags) {  // added to those it has
  f.flags = static_cast<std::uint8_t>(f.flags | flags);
  return f;
}

// The kinds known to the reader and the writer. Each kind's definition is built once,
// when the registry is made, and never changes afterwards: the reader's index of codes
// lives in it.
class DxfKindRegistry {
 public:
  static const DxfKindRegistry& instance();
  const DxfKind* byDxfName(const char* name) const;
  const DxfKind* byClass(const AcRxClass* cls) const;  // the kind of exactly that class
  const std::vector<const DxfKind*>& all() const { return m_kinds; }
  // The kinds of what the platform does not know.
  const DxfKind* unknownEntity() const { return &m_unknownEntity; }
  // An unknown entity followed by sub-entities kept as they are (a 3D polyline, a mesh).
  const DxfKind* unknownComplexEntity() const { return &m_unknownComplex; }
  const DxfKind* unknownObject() const { return &m_unknownObject; }
  // The records of a table the platform does not know, kept as their groups.
  const DxfKind* unknownRecord() const { return &m_unknownRecord; }
  // The kind to write an object with (the unknown kinds for unknown objects).
  const DxfKind* forObject(const AcDbObject* obj) const;

 private:
  DxfKindRegistry();
  void add(DxfKind kind);
  std::deque<DxfKind> m_store;  // stable addresses for the pointers below
  std::vector<const DxfKind*> m_kinds;
  std::unordered_map<std::string, const DxfKind*> m_byName;
  std::unordered_map<const AcRxClass*, const DxfKind*> m_byClass;
  DxfKind m_unknownEntity, m_unknownComplex, m_unknownObject, m_unknownRecord;
};

// The tables of each family of kinds (each defined in its own source).
void dxfAddEntityKinds(std::vector<DxfKind>& out);
void dxfAddCurveKinds(std::vector<DxfKind>& out);
void dxfAddTextKinds(std::vector<DxfKind>& out);
void dxfAddHatchKinds(std::vector<DxfKind>& out);
void dxfAddAreaKinds(std::vector<DxfKind>& out);
void dxfAddViewportKinds(std::vector<DxfKind>& out);
void dxfAddObjectKinds(std::vector<DxfKind>& out);
void dxfAddTableKinds(std::vector<DxfKind>& out);

// The AcDbEntity subclass every entity kind begins with.
DxfSubclass dxfEntitySubclass();

// Accessor helpers for kind tables: O(o) is the object as the table's class.
#define TZ_DXF_GET(Cls, Type, ...)              \
  +[](const AcDbObject* o_) -> Type {           \
    const Cls* o = static_cast<const Cls*>(o_); \
    (void)o;                                    \
    return __VA_ARGS__;                         \
  }
#define TZ_DXF_GETB(Cls, Type, ...)             \
  +[](const AcDbObject* o_) -> Type {           \
    const Cls* o = static_cast<const Cls*>(o_); \
    (void)o;                                    \
    __VA_ARGS__                                 \
  }
#define TZ_DXF_SET(Cls, Type, ...)  \
  +[](AcDbObject* o_, Type v) {     \
    Cls* o = static_cast<Cls*>(o_); \
    (void)o;                        \
    (void)v;                        \
    __VA_ARGS__;                    \
  }
