// Kinds of the symbol table records: layers, linetypes, text styles, block records, and
// the records of the tables kept only for files.
#include "platform/db/block_table_record.h"
#include "platform/db/color.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/linetype_table_record.h"
#include "platform/db/text_style_table_record.h"
#include "platform/db/unknown_object.h"
#include "platform/dxf/dxf_context.h"
#include "platform/dxf/dxf_record.h"

namespace {

using R = AcDbSymbolTableRecord;

// Goes through the common record base, so it serves every record class here. blockRecordKind takes
// it too, but swaps its reading and writing for its own.
DxfField nameField() {
  return dxfText(2, TZ_DXF_GET(R, std::string, o->name().str()),
                 TZ_DXF_SET(R, const std::string&, o->setName(v.c_str())));
}

// Passes the flags through whole. Layers and text styles don't use it, because some of their bits
// live in separate properties and have to be split off and put back.
DxfField flagsField() {
  return dxfInt(70, DxfType::kInt16, TZ_DXF_GET(R, long long, o->standardFlags()),
                TZ_DXF_SET(R, long long, o->setStandardFlags(static_cast<int>(v))));
}

// ---- LAYER ----
using L = AcDbLayerTableRecord;

// Splits group 70 between the standard flags and three properties. A 69 (64 + 4 + 1) stores 64 as
// flags and sets frozen and locked; writing joins them to 69 again. The mask ~7 must stay the same
// in getter and setter, or a stale bit could outlive a change of the property.
DxfKind layerKind() {
  DxfKind k;
  k.dxfName = "LAYER";
  k.cls = &L::desc;
  k.create = +[]() -> AcDbObject* { return new L; };
  DxfSubclass s{"AcDbLayerTableRecord", {}, {}};
  s.fields.push_back(nameField());
  // Bits 1 frozen, 2 frozen in new viewports, 4 locked; the others kept as they were.
  s.fields.push_back(dxfInt(70, DxfType::kInt16,
                            TZ_DXF_GET(L, long long,
                                       (o->standardFlags() & ~7) | (o->isFrozen() ? 1 : 0) |
                                           (o->VPDFLT() ? 2 : 0) | (o->isLocked() ? 4 : 0)),
                            TZ_DXF_SET(L, long long, {
                              o->setStandardFlags(static_cast<int>(v) & ~7);
                              o->setIsFrozen((v & 1) != 0);
                              o->setVPDFLT((v & 2) != 0);
                              o->setIsLocked((v & 4) != 0);
                            })));
  // A negative colour number: the layer is off.
  s.fields.push_back(dxfInt(62, DxfType::kInt16,
                            TZ_DXF_GETB(L, long long,
                                        {
                                          long long i = o->color().colorIndex();
                                          if (i < 1 || i > 255) i = 7;
                                          return o->isOff() ? -i : i;
                                        }),
                            TZ_DXF_SET(L, long long, {
                              AcCmColor c;
                              long long i = v < 0 ? -v : v;
                              c.setColorIndex(static_cast<Adesk::UInt16>(i >= 1 && i <= 255 ? i : 7));
                              o->setColor(c);
                              o->setIsOff(v < 0);
                            })));
  // Both 62 and 420 set a fresh colour, so the one applied later decides it, while only 62 touches
  // the on/off state. The value packs red, green and blue from the high byte down: 16711935 is
  // 0xFF00FF, giving 255, 0, 255. Only a true colour is written here; an indexed one is fully told
  // by 62.
  s.fields.push_back(withPresence(
      dxfInt(420, DxfType::kInt32, TZ_DXF_GET(L, long long, static_cast<long long>(o->color().rgb())),
             TZ_DXF_SET(L, long long,
                        {
                          AcCmColor c;
                          c.setRGB(static_cast<Adesk::UInt8>(v >> 16), static_cast<Adesk::UInt8>(v >> 8),
                                   static_cast<Adesk::UInt8>(v));
                          o->setColor(c);
                        }),
             0, 0, AcDb::kDHL_1018),
      +[](const AcDbObject* o) { return static_cast<const L*>(o)->color().isByColor(); }));
  // The file names the linetype while the record holds its id, so the field goes through the
  // linetype name table.
  s.fields.push_back(dxfName(6, DxfNameTable::kLinetype, TZ_DXF_GET(L, AcDbObjectId, o->linetypeObjectId()),
                             TZ_DXF_SET(L, AcDbObjectId, o->setLinetypeObjectId(v)), "Continuous"));
  // With 1 as the default and kDxfOmitDefault, a plottable layer writes no 290; only a layer that
  // must not plot does.
  s.fields.push_back(dxfInt(290, DxfType::kBool, TZ_DXF_GET(L, long long, o->isPlottable() ? 1 : 0),
                            TZ_DXF_SET(L, long long, o->setIsPlottable(v != 0)), 1, kDxfOmitDefault,
                            AcDb::kDHL_1015));
  // The range bounds the number that the setter casts to the line weight enum.
  s.fields.push_back(withRange(
      dxfInt(370, DxfType::kInt16, TZ_DXF_GET(L, long long, static_cast<long long>(o->lineWeight())),
             TZ_DXF_SET(L, long long, o->setLineWeight(static_cast<AcDb::LineWeight>(v))), -3, 0, AcDb::kDHL_1015),
      AcDb::kLnWtByLwDefault, AcDb::kLnWt211));
  s.fields.push_back(since(dxfHandle(390, TZ_DXF_GET(L, AcDbObjectId, o->plotStyleNameId()),
                                     TZ_DXF_SET(L, AcDbObjectId, o->setPlotStyleNameId(v)), kDxfOmitDefault),
                           AcDb::kDHL_1015));
  // The base marker comes first and carries no fields: name and flags are listed under the
  // record's own marker, and the list order is the order of the markers.
  k.subclasses = {DxfSubclass{"AcDbSymbolTableRecord", {}, {}}, s};
  return k;
}

// ---- LTYPE ----
using T = AcDbLinetypeTableRecord;

// Searches the whole unmodelled list, whichever marker a group was kept under. linetypeKind asks
// it for 49 to learn whether keepPattern has stored the file's dashes.
bool rawHasCode(const AcDbObject* o, int code) {
  for (const RawTag& t : o->unmodelledTags())
    if (t.code == code) return true;
  return false;
}

// A dash pattern: 72 alignment, 73 count, 40 length, then per dash 49 and 74 (with shape
// or text groups after a 74 that is not 0), in any order. A simple pattern is modelled;
// one with shapes or text is modelled too, but its groups are kept whole as the file had
// them and written back instead.
struct LinetypeDash {
  double length = 0;
  bool shaped = false;  // a 74 that is not 0: shapes or text follow
};
// A carrier between the file's groups and the linetype record: filled by the fields of
// patternFields on reading and by takePattern on writing.
struct LinetypePattern {
  long long count = 0;  // written from the dashes; a file's is not looked at
  double length = 0;
  std::vector<LinetypeDash> dashes;
  bool shaped = false;  // shape or text groups outside a dash
};

// A group that only tells that the pattern has shapes or text: never written (74 is
// written after each dash as 0).
template <class Rec>
DxfRecordField shapeMark(int code) {
  // Rec is the dash or the whole pattern; both have a `shaped` member, so one setter body serves
  // either level.
  DxfRecordField f;
  f.code = code;
  // Codes other than 74 are taken as text even where they hold numbers or handles, since only
  // their presence counts.
  f.type = code == 74 ? DxfType::kInt16 : DxfType::kString;
  f.flags = kDxfOmitDefault | kDxfAnyOrder;
  // The |= keeps an earlier mark: a 74 of 2 followed by a 74 of 0 still leaves `shaped` true.
  if (code == 74) f.setInt = +[](void* r, long long v) { static_cast<Rec*>(r)->shaped |= v != 0; };
  else f.setText = +[](void* r, const std::string&) { static_cast<Rec*>(r)->shaped = true; };
  return f;
}

// The pattern's groups, the one a file begins it with first (a file may leave out 72).
std::vector<DxfRecordField> patternFields(int first) {
  using LP = LinetypePattern;
  using LD = LinetypeDash;
  // LinetypePattern has no member for the alignment, so nothing read from 72 reaches the record.
  DxfRecordField alignment = withFlags(dxfAnew<void>(72, DxfType::kInt16, 65), kDxfAnyOrder);
  // Without its setter the count is for writing only. On reading, givePattern uses the number of
  // dashes gathered, so a 73 that disagrees with the 49 groups changes nothing.
  DxfRecordField count = dxfAt<&LP::count>(73, DxfType::kInt16, kDxfAnyOrder);
  count.setInt = nullptr;
  // Replacing the flags drops the kDxfOmitDefault that shapeMark sets; with it the 0 after each
  // dash would be left out.
  DxfRecordField dashShape = shapeMark<LD>(74);
  dashShape.flags = kDxfAnyOrder;  // written, as 0, after each dash
  // Each 49 opens a new dash, and a 74 after it belongs to that dash: 49, 74, 49, 74 makes two
  // dashes. The swap below relies on alignment and count being the first two elements.
  std::vector<DxfRecordField> f = {
      alignment, count, dxfAt<&LP::length>(40, DxfType::kReal, kDxfAnyOrder),
      dxfRunAt<&LP::dashes>(49, "dashes", {dxfAt<&LD::length>(49, DxfType::kReal), dashShape},
                            kDxfNoCount | kDxfAnyOrder)};
  // These are the marks outside a dash. 74 is listed here as well as in the dash, so one that no
  // dash takes still marks the pattern.
  for (int code : {74, 75, 340, 46, 50, 44, 45, 9}) f.push_back(shapeMark<LP>(code));
  // The run is registered under its leading code, so its first field must have that code: for 73
  // the order becomes 73, 72, 40, 49.
  if (first == 73) std::swap(f[0], f[1]);
  return f;
}

// Runs for shaped patterns too, so their lengths can be queried like those of a simple one. With
// several patterns the last one stands; with none the record stays as it was.
bool givePattern(AcDbObject* obj, std::vector<LinetypePattern>& patterns, DxfReadContext&, long) {
  T* lt = static_cast<T*>(obj);
  for (const LinetypePattern& p : patterns) {
    lt->setPatternLength(p.length);
    // The number of dashes is set before the lengths, so that each index exists when it is filled:
    // lengths 0.5 and -0.25 need a count of 2 before indexes 0 and 1.
    lt->setNumDashes(static_cast<int>(p.dashes.size()));
    for (std::size_t i = 0; i < p.dashes.size(); ++i) lt->setDashLengthAt(static_cast<int>(i), p.dashes[i].length);
  }
  return true;
}

// Decides which of two ways the pattern is written later. A shaped one is copied to the unmodelled
// groups, and its 49 then turns off the modelled writing in linetypeKind.
void keepPattern(AcDbObject* obj, const std::vector<LinetypePattern>& patterns, const DxfTagCursor& c,
                 std::size_t from, DxfReadContext& ctx) {
  bool shaped = false;
  for (const LinetypePattern& p : patterns) {
    shaped |= p.shaped;
    for (const LinetypeDash& d : p.dashes) shaped |= d.shaped;
  }
  // A simple pattern leaves no copy, so changes made to its dashes in the record are what gets
  // written.
  if (!shaped) return;
  RawTags& raw = obj->unmodelledTagsForWrite();
  // The marker goes first to tell which subclass the copied groups belong to.
  raw.push_back(RawTag{100, "AcDbLinetypeTableRecord"});
  // The range runs from the pattern's first group up to, not including, the cursor: `from` 5 and
  // `c.i` 12 copy seven groups.
  for (std::size_t k = from; k < c.i; ++k) raw.push_back(RawTag{c.tags[k].code, ctx.text(c, c.tags[k])});
}

// Gives exactly one pattern, even for a linetype without dashes, so its count of 0 and its length
// are still written.
void takePattern(const AcDbObject* obj, std::vector<LinetypePattern>& patterns, DxfWriteContext&) {
  const T* lt = static_cast<const T*>(obj);
  LinetypePattern p;
  p.count = lt->numDashes();
  p.length = lt->patternLength();
  for (int i = 0; i < lt->numDashes(); ++i) p.dashes.push_back(LinetypeDash{lt->dashLengthAt(i), false});
  patterns.push_back(std::move(p));
}

DxfKind linetypeKind() {
  DxfKind k;
  k.dxfName = "LTYPE";
  k.cls = &T::desc;
  k.create = +[]() -> AcDbObject* { return new T; };
  DxfSubclass s{"AcDbLinetypeTableRecord", {}, {}};
  s.fields.push_back(nameField());
  s.fields.push_back(flagsField());
  // comments() may leave the pointer null, and a std::string must not be built from that; an empty
  // text stands in for it.
  s.fields.push_back(dxfText(3,
                             TZ_DXF_GETB(T, std::string,
                                         {
                                           const char* t = nullptr;
                                           o->comments(t);
                                           return std::string(t == nullptr ? "" : t);
                                         }),
                             TZ_DXF_SET(T, const std::string&, o->setComments(v.c_str()))));
  // Written unless the file's groups are kept whole; the copy led by 73 is only read.
  s.fields.push_back(withPresence(
      dxfObjectRun<LinetypePattern, givePattern, takePattern, keepPattern>(72, "dash patterns", patternFields(72),
                                                                           kDxfNoCount),
      +[](const AcDbObject* o) { return !rawHasCode(o, 49); }));
  // A presence rule governs writing only, so this copy still reads patterns that begin with 73. If
  // it were written as well, each simple pattern would go out twice.
  s.fields.push_back(withPresence(
      dxfObjectRun<LinetypePattern, givePattern, takePattern, keepPattern>(73, "dash patterns", patternFields(73),
                                                                           kDxfNoCount),
      +[](const AcDbObject*) { return false; }));
  k.subclasses = {DxfSubclass{"AcDbSymbolTableRecord", {}, {}}, s};
  return k;
}

// ---- STYLE ----
using S = AcDbTextStyleTableRecord;

// Turns a null name into an empty string, so the getters for 3 and 4 can build their text from it.
std::string fileNameOf(const S* s, bool big) {
  const char* t = nullptr;
  if (big) s->bigFontFileName(t);
  else s->fileName(t);
  return t == nullptr ? std::string() : std::string(t);
}

// The TrueType typeface lives in the style's extended data (application ACAD: 1000 the
// typeface, 1071 the flags); the record models it too.
void styleAfterRead(AcDbObject* obj, DxfReadContext&) {
  // Runs as the kind's afterRead step, because the typeface comes from extended data and not from
  // a field.
  S* s = static_cast<S*>(obj);
  const RawTags& x = obj->xdata();
  bool acad = false;
  std::string face;
  long flags = 0;
  bool haveFace = false;
  for (const RawTag& t : x) {
    // A 1001 names the application that the following groups belong to, so another application's
    // name ends the ACAD part and its 1000 and 1071 are passed over.
    if (t.code == 1001) acad = t.value == "ACAD";
    else if (acad && t.code == 1000 && !haveFace) {
      // The first 1000 wins, while a later 1071 replaces an earlier one.
      face = t.value;
      haveFace = true;
    } else if (acad && t.code == 1071) {
      flags = std::strtol(t.value.c_str(), nullptr, 10);
    }
  }
  // Without a typeface the font of the record is left alone, even if flags were found.
  if (!haveFace || face.empty()) return;
  // One number packs four values. For 50331682, which is 0x03000022, italic and bold are both set,
  // the charset is 0 and the pitch byte is 0x22, or 34. Note that setFont takes bold before
  // italic.
  const bool italic = (flags & 0x1000000) != 0;
  const bool bold = (flags & 0x2000000) != 0;
  const int charset = static_cast<int>((flags >> 8) & 0xFF);
  const int pitch = static_cast<int>(flags & 0xFF);
  s->setFont(face.c_str(), bold, italic, charset, pitch);
}

DxfKind styleKind() {
  DxfKind k;
  k.dxfName = "STYLE";
  k.cls = &S::desc;
  k.create = +[]() -> AcDbObject* { return new S; };
  k.afterRead = styleAfterRead;
  DxfSubclass s{"AcDbTextStyleTableRecord", {}, {}};
  s.fields.push_back(nameField());
  // Bit 1 is kept as the shape file property and the rest as flags: 5 stores 4 and marks a shape
  // file, and writing gives 5 again.
  s.fields.push_back(dxfInt(70, DxfType::kInt16,
                            TZ_DXF_GET(S, long long, (o->standardFlags() & ~1) | (o->isShapeFile() ? 1 : 0)),
                            TZ_DXF_SET(S, long long, {
                              o->setStandardFlags(static_cast<int>(v) & ~1);
                              o->setIsShapeFile((v & 1) != 0);
                            })));
  s.fields.push_back(dxfReal(40, TZ_DXF_GET(S, double, o->textSize()), TZ_DXF_SET(S, double, o->setTextSize(v))));
  s.fields.push_back(dxfReal(41, TZ_DXF_GET(S, double, o->xScale()), TZ_DXF_SET(S, double, o->setXScale(v)), 1.0));
  s.fields.push_back(dxfAngle(50, TZ_DXF_GET(S, double, o->obliquingAngle()),
                              TZ_DXF_SET(S, double, o->setObliquingAngle(v)), 0, 0));
  s.fields.push_back(
      dxfReal(42, TZ_DXF_GET(S, double, o->priorSize()), TZ_DXF_SET(S, double, o->setPriorSize(v)), 2.5));
  s.fields.push_back(dxfText(3, TZ_DXF_GET(S, std::string, fileNameOf(o, false)),
                             TZ_DXF_SET(S, const std::string&, o->setFileName(v.c_str()))));
  s.fields.push_back(dxfText(4, TZ_DXF_GET(S, std::string, fileNameOf(o, true)),
                             TZ_DXF_SET(S, const std::string&, o->setBigFontFileName(v.c_str()))));
  k.subclasses = {DxfSubclass{"AcDbSymbolTableRecord", {}, {}}, s};
  return k;
}

// ---- BLOCK_RECORD ----
using B = AcDbBlockTableRecord;

DxfKind blockRecordKind() {
  DxfKind k;
  k.dxfName = "BLOCK_RECORD";
  k.cls = &B::desc;
  k.create = +[]() -> AcDbObject* { return new B; };
  DxfSubclass s{"AcDbBlockTableRecord", {}, {}};
  // Starts from the common name field to keep its code, then replaces how it is read and written.
  DxfField name = nameField();
  name.type = DxfType::kCustom;  // read as the others; written as the file must call it
  name.read = +[](AcDbObject* o, DxfTagCursor& c, DxfReadContext& ctx) {
    static_cast<B*>(o)->setName(ctx.text(c, c.cur()).c_str());
    // A custom reader moves the cursor past what it took; otherwise the same group would be met
    // again.
    ++c.i;
    return true;
  };
  name.write = +[](const AcDbObject* o, DxfWriteContext& ctx, int code) {
    // The name comes from the write context by object id, so it can differ from the one the record
    // itself returns.
    ctx.w().str(code, ctx.nameOf(o->objectId()));
  };
  s.fields.push_back(name);
  // Deferred because a DXF file lists its layouts in the objects section, after the block records
  // that point to them.
  s.fields.push_back(dxfHandle(340, TZ_DXF_GET(B, AcDbObjectId, o->getLayoutId()),
                               TZ_DXF_SET(B, AcDbObjectId, o->setLayoutId(v)), kDxfDeferred));
  k.subclasses = {DxfSubclass{"AcDbSymbolTableRecord", {}, {}}, s};
  return k;
}

// ---- tables kept only for files ----
DxfKind keptRecordKind(const char* dxfName, const char* marker) {
  // Sets no create function and no class: these records are told apart only by their DXF name and
  // marker, and just the name and flags are given as fields.
  DxfKind k;
  k.dxfName = dxfName;
  k.cls = nullptr;  // written through the record's own name
  k.keep = DxfKind::kKeptRecord;
  DxfSubclass s{marker, {}, {}};
  s.fields.push_back(nameField());
  s.fields.push_back(flagsField());
  k.subclasses = {DxfSubclass{"AcDbSymbolTableRecord", {}, {}}, s};
  return k;
}

}  // namespace

void dxfAddTableKinds(std::vector<DxfKind>& out) {
  out.push_back(layerKind());
  out.push_back(linetypeKind());
  out.push_back(styleKind());
  out.push_back(blockRecordKind());
  // Each pair is the record's DXF name and its subclass marker. Being literals, they outlive this
  // function, so the kinds may hold the bare pointers.
  const char* kept[][2] = {{"VPORT", "AcDbViewportTableRecord"},
                           {"VIEW", "AcDbViewTableRecord"},
                           {"UCS", "AcDbUCSTableRecord"},
                           {"APPID", "AcDbRegAppTableRecord"},
                           {"DIMSTYLE", "AcDbDimStyleTableRecord"}};
  for (auto& n : kept) {
    out.push_back(keptRecordKind(n[0], n[1]));
  }
}
