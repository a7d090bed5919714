// Kinds of the non-graphical objects the platform models: dictionaries, Xrecords,
// layouts and groups.
#include <charconv>
#include "platform/db/dictionary.h"
#include "platform/db/group.h"
#include "platform/db/layout.h"
#include "platform/db/resbuf.h"
#include "platform/db/xrecord.h"
#include "platform/dxf/dxf_context.h"
#include "platform/dxf/dxf_record.h"
#include "platform/dxf/dxf_tag_reader.h"

namespace {

// ---- DICTIONARY ----
using D = AcDbDictionary;

// An entry: 3 the key, then its object by 350, or by 360 where the dictionary owns its
// entries hard. `hard` is how the reference came (-1 before it is read), or for writing
// the dictionary's flag; `line` is the key's.
struct Entry {
  std::string key;
  AcDbObjectId id;
  int hard = -1;
  long line = 0;
};

// The reference of one kind of ownership: read when no other came before it, written
// when it is the dictionary's.
template <bool Hard>
bool entryBy(const void* e) {
  const int hard = static_cast<const Entry*>(e)->hard;
  return hard < 0 || hard == Hard;
}

template <bool Hard>
DxfRecordField entryRef() {
  DxfRecordField f = dxfAt<&Entry::id>(Hard ? 360 : 350, DxfType::kHandle, kDxfOptional);
  f.setId = +[](void* e, AcDbObjectId id) {
    static_cast<Entry*>(e)->id = id;
    static_cast<Entry*>(e)->hard = Hard;
  };
  return withPresence(f, entryBy<Hard>);
}

// The dictionary only links its entries here: the objects are read on their own.
bool giveEntries(AcDbObject* obj, std::vector<Entry>& entries, DxfReadContext& ctx, long) {
  for (const Entry& e : entries) {
    if (e.hard < 0) {
      ctx.fail(e.line, "group code 350 or 360 expected after the dictionary key " + dxfQuoteForMessage(e.key));
      return false;
    }
    if (e.id.isNull()) continue;  // an entry to nothing
    if (static_cast<D*>(obj)->setAtResident(e.key.c_str(), e.id, false) == Acad::eDuplicateKey) {
      ctx.fail(e.line, "the dictionary key " + dxfQuoteForMessage(e.key) + " appears twice");
      return false;
    }
  }
  return true;
}

void takeEntries(const AcDbObject* obj, std::vector<Entry>& out, DxfWriteContext& ctx) {
  const D* d = static_cast<const D*>(obj);
  const int hard = d->isTreatElementsAsHard() ? 1 : 0;
  for (const D::Entry& e : d->entries())
    if (ctx.handleOf(e.id) != 0) out.push_back(Entry{e.key.str(), e.id, hard});  // not erased or gone
}

DxfKind dictionaryKind() {
  DxfKind k;
  k.dxfName = "DICTIONARY";
  k.cls = &D::desc;
  k.create = +[]() -> AcDbObject* { return new D; };
  DxfSubclass s{"AcDbDictionary", {}, {}};
  s.fields.push_back(dxfInt(280, DxfType::kInt16, TZ_DXF_GET(D, long long, o->isTreatElementsAsHard() ? 1 : 0),
                            TZ_DXF_SET(D, long long, o->setTreatElementsAsHard(v != 0)), 0, kDxfOmitDefault,
                            AcDb::kDHL_1015));
  s.fields.push_back(dxfInt(281, DxfType::kInt16, TZ_DXF_GET(D, long long, o->mergeStyle()),
                            TZ_DXF_SET(D, long long, o->setMergeStyle(static_cast<int>(v))), 1, 0,
                            AcDb::kDHL_1015));
  s.fields.push_back(withItemLines<&Entry::line>(dxfObjectRun<Entry, giveEntries, takeEntries>(
      3, "dictionary entries", {dxfAt<&Entry::key>(3, DxfType::kString), entryRef<false>(), entryRef<true>()},
      kDxfNoCount)));
  k.subclasses = {s};
  return k;
}

// ---- XRECORD ----
using X = AcDbXrecord;

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// One item of the record's data, whatever its group code. The data are the record's own
// list of groups, each value of the kind its code has (acutRbValueKind), not fields of
// the kind: a table would only repeat that rule, one row per code.
bool readItem(AcDbObject* obj, DxfTagCursor& c, DxfReadContext& ctx) {
  const DxfObjTag& t = c.cur();
  X::Item item;
  item.code = t.code;
  item.kind = acutRbValueKind(t.code);
  switch (item.kind) {
    case RbValueKind::kString:
    case RbValueKind::kHandle:
      item.text = ctx.text(c, t);
      ++c.i;
      break;
    case RbValueKind::kReal:
      if (!ctx.real(c, t, item.point[0])) return false;
      ++c.i;
      break;
    case RbValueKind::kPoint: {
      if (!ctx.real(c, t, item.point[0])) return false;
      ++c.i;
      for (int a = 1; a < 3 && c.peekCode(t.code + 10 * a); ++a) {
        if (!ctx.real(c, c.cur(), item.point[a])) return false;
        ++c.i;
      }
      break;
    }
    case RbValueKind::kShort:
    case RbValueKind::kInt32:
    case RbValueKind::kInt64: {
      long long v = 0;
      const DxfType type = item.kind == RbValueKind::kShort   ? DxfType::kInt16
                           : item.kind == RbValueKind::kInt32 ? DxfType::kInt32
                                                              : DxfType::kInt64;
      if (!ctx.integer(c, t, type, v)) return false;
      item.integer = v;
      ++c.i;
      break;
    }
    case RbValueKind::kBinary: {
      const std::string_view hex = c.value(t);
      if (hex.size() % 2 != 0) {
        ctx.reject(t.line, "hexadecimal binary data expected for group code " + std::to_string(t.code));
        return false;
      }
      for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) {
          ctx.reject(t.line, "hexadecimal binary data expected for group code " + std::to_string(t.code));
          return false;
        }
        item.text += static_cast<char>(hi * 16 + lo);
      }
      ++c.i;
      break;
    }
    case RbValueKind::kObjectId:
      item.id = ctx.refOf(c, t);
      if (ctx.failed()) return false;
      ++c.i;
      break;
    case RbValueKind::kNone:
      ctx.reject(t.line, "group code " + std::to_string(t.code) + " cannot be held by an Xrecord");
      return false;
  }
  // Gathered in the context and given to the record once, after its last group.
  if (ctx.xrecordOwner != obj) {
    ctx.xrecordOwner = obj;
    ctx.xrecordItems.clear();
  }
  ctx.xrecordItems.push_back(std::move(item));
  return true;
}

// 280 right after the marker is the record's cloning flag; later it is data. A plain
// field cannot say this: it would take every 280 of the part, data too, and a field's
// presence rule only says whether it is written.
bool readMergeOrItem(AcDbObject* obj, DxfTagCursor& c, DxfReadContext& ctx) {
  if (c.i > 0 && c.tags[c.i - 1].code == 100) {
    long long v = 0;
    if (!ctx.integer(c, c.cur(), DxfType::kInt16, v)) return false;
    static_cast<X*>(obj)->setMergeStyle(static_cast<int>(v));
    ++c.i;
    return true;
  }
  return readItem(obj, c, ctx);
}

void writeMerge(const AcDbObject* obj, DxfWriteContext& ctx, int code) {
  ctx.w().integer(code, static_cast<const X*>(obj)->mergeStyle());
}

void xrecordAfterRead(AcDbObject* obj, DxfReadContext& ctx) {
  if (ctx.xrecordOwner != obj) return;  // no data
  X* x = static_cast<X*>(obj);
  long line = 0;
  if (x->setItems(std::move(ctx.xrecordItems)) != Acad::eOk)
    ctx.reject(line, "an Xrecord holds a value it cannot keep");
  ctx.xrecordItems.clear();
  ctx.xrecordOwner = nullptr;
}

void writeItems(const AcDbObject* obj, DxfWriteContext& ctx, int) {
  DxfTagWriter& w = ctx.w();
  static const char kHex[] = "0123456789ABCDEF";
  for (const X::Item& it : static_cast<const X*>(obj)->items()) {
    switch (it.kind) {
      case RbValueKind::kString: w.str(it.code, it.text); break;
      case RbValueKind::kHandle: w.raw(it.code, it.text); break;
      case RbValueKind::kReal: w.real(it.code, it.point[0]); break;
      case RbValueKind::kPoint: w.point(it.code, it.point[0], it.point[1], it.point[2]); break;
      case RbValueKind::kShort:
      case RbValueKind::kInt32:
      case RbValueKind::kInt64: w.integer(it.code, it.integer); break;
      case RbValueKind::kBinary: {
        // At most 127 bytes a line, as readers expect of binary chunks.
        for (std::size_t p = 0; p < it.text.size() || p == 0; p += 127) {
          std::string hex;
          for (std::size_t i = p; i < it.text.size() && i < p + 127; ++i) {
            const unsigned char b = static_cast<unsigned char>(it.text[i]);
            hex += kHex[b >> 4];
            hex += kHex[b & 15];
          }
          w.raw(it.code, hex);
          if (it.text.empty()) break;
        }
        break;
      }
      case RbValueKind::kObjectId: w.handle(it.code, ctx.handleOf(it.id)); break;
      case RbValueKind::kNone: break;
    }
  }
}

DxfKind xrecordKind() {
  DxfKind k;
  k.dxfName = "XRECORD";
  k.cls = &X::desc;
  k.create = +[]() -> AcDbObject* { return new X; };
  k.className = "AcDbXrecord";
  k.afterRead = xrecordAfterRead;
  DxfSubclass s{"AcDbXrecord", {}, {}};
  s.fields.push_back(dxfCustom(280, readMergeOrItem, writeMerge));
  s.fields.push_back(dxfCustom(-1, readItem, writeItems));
  k.subclasses = {s};
  return k;
}

// ---- LAYOUT ----
using Y = AcDbLayout;

// The plot settings the platform does not model, kept in the layout's own list: the
// file's groups, whatever their codes, so no table of codes can hold them.
bool readPlotSetting(AcDbObject* obj, DxfTagCursor& c, DxfReadContext& ctx) {
  static_cast<Y*>(obj)->plotSettingsTags().push_back(RawTag{c.cur().code, ctx.text(c, c.cur())});
  ++c.i;
  return true;
}

void writePlotSettings(const AcDbObject* obj, DxfWriteContext& ctx, int) {
  for (const RawTag& t : static_cast<const Y*>(obj)->plotSettingsTags()) ctx.w().str(t.code, t.value);
}

bool noPlotSettings(const AcDbObject* o) { return static_cast<const Y*>(o)->plotSettingsTags().empty(); }

bool layoutRawEmpty(const AcDbObject* o) {
  for (const RawTag& t : o->unmodelledTags())
    if (t.code == 100 && t.value == "AcDbLayout") return false;
  return true;
}

DxfKind layoutKind() {
  DxfKind k;
  k.dxfName = "LAYOUT";
  k.cls = &Y::desc;
  k.create = +[]() -> AcDbObject* { return new Y; };
  k.className = "AcDbLayout";
  DxfSubclass ps{"AcDbPlotSettings", {}, {}};
  ps.fields.push_back(dxfText(4, TZ_DXF_GET(Y, std::string, o->paperName().str()),
                              TZ_DXF_SET(Y, const std::string&, o->setPaperName(v.c_str()))));
  ps.fields.push_back(dxfCustom(-1, readPlotSetting, writePlotSettings));
  // A layout made here: plot settings of a plain sheet, in millimetres, plotting the layout.
  for (DxfField f : {dxfFixedText(1, ""),
                     dxfFixedText(2, "none_device"),
                     dxfFixedText(6, ""),
                     dxfFixed(40, DxfType::kReal, 0),
                     dxfFixed(41, DxfType::kReal, 0),
                     dxfFixed(42, DxfType::kReal, 0),
                     dxfFixed(43, DxfType::kReal, 0),
                     dxfFixed(44, DxfType::kReal, 297),
                     dxfFixed(45, DxfType::kReal, 210),
                     dxfFixed(46, DxfType::kReal, 0),
                     dxfFixed(47, DxfType::kReal, 0),
                     dxfFixed(48, DxfType::kReal, 0),
                     dxfFixed(49, DxfType::kReal, 0),
                     dxfFixed(140, DxfType::kReal, 0),
                     dxfFixed(141, DxfType::kReal, 0),
                     dxfFixed(142, DxfType::kReal, 1),
                     dxfFixed(143, DxfType::kReal, 1),
                     dxfFixed(70, DxfType::kInt16, 688),
                     dxfFixed(72, DxfType::kInt16, 1),
                     dxfFixed(73, DxfType::kInt16, 0),
                     dxfFixed(74, DxfType::kInt16, 5),
                     dxfFixedText(7, ""),
                     dxfFixed(75, DxfType::kInt16, 16),
                     dxfFixed(147, DxfType::kReal, 1),
                     dxfFixed(76, DxfType::kInt16, 0),
                     dxfFixed(77, DxfType::kInt16, 2),
                     dxfFixed(78, DxfType::kInt16, 300),
                     dxfFixed(148, DxfType::kReal, 0),
                     dxfFixed(149, DxfType::kReal, 0)})
    ps.fields.push_back(withPresence(f, noPlotSettings));
  DxfSubclass s{"AcDbLayout", {}, {}};
  s.fields.push_back(dxfText(1,
                             TZ_DXF_GETB(Y, std::string,
                                         {
                                           CString n;
                                           o->getLayoutName(n);
                                           return n.str();
                                         }),
                             TZ_DXF_SET(Y, const std::string&, o->setLayoutName(v.c_str()))));
  // What a layout made here holds besides its name, tab and block: limits and extents of
  // an empty sheet and a world UCS. A file's own groups stay with those not modelled.
  for (DxfField f : {dxfFixed(70, DxfType::kInt16, 1), dxfFixed(10, DxfType::kPoint2, 0, 0),
                     dxfFixed(11, DxfType::kPoint2, 420, 297), dxfFixed(12, DxfType::kPoint3, 0, 0, 0),
                     dxfFixed(14, DxfType::kPoint3, 1e20, 1e20, 1e20),
                     dxfFixed(15, DxfType::kPoint3, -1e20, -1e20, -1e20), dxfFixed(146, DxfType::kReal, 0),
                     dxfFixed(13, DxfType::kPoint3, 0, 0, 0), dxfFixed(16, DxfType::kPoint3, 1, 0, 0),
                     dxfFixed(17, DxfType::kPoint3, 0, 1, 0), dxfFixed(76, DxfType::kInt16, 0)})
    s.fields.push_back(withPresence(f, layoutRawEmpty));
  s.fields.push_back(dxfInt(71, DxfType::kInt16, TZ_DXF_GET(Y, long long, o->getTabOrder()),
                            TZ_DXF_SET(Y, long long, o->setTabOrder(static_cast<int>(v)))));
  s.fields.push_back(dxfHandle(330, TZ_DXF_GET(Y, AcDbObjectId, o->getBlockTableRecordId()),
                               TZ_DXF_SET(Y, AcDbObjectId, o->setBlockTableRecordId(v))));
  k.subclasses = {ps, s};
  return k;
}

// ---- GROUP ----
using G = AcDbGroup;

// A repeated member counts once.
void setMembers(AcDbObject* obj, const std::vector<AcDbObjectId>& ids) {
  for (const AcDbObjectId& id : ids)
    if (!id.isNull()) static_cast<G*>(obj)->append(id);
}

void memberHandles(const AcDbObject* obj, DxfWriteContext& ctx, std::vector<std::uint64_t>& out) {
  for (const AcDbObjectId& id : static_cast<const G*>(obj)->entityIds())
    if (ctx.handleOf(id) != 0) out.push_back(ctx.handleOf(id));
}

DxfKind groupKind() {
  DxfKind k;
  k.dxfName = "GROUP";
  k.cls = &G::desc;
  k.create = +[]() -> AcDbObject* { return new G; };
  DxfSubclass s{"AcDbGroup", {}, {}};
  s.fields.push_back(dxfText(300, TZ_DXF_GET(G, std::string, o->description().str()),
                             TZ_DXF_SET(G, const std::string&, o->setDescription(v.c_str()))));
  s.fields.push_back(dxfInt(70, DxfType::kInt16, TZ_DXF_GET(G, long long, o->isAnonymous() ? 1 : 0),
                            TZ_DXF_SET(G, long long, o->setAnonymous(v != 0))));
  s.fields.push_back(dxfInt(71, DxfType::kInt16, TZ_DXF_GET(G, long long, o->isSelectable() ? 1 : 0),
                            TZ_DXF_SET(G, long long, o->setSelectable(v != 0))));
  s.fields.push_back(dxfHandleRun(340, memberHandles, setMembers));
  k.subclasses = {s};
  return k;
}

}  // namespace

void dxfAddObjectKinds(std::vector<DxfKind>& out) {
  out.push_back(dictionaryKind());
  out.push_back(xrecordKind());
  out.push_back(layoutKind());
  out.push_back(groupKind());
}
