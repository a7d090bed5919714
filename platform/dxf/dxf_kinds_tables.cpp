// Kinds of the symbol table records: layers, linetypes, text styles, block records, and
// the records of the tables kept only for files.
#include "platform/db/block_table_record.h"
#include "platform/db/color.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/linetype_table_record.h"
#include "platform/db/text_style_table_record.h"
#include "platform/db/unknown_object.h"
#include "platform/dxf/dxf_context.h"

namespace {

using R = AcDbSymbolTableRecord;

DxfField nameField() {
  return dxfText(2, TZ_DXF_GET(R, std::string, o->name().str()),
                 TZ_DXF_SET(R, const std::string&, o->setName(v.c_str())));
}

DxfField flagsField() {
  return dxfInt(70, DxfType::kInt16, TZ_DXF_GET(R, long long, o->standardFlags()),
                TZ_DXF_SET(R, long long, o->setStandardFlags(static_cast<int>(v))));
}

// ---- LAYER ----
using L = AcDbLayerTableRecord;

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
  s.fields.push_back(dxfName(6, DxfNameTable::kLinetype, TZ_DXF_GET(L, AcDbObjectId, o->linetypeObjectId()),
                             TZ_DXF_SET(L, AcDbObjectId, o->setLinetypeObjectId(v)), "Continuous"));
  s.fields.push_back(dxfInt(290, DxfType::kBool, TZ_DXF_GET(L, long long, o->isPlottable() ? 1 : 0),
                            TZ_DXF_SET(L, long long, o->setIsPlottable(v != 0)), 1, kDxfOmitDefault,
                            AcDb::kDHL_1015));
  s.fields.push_back(withRange(
      dxfInt(370, DxfType::kInt16, TZ_DXF_GET(L, long long, static_cast<long long>(o->lineWeight())),
             TZ_DXF_SET(L, long long, o->setLineWeight(static_cast<AcDb::LineWeight>(v))), -3, 0, AcDb::kDHL_1015),
      AcDb::kLnWtByLwDefault, AcDb::kLnWt211));
  s.fields.push_back(since(dxfHandle(390, TZ_DXF_GET(L, AcDbObjectId, o->plotStyleNameId()),
                                     TZ_DXF_SET(L, AcDbObjectId, o->setPlotStyleNameId(v)), kDxfOmitDefault),
                           AcDb::kDHL_1015));
  k.subclasses = {DxfSubclass{"AcDbSymbolTableRecord", {}, {}}, s};
  return k;
}

// ---- LTYPE ----
using T = AcDbLinetypeTableRecord;

bool rawHasCode(const AcDbObject* o, int code) {
  for (const RawTag& t : o->unmodelledTags())
    if (t.code == code) return true;
  return false;
}

// 72 alignment, 73 count, 40 length, then per dash 49 and 74 (with shape or text
// elements after a 74 that is not 0). A simple pattern is modelled; one with shapes or
// text is kept whole as the file had it.
bool readDashes(AcDbObject* obj, DxfTagCursor& c, DxfReadContext& ctx) {
  T* lt = static_cast<T*>(obj);
  const std::size_t start = c.i;
  bool complex = false;
  std::vector<double> dashes;
  double length = 0;
  for (; !c.done(); ++c.i) {
    const DxfObjTag& t = c.cur();
    if (t.code == 72 || t.code == 73) continue;
    if (t.code == 40) {
      if (!ctx.real(c, t, length)) return false;
    } else if (t.code == 49) {
      double d = 0;
      if (!ctx.real(c, t, d)) return false;
      dashes.push_back(d);
    } else if (t.code == 74) {
      long long v = 0;
      if (!ctx.integer(c, t, DxfType::kInt16, v)) return false;
      if (v != 0) complex = true;
    } else if (t.code == 75 || t.code == 340 || t.code == 46 || t.code == 50 || t.code == 44 || t.code == 45 ||
               t.code == 9) {
      complex = true;
    } else {
      break;
    }
  }
  lt->setPatternLength(length);
  lt->setNumDashes(static_cast<int>(dashes.size()));
  for (std::size_t i = 0; i < dashes.size(); ++i) lt->setDashLengthAt(static_cast<int>(i), dashes[i]);
  if (complex) {
    RawTags& raw = obj->unmodelledTagsForWrite();
    raw.push_back(RawTag{100, "AcDbLinetypeTableRecord"});
    for (std::size_t k = start; k < c.i; ++k) raw.push_back(RawTag{c.tags[k].code, ctx.text(c, c.tags[k])});
  }
  return true;
}

void writeDashes(const AcDbObject* obj, DxfWriteContext& ctx) {
  if (rawHasCode(obj, 49)) return;  // kept whole in the raw groups
  const T* lt = static_cast<const T*>(obj);
  DxfTagWriter& w = ctx.w();
  w.integer(72, 65);
  w.integer(73, lt->numDashes());
  w.real(40, lt->patternLength());
  for (int i = 0; i < lt->numDashes(); ++i) {
    w.real(49, lt->dashLengthAt(i));
    w.integer(74, 0);
  }
}

DxfKind linetypeKind() {
  DxfKind k;
  k.dxfName = "LTYPE";
  k.cls = &T::desc;
  k.create = +[]() -> AcDbObject* { return new T; };
  DxfSubclass s{"AcDbLinetypeTableRecord", {}, {}};
  s.fields.push_back(nameField());
  s.fields.push_back(flagsField());
  s.fields.push_back(dxfText(3,
                             TZ_DXF_GETB(T, std::string,
                                         {
                                           const char* t = nullptr;
                                           o->comments(t);
                                           return std::string(t == nullptr ? "" : t);
                                         }),
                             TZ_DXF_SET(T, const std::string&, o->setComments(v.c_str()))));
  DxfField dashes = dxfCustom(72, readDashes, writeDashes);
  s.fields.push_back(dashes);
  dashes.code = 73;  // a file may leave out 72
  dashes.write = +[](const AcDbObject*, DxfWriteContext&) {};
  s.fields.push_back(dashes);
  k.subclasses = {DxfSubclass{"AcDbSymbolTableRecord", {}, {}}, s};
  return k;
}

// ---- STYLE ----
using S = AcDbTextStyleTableRecord;

std::string fileNameOf(const S* s, bool big) {
  const char* t = nullptr;
  if (big) s->bigFontFileName(t);
  else s->fileName(t);
  return t == nullptr ? std::string() : std::string(t);
}

// The TrueType typeface lives in the style's extended data (application ACAD: 1000 the
// typeface, 1071 the flags); the record models it too.
void styleAfterRead(AcDbObject* obj, DxfReadContext&) {
  S* s = static_cast<S*>(obj);
  const RawTags& x = obj->xdata();
  bool acad = false;
  std::string face;
  long flags = 0;
  bool haveFace = false;
  for (const RawTag& t : x) {
    if (t.code == 1001) acad = t.value == "ACAD";
    else if (acad && t.code == 1000 && !haveFace) {
      face = t.value;
      haveFace = true;
    } else if (acad && t.code == 1071) {
      flags = std::strtol(t.value.c_str(), nullptr, 10);
    }
  }
  if (!haveFace || face.empty()) return;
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
  DxfField name = nameField();
  name.type = DxfType::kCustom;  // read as the others; written as the file must call it
  name.read = +[](AcDbObject* o, DxfTagCursor& c, DxfReadContext& ctx) {
    static_cast<B*>(o)->setName(ctx.text(c, c.cur()).c_str());
    ++c.i;
    return true;
  };
  name.write = +[](const AcDbObject* o, DxfWriteContext& ctx) { ctx.w().str(2, ctx.nameOf(o->objectId())); };
  s.fields.push_back(name);
  s.fields.push_back(dxfHandle(340, TZ_DXF_GET(B, AcDbObjectId, o->getLayoutId()),
                               TZ_DXF_SET(B, AcDbObjectId, o->setLayoutId(v)), kDxfDeferred));
  k.subclasses = {DxfSubclass{"AcDbSymbolTableRecord", {}, {}}, s};
  return k;
}

// ---- tables kept only for files ----
DxfKind keptRecordKind(const char* dxfName, const char* marker) {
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
  const char* kept[][2] = {{"VPORT", "AcDbViewportTableRecord"},
                           {"VIEW", "AcDbViewTableRecord"},
                           {"UCS", "AcDbUCSTableRecord"},
                           {"APPID", "AcDbRegAppTableRecord"},
                           {"DIMSTYLE", "AcDbDimStyleTableRecord"}};
  for (auto& n : kept) {
    out.push_back(keptRecordKind(n[0], n[1]));
  }
}
