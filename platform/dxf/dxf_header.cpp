/*
 * Carries the HEADER variables between their raw groups and the database, in two steps on reading.
 * dxfApplyHeaderEncoding comes first, because the codec and version it sets decide how all later
 * text is decoded. dxfApplyHeader follows once the tables are read, since it resolves the current
 * layer, style and linetype by name. It stores variables outside kModelled as plain tags, which
 * dxfWriteHeader puts out again after the modelled ones.
 */
#include "platform/dxf/dxf_header.h"

#include <charconv>
#include <cstring>
#include "platform/db/database.h"
#include "platform/db/database_impl.h"
#include "platform/db/symbol_table.h"
#include "platform/dxf/dxf_context.h"

namespace {

// The variables the database models: name, group code and how the value is held. The
// reader and the writer both go by this table.
enum class HeaderKind { kVersion, kCodePage, kHandseed, kExtMin, kExtMax, kLayer, kStyle, kLinetype, kTilemode };
struct HeaderDef {
  const char* name;
  int code;
  HeaderKind kind;
};
// The name is the key, not the code: $EXTMIN and $EXTMAX both use group 10. A new HeaderKind needs
// a case in the switch of the reader and in that of the writer.
const HeaderDef kModelled[] = {
    {"$ACADVER", 1, HeaderKind::kVersion},    {"$DWGCODEPAGE", 3, HeaderKind::kCodePage},
    {"$HANDSEED", 5, HeaderKind::kHandseed},  {"$EXTMIN", 10, HeaderKind::kExtMin},
    {"$EXTMAX", 10, HeaderKind::kExtMax},     {"$CLAYER", 8, HeaderKind::kLayer},
    {"$TEXTSTYLE", 7, HeaderKind::kStyle},    {"$CELTYPE", 6, HeaderKind::kLinetype},
    {"$TILEMODE", 70, HeaderKind::kTilemode},
};

const HeaderDef* modelled(const std::string& name) {
  for (const HeaderDef& d : kModelled)
    if (name == d.name) return &d;
  return nullptr;
}

// The first of several variables with the same name is returned, whereas dxfApplyHeader visits
// them all, so there the last one sets the database.
const DxfHeaderVar* find(const DxfHeaderValues& h, const char* name) {
  for (const DxfHeaderVar& v : h.vars)
    if (v.name == name) return &v;
  return nullptr;
}

// "AC1018" gives 1018. Anything but "AC" and four digits gives 0, which the caller replaces with
// 1009.
int versionNumber(const std::string& acadver) {
  if (acadver.size() != 6 || acadver[0] != 'A' || acadver[1] != 'C') return 0;
  int v = 0;
  for (std::size_t i = 2; i < 6; ++i) {
    if (acadver[i] < '0' || acadver[i] > '9') return 0;
    v = v * 10 + (acadver[i] - '0');
  }
  return v;
}

// A number between two known versions takes the lower one, so 1020 gives kDHL_1018. Whatever is
// below 1014, R12's 1009 included, gives kDHL_1012.
AcDb::AcDbDwgVersion dwgVersion(int v) {
  if (v >= 1032) return AcDb::kDHL_1032;
  if (v >= 1027) return AcDb::kDHL_1027;
  if (v >= 1024) return AcDb::kDHL_1024;
  if (v >= 1021) return AcDb::kDHL_1021;
  if (v >= 1018) return AcDb::kDHL_1018;
  if (v >= 1015) return AcDb::kDHL_1015;
  if (v >= 1014) return AcDb::kDHL_1014;
  return AcDb::kDHL_1012;
}

// Wraps one header value as a one-group cursor, so that the context's parsers and their messages
// serve here too. The cursor points into v and t, so both must outlive it.
DxfTagCursor cursorOf(const DxfHeaderVar::Value& v, DxfObjTag& t) {
  t = DxfObjTag{v.code, 0, static_cast<std::uint32_t>(v.raw.size()), v.line};
  DxfTagCursor c;
  c.tags = &t;
  c.n = 1;
  c.text = v.raw.data();
  return c;
}

}  // namespace

void dxfApplyHeaderEncoding(DxfHeaderValues& header, DxfReadContext& ctx) {
  std::string ver = "AC1009", cp = "ANSI_1252";
  if (const DxfHeaderVar* v = find(header, "$ACADVER"))
    if (!v->values.empty()) ver = v->values[0].raw;
  if (const DxfHeaderVar* v = find(header, "$DWGCODEPAGE"))
    if (!v->values.empty()) cp = v->values[0].raw;
  while (!ver.empty() && ver.back() == ' ') ver.pop_back();
  while (!cp.empty() && cp.back() == ' ') cp.pop_back();
  // The codec is set before $HANDSEED is read, as the message for a bad handle is decoded through
  // it.
  ctx.codec().setSource(ver, cp);
  const int n = versionNumber(ver);
  ctx.setVersion(n == 0 ? 1009 : n);
  if (const DxfHeaderVar* v = find(header, "$HANDSEED")) {
    if (!v->values.empty()) {
      DxfObjTag t;
      DxfTagCursor c = cursorOf(v->values[0], t);
      std::uint64_t h = 0;
      // On a bad seed handseed keeps its value and the error stays in ctx; this function returns
      // nothing, so the caller has to look there.
      if (ctx.handle(c, t, h)) header.handseed = h;
    }
  }
}

bool dxfApplyHeader(const DxfHeaderValues& header, AcDbDatabase& db, DxfReadContext& ctx) {
  RawTags& kept = db.unmodelledHeader();
  kept.clear();
  // A false return further down leaves the changes made so far in the database, this version and
  // the cleared list among them.
  db.setOriginalFileVersion(dwgVersion(ctx.version()));
  bool haveMin = false, haveMax = false;
  AcGePoint3d extMin, extMax;
  for (const DxfHeaderVar& var : header.vars) {
    const HeaderDef* def = modelled(var.name);
    if (def == nullptr) {
      // The name goes in as a group 9 tag ahead of its values; the writer relies on that to see
      // where each variable starts.
      kept.push_back(RawTag{9, var.name});
      for (const DxfHeaderVar::Value& v : var.values) {
        DxfObjTag t;
        DxfTagCursor c = cursorOf(v, t);
        kept.push_back(RawTag{v.code, ctx.text(c, t)});
      }
      continue;
    }
    if (var.values.empty()) {
      ctx.fail(var.line, "a value expected for the header variable " + var.name);
      return false;
    }
    DxfObjTag t;
    DxfTagCursor c = cursorOf(var.values[0], t);
    switch (def->kind) {
      case HeaderKind::kVersion:
      case HeaderKind::kCodePage:
      case HeaderKind::kHandseed: break;  // used before the objects were read; written anew
      case HeaderKind::kExtMin:
      case HeaderKind::kExtMax: {
        // A point given with x and y only keeps z at 0, and values after the third are ignored.
        double xyz[3] = {0, 0, 0};
        for (std::size_t k = 0; k < var.values.size() && k < 3; ++k) {
          DxfObjTag tk;
          DxfTagCursor ck = cursorOf(var.values[k], tk);
          if (!ctx.real(ck, tk, xyz[k])) return false;
        }
        if (def->kind == HeaderKind::kExtMin) {
          extMin.set(xyz[0], xyz[1], xyz[2]);
          haveMin = true;
        } else {
          extMax.set(xyz[0], xyz[1], xyz[2]);
          haveMax = true;
        }
        break;
      }
      case HeaderKind::kLayer:
      case HeaderKind::kStyle:
      case HeaderKind::kLinetype: {
        const std::string name = ctx.text(c, t);
        const DxfNameTable table = def->kind == HeaderKind::kLayer   ? DxfNameTable::kLayer
                                   : def->kind == HeaderKind::kStyle ? DxfNameTable::kStyle
                                                                     : DxfNameTable::kLinetype;
        // The lookup folds case, so a $CLAYER of "walls" finds the layer "WALLS".
        const AcDbObjectId id = ctx.nameId(table, name);
        // A name the tables do not hold leaves the default (layer 0, Standard, ByLayer).
        if (!id.isNull()) {
          if (def->kind == HeaderKind::kLayer) db.setClayer(id);
          else if (def->kind == HeaderKind::kStyle) db.setTextstyle(id);
          else db.setCeltype(id);
        }
        break;
      }
      case HeaderKind::kTilemode: {
        long long v = 1;
        if (!ctx.integer(c, t, DxfType::kInt16, v)) return false;
        db.setTilemode(v != 0);
        break;
      }
    }
  }
  // Extents as the file says, when it says something sensible; else measured on demand.
  if (haveMin && haveMax && extMin.x <= extMax.x && extMin.y <= extMax.y && extMin.z <= extMax.z) {
    // Files of empty drawings commonly hold 1e20 as the minimum and -1e20 as the maximum; such a
    // pair fails the test, and the extents are not taken over.
    db.impl().extDirty = false;
    db.setExtmin(extMin);
    db.setExtmax(extMax);
  }
  return true;
}

void dxfWriteHeader(AcDbDatabase& db, DxfWriteContext& ctx, std::uint64_t handseed) {
  DxfTagWriter& w = ctx.w();
  w.str(0, "SECTION");
  w.str(2, "HEADER");
  for (const HeaderDef& d : kModelled) {
    w.str(9, d.name);
    switch (d.kind) {
      // Version and code page are written as constants, whatever the file that was read had.
      case HeaderKind::kVersion: w.str(d.code, "AC1018"); break;
      case HeaderKind::kCodePage: w.str(d.code, "ANSI_936"); break;
      case HeaderKind::kHandseed: w.handle(d.code, handseed); break;
      case HeaderKind::kExtMin: {
        const AcGePoint3d p = db.extmin();
        w.point(d.code, p.x, p.y, p.z);
        break;
      }
      case HeaderKind::kExtMax: {
        const AcGePoint3d p = db.extmax();
        w.point(d.code, p.x, p.y, p.z);
        break;
      }
      case HeaderKind::kLayer: {
        const std::string n = ctx.nameOf(db.clayer());
        // nameOf gives an empty string when it finds no record, and an empty layer name would be
        // of no use to a reader; style and linetype fall back likewise.
        w.str(d.code, n.empty() ? "0" : n);
        break;
      }
      case HeaderKind::kStyle: {
        const std::string n = ctx.nameOf(db.textstyle());
        w.str(d.code, n.empty() ? "Standard" : n);
        break;
      }
      case HeaderKind::kLinetype: {
        const std::string n = ctx.nameOf(db.celtype());
        w.str(d.code, n.empty() ? "ByLayer" : n);
        break;
      }
      case HeaderKind::kTilemode: w.integer(d.code, db.tilemode() ? 1 : 0); break;
    }
  }
  // The variables kept from the file, without those written above.
  const RawTags& kept = db.unmodelledHeader();
  bool skip = false;
  for (const RawTag& t : kept) {
    // skip holds from one group 9 to the next, so a modelled name drops its values with it. A kept
    // $EXTMIN would lose its 9, 10, 20 and 30 groups instead of appearing twice.
    if (t.code == 9) skip = modelled(t.value) != nullptr;
    if (!skip) w.str(t.code, t.value);
  }
  w.str(0, "ENDSEC");
}
