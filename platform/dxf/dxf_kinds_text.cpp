// Kinds of the texts: single-line text, attribute definitions, attributes, multi-line text.
#include <cmath>
#include "platform/db/attribute.h"
#include "platform/db/attribute_definition.h"
#include "platform/db/database.h"
#include "platform/db/mtext.h"
#include "platform/db/text.h"
#include "platform/dxf/dxf_context.h"
#include "platform/dxf/dxf_record.h"

namespace {

using T = AcDbText;

// The overload is picked by argument type. Group 210 travels as a point while the objects hold
// their normal as a vector, so its getters and setters convert through this pair.
AcGePoint3d vec(const AcGeVector3d& v) { return AcGePoint3d(v.x, v.y, v.z); }
AcGeVector3d vec(const AcGePoint3d& p) { return AcGeVector3d(p.x, p.y, p.z); }

// A null style is the drawing's current one; the file names it.
template <class C>
AcDbObjectId styleOf(const C* o) {
  // An object that has no style and is in no database still gives null.
  AcDbObjectId s = o->textStyle();
  if (s.isNull() && o->database() != nullptr) s = o->database()->textstyle();
  return s;
}

// A text without a style group (7) is in the style STANDARD, as the format has it, not in
// the drawing's current style. The name is resolved as a style group's would be; one the
// file gave but that is still to be resolved counts as given.
template <class C>
void standardStyleWhenNone(AcDbObject* obj, DxfReadContext& ctx) {
  C* o = static_cast<C*>(obj);
  // An id already set means a style group was read and resolved, so there is nothing to do.
  if (!o->textStyle().isNull()) return;
  const std::vector<DxfReadContext::PendingName>& pending = ctx.pendingNames();
  // The loader gives a pending name its object id only after the object is placed. The entries at
  // the tail with a null object are therefore those of the object being read, and the scan stops
  // at the first one that belongs to an earlier object.
  for (auto it = pending.rbegin(); it != pending.rend() && it->object.isNull(); ++it)
    if (it->field->table == DxfNameTable::kStyle) return;
  // Static because a pending name keeps a pointer to its field, which finish() follows after the
  // whole file has been read. A local field would be gone by then.
  static const DxfField standard = dxfName(7, DxfNameTable::kStyle, TZ_DXF_GET(C, AcDbObjectId, o->textStyle()),
                                           TZ_DXF_SET(C, AcDbObjectId, o->setTextStyle(v)), "Standard");
  const AcDbObjectId id = ctx.nameId(DxfNameTable::kStyle, "Standard");
  // When the file has not defined STANDARD yet, the name waits with the others. finish() looks it
  // up again and has a record made if there is still none.
  if (!id.isNull()) o->setTextStyle(id);
  else ctx.pendingNames().push_back(DxfReadContext::PendingName{AcDbObjectId::kNull, &standard, "Standard", 0});
}

// The AcDbText part shared by texts, attributes and attribute definitions, before the
// part of the subclass. Vertical alignment (73) lies in a second AcDbText part for texts
// and in the attribute's own part (74) for the others.
std::vector<DxfField> textFields() {
  std::vector<DxfField> f;
  f.push_back(dxfReal(39, TZ_DXF_GET(T, double, o->thickness()), TZ_DXF_SET(T, double, o->setThickness(v)), 0,
                      kDxfOmitDefault));
  f.push_back(dxfPoint(10, DxfType::kPoint3, TZ_DXF_GET(T, AcGePoint3d, o->position()),
                       TZ_DXF_SET(T, const AcGePoint3d&, o->setPosition(v))));
  f.push_back(dxfReal(40, TZ_DXF_GET(T, double, o->height()), TZ_DXF_SET(T, double, o->setHeight(v)), 2.5));
  f.push_back(dxfText(1, TZ_DXF_GET(T, std::string, o->textString().str()),
                      TZ_DXF_SET(T, const std::string&, o->setTextString(v.c_str()))));
  f.push_back(dxfAngle(50, TZ_DXF_GET(T, double, o->rotation()), TZ_DXF_SET(T, double, o->setRotation(v))));
  f.push_back(dxfReal(41, TZ_DXF_GET(T, double, o->widthFactor()), TZ_DXF_SET(T, double, o->setWidthFactor(v)),
                      1.0, kDxfOmitDefault));
  f.push_back(dxfAngle(51, TZ_DXF_GET(T, double, o->oblique()), TZ_DXF_SET(T, double, o->setOblique(v))));
  // The getter goes through styleOf, so a null style is written as the drawing's current one. A
  // style left out because it is the default is set again on reading by standardStyleWhenNone.
  f.push_back(dxfName(7, DxfNameTable::kStyle, TZ_DXF_GET(T, AcDbObjectId, styleOf(o)),
                      TZ_DXF_SET(T, AcDbObjectId, o->setTextStyle(v)), "Standard", kDxfOmitDefault));
  // Only bits 2 and 4 are used: 6 mirrors the text both ways, 0 neither. Any other bit is ignored
  // on reading and is not written back.
  f.push_back(dxfInt(71, DxfType::kInt16,
                     TZ_DXF_GET(T, long long, (o->isMirroredInX() ? 2 : 0) | (o->isMirroredInY() ? 4 : 0)),
                     TZ_DXF_SET(T, long long,
                                {
                                  o->mirrorInX((v & 2) != 0);
                                  o->mirrorInY((v & 4) != 0);
                                }),
                     0, kDxfOmitDefault));
  // The setter casts the number straight to the enum, so the field carries the first and last mode
  // as its range.
  f.push_back(
      withRange(dxfInt(72, DxfType::kInt16, TZ_DXF_GET(T, long long, static_cast<long long>(o->horizontalMode())),
                       TZ_DXF_SET(T, long long, o->setHorizontalMode(static_cast<AcDb::TextHorzMode>(v))), 0,
                       kDxfOmitDefault),
                AcDb::kTextLeft, AcDb::kTextFit));
  // The alignment point counts only when the alignment is not the default one, so its presence is
  // asked of the object. The unary plus turns the lambda into a plain function pointer.
  f.push_back(withPresence(
      dxfPoint(11, DxfType::kPoint3, TZ_DXF_GET(T, AcGePoint3d, o->alignmentPoint()),
               TZ_DXF_SET(T, const AcGePoint3d&, o->setAlignmentPoint(v))),
      +[](const AcDbObject* o) { return !static_cast<const T*>(o)->isDefaultAlignment(); }));
  f.push_back(dxfPoint(210, DxfType::kPoint3, TZ_DXF_GET(T, AcGePoint3d, vec(o->normal())),
                       TZ_DXF_SET(T, const AcGePoint3d&, o->setNormal(vec(v))), AcGePoint3d(0, 0, 1),
                       kDxfOmitDefault));
  return f;
}

// The group code is a parameter because 73 is the vertical alignment in a text but the field
// length in an attribute, which uses 74 instead.
DxfField verticalField(int code) {
  return withRange(
      dxfInt(code, DxfType::kInt16, TZ_DXF_GET(T, long long, static_cast<long long>(o->verticalMode())),
             TZ_DXF_SET(T, long long, o->setVerticalMode(static_cast<AcDb::TextVertMode>(v))), 0, kDxfOmitDefault),
      AcDb::kTextBase, AcDb::kTextTop);
}

DxfKind textKind() {
  DxfKind k;
  k.dxfName = "TEXT";
  k.afterRead = standardStyleWhenNone<T>;
  k.cls = &T::desc;
  // The new object belongs to the caller: the loader hands it to the database in place(), which
  // deletes it if it cannot be added.
  k.create = +[]() -> AcDbObject* { return new T; };
  k.isEntity = true;
  // The vertical alignment stays out of textFields() because attributes share that list, and their
  // own 73 means something else.
  k.subclasses = {dxfEntitySubclass(), DxfSubclass{"AcDbText", textFields(), {}},
                  DxfSubclass{"AcDbText", {verticalField(73)}, {}}};
  return k;
}

// The flags, tag and field length attributes and their definitions share.
template <class C>
void addAttributeFields(std::vector<DxfField>& f) {
  f.push_back(dxfText(2, TZ_DXF_GET(C, std::string, o->tag().str()),
                      TZ_DXF_SET(C, const std::string&, o->setTag(v.c_str()))));
  // Each flag is one bit, so 9 reads as invisible and preset. The setter assigns all four, so a
  // clear bit also turns its flag off; bits above 8 are dropped.
  f.push_back(dxfInt(70, DxfType::kInt16,
                     TZ_DXF_GET(C, long long,
                                (o->isInvisible() ? 1 : 0) | (o->isConstant() ? 2 : 0) |
                                    (o->isVerifiable() ? 4 : 0) | (o->isPreset() ? 8 : 0)),
                     TZ_DXF_SET(C, long long, {
                       o->setInvisible((v & 1) != 0);
                       o->setConstant((v & 2) != 0);
                       o->setVerifiable((v & 4) != 0);
                       o->setPreset((v & 8) != 0);
                     })));
  f.push_back(dxfInt(73, DxfType::kInt16, TZ_DXF_GET(C, long long, o->fieldLength()),
                     TZ_DXF_SET(C, long long, o->setFieldLength(static_cast<int>(v))), 0, kDxfOmitDefault));
  f.push_back(verticalField(74));
}

DxfKind attdefKind() {
  using A = AcDbAttributeDefinition;
  DxfKind k;
  k.dxfName = "ATTDEF";
  // The hook and the fields of textFields() cast to AcDbText, so the class of this kind must
  // derive from it.
  k.afterRead = standardStyleWhenNone<T>;
  k.cls = &A::desc;
  k.create = +[]() -> AcDbObject* { return new A; };
  k.isEntity = true;
  std::vector<DxfField> own;
  // The prompt belongs to the definition alone, so it is added here and not in addAttributeFields.
  own.push_back(dxfText(3, TZ_DXF_GET(A, std::string, o->prompt().str()),
                        TZ_DXF_SET(A, const std::string&, o->setPrompt(v.c_str()))));
  addAttributeFields<A>(own);
  k.subclasses = {dxfEntitySubclass(), DxfSubclass{"AcDbText", textFields(), {}},
                  DxfSubclass{"AcDbAttributeDefinition", own, {}}};
  return k;
}

DxfKind attribKind() {
  using A = AcDbAttribute;
  DxfKind k;
  k.dxfName = "ATTRIB";
  k.afterRead = standardStyleWhenNone<T>;
  k.cls = &A::desc;
  k.create = +[]() -> AcDbObject* { return new A; };
  k.isEntity = true;
  std::vector<DxfField> own;
  addAttributeFields<A>(own);
  k.subclasses = {dxfEntitySubclass(), DxfSubclass{"AcDbText", textFields(), {}},
                  DxfSubclass{"AcDbAttribute", own, {}}};
  return k;
}

// ---- MTEXT ----
using M = AcDbMText;

// The contents: chunks of at most 250 bytes under 3, the rest under 1. Where each chunk
// ends: on a character boundary, so that a double-byte character is never split.
std::vector<std::size_t> chunkEnds(const std::string& text) {
  std::vector<std::size_t> ends;
  std::size_t p = 0;
  // A text of exactly 250 bytes gets no chunk and goes whole under 1. With 600 single-byte
  // characters the ends are 250 and 500, and 100 bytes remain.
  while (text.size() - p > 250) {
    std::size_t n = 0;
    while (n < 250) {
      const unsigned char ch = static_cast<unsigned char>(text[p + n]);
      // A byte from 0x81 to 0xFE is taken as the first half of a pair, unless it is the last byte
      // of the text, where nothing follows to pair it with.
      const std::size_t len = (ch >= 0x81 && ch <= 0xFE && p + n + 1 < text.size()) ? 2 : 1;
      // With 249 bytes taken and a pair next, the chunk ends at 249 and the pair opens the next
      // one. A chunk thus has 249 or 250 bytes, so the outer loop moves forward each time.
      if (n + len > 250) break;
      n += len;
    }
    p += n;
    ends.push_back(p);
  }
  return ends;
}

struct Chunk {
  std::string text;
};

// A run of chunks begins the text anew; the piece under 1 ends it.
bool giveChunks(AcDbObject* obj, std::vector<Chunk>& chunks, DxfReadContext&, long) {
  std::string all;
  for (const Chunk& k : chunks) all += k.text;
  // This replaces the contents, and the setter of group 1 appends to them. Chunks AB and CD
  // followed by E under 1 give ABCD, then ABCDE.
  static_cast<M*>(obj)->setContents(all.c_str());
  return true;
}

void takeChunks(const AcDbObject* obj, std::vector<Chunk>& out, DxfWriteContext&) {
  const std::string text = static_cast<const M*>(obj)->contents().str();
  std::size_t p = 0;
  // The tail after the last end is not put out here, since lastPiece gives it. A short text has no
  // ends and leaves the run empty.
  for (std::size_t end : chunkEnds(text)) {
    out.push_back(Chunk{text.substr(p, end - p)});
    p = end;
  }
}

std::string lastPiece(const M* o) {
  const std::string text = o->contents().str();
  // The ends must come from the same chunkEnds that takeChunks uses, or bytes would be lost or
  // written twice where the pieces meet.
  const std::vector<std::size_t> ends = chunkEnds(text);
  return text.substr(ends.empty() ? 0 : ends.back());
}

// Some writers give the direction (11, 21, 31; y and z may be missing) instead of the
// rotation: it becomes the rotation, unless it has no length. It is never written (the
// rotation is), and its z is never used.
struct Direction {
  // The zeros stand in for a missing group: 11 alone with a value of 1 gives the direction (1, 0),
  // a rotation of 0.
  double x = 0, y = 0;
};

bool giveDirections(AcDbObject* obj, std::vector<Direction>& directions, DxfReadContext&, long) {
  // The length does not matter: (0, 2) gives a quarter turn. When there are several directions,
  // the last one with a length wins.
  for (const Direction& d : directions)
    if (d.x != 0 || d.y != 0) static_cast<M*>(obj)->setRotation(std::atan2(d.y, d.x));
  return true;
}

// Leaving the run empty is what keeps the direction out of the written file.
void takeNoDirection(const AcDbObject*, std::vector<Direction>&, DxfWriteContext&) {}

DxfKind mtextKind() {
  DxfKind k;
  k.dxfName = "MTEXT";
  k.afterRead = standardStyleWhenNone<M>;
  k.cls = &M::desc;
  k.create = +[]() -> AcDbObject* { return new M; };
  k.isEntity = true;
  std::vector<DxfField> f;
  f.push_back(dxfPoint(10, DxfType::kPoint3, TZ_DXF_GET(M, AcGePoint3d, o->location()),
                       TZ_DXF_SET(M, const AcGePoint3d&, o->setLocation(v))));
  f.push_back(
      dxfReal(40, TZ_DXF_GET(M, double, o->textHeight()), TZ_DXF_SET(M, double, o->setTextHeight(v)), 2.5));
  f.push_back(dxfReal(41, TZ_DXF_GET(M, double, o->width()), TZ_DXF_SET(M, double, o->setWidth(v))));
  // The default is 1, and the range covers the attachment points from top left to bottom right
  // because the setter casts the number to the enum.
  f.push_back(
      withRange(dxfInt(71, DxfType::kInt16, TZ_DXF_GET(M, long long, static_cast<long long>(o->attachment())),
                       TZ_DXF_SET(M, long long, o->setAttachment(static_cast<M::AttachmentPoint>(v))), 1),
                M::kTopLeft, M::kBottomRight));
  f.push_back(dxfObjectRun<Chunk, giveChunks, takeChunks>(
      3, "chunks of text", {dxfAt<&Chunk::text>(3, DxfType::kString)}, kDxfNoCount));
  // After the chunks, if any (a short text has none).
  f.push_back(dxfText(1, TZ_DXF_GET(M, std::string, lastPiece(o)),
                      TZ_DXF_SET(M, const std::string&, o->setContents((o->contents().str() + v).c_str()))));
  f.push_back(dxfName(7, DxfNameTable::kStyle, TZ_DXF_GET(M, AcDbObjectId, styleOf(o)),
                      TZ_DXF_SET(M, AcDbObjectId, o->setTextStyle(v)), "Standard", kDxfOmitDefault));
  f.push_back(dxfPoint(210, DxfType::kPoint3, TZ_DXF_GET(M, AcGePoint3d, vec(o->normal())),
                       TZ_DXF_SET(M, const AcGePoint3d&, o->setNormal(vec(v))), AcGePoint3d(0, 0, 1),
                       kDxfOmitDefault));
  f.push_back(dxfAngle(50, TZ_DXF_GET(M, double, o->rotation()), TZ_DXF_SET(M, double, o->setRotation(v))));
  // Group 31 is bound to no member, so it is accepted as part of the run and its value goes
  // nowhere. With 21 and 31 optional, a lone 11 still makes a direction.
  f.push_back(dxfObjectRun<Direction, giveDirections, takeNoDirection>(
      11, "directions",
      {dxfAt<&Direction::x>(11, DxfType::kReal), dxfAt<&Direction::y>(21, DxfType::kReal, kDxfOptional),
       withFlags(dxfAnew<void>(31, DxfType::kString, 0), kDxfOptional)},
      kDxfNoCount));
  k.subclasses = {dxfEntitySubclass(), DxfSubclass{"AcDbMText", f, {}}};
  return k;
}

}  // namespace

void dxfAddTextKinds(std::vector<DxfKind>& out) {
  out.push_back(textKind());
  out.push_back(attdefKind());
  out.push_back(attribKind());
  out.push_back(mtextKind());
}
