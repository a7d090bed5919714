/*
 * Generates a synthetic district plan as an ASCII DXF file of about the requested size. Out turns
 * group codes and values into buffered text and knows the byte position reached, which serves both
 * as the stop condition of the entity loop and to locate the header's extents. Header, tables,
 * blocks and entities go out in one pass, with handles drawn from the single counter h. The
 * extents are known only after the entities, so they are written over their placeholders at the
 * end, when Out has flushed and is gone.
 */
#include "bench/dxf_planning_drawing.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Collects tags in memory and writes them out in blocks of about 1 MiB. size() adds the flushed
// and the buffered bytes, so it equals the file offset as long as Out starts at the beginning of
// the file and nothing else writes to it. The FILE stays owned by the caller.
class Out {
 public:
  explicit Out(std::FILE* f) : m_f(f) { m_buf.reserve(1 << 20); }
  ~Out() { flush(); }
  void tag(int code, const std::string& v) {
    char c[16];
    // The width of 3 writes code 0 as two blanks and a zero, the form dxfFloorScan searches for
    // when it splits a file.
    std::snprintf(c, sizeof c, "%3d\n", code);
    m_buf += c;
    m_buf += v;
    m_buf += '\n';
    if (m_buf.size() > (1 << 20)) flush();
  }
  // The shortest text that reads back to v: 16 or 17 digits for survey coordinates.
  void num(int code, double v) {
    // The shortest round-trip form of a double has at most 24 characters, so 32 bytes suffice and
    // the error code is not checked.
    char b[32];
    auto r = std::to_chars(b, b + sizeof b, v);
    tag(code, std::string(b, r.ptr));
  }
  void integer(int code, long v) { tag(code, std::to_string(v)); }
  void hex(int code, unsigned long h) {
    char b[24];
    std::snprintf(b, sizeof b, "%lX", h);
    tag(code, b);
  }
  std::size_t size() const { return m_written + m_buf.size(); }
  void flush() {
    m_written += std::fwrite(m_buf.data(), 1, m_buf.size(), m_f);
    m_buf.clear();
  }

 private:
  std::FILE* m_f;
  std::string m_buf;
  std::size_t m_written = 0;
};

// Layer names of a planning drawing: a theme in Chinese (code page 936 bytes) and a number.
std::string layerName(int i) {
  static const char* const kThemes[] = {"\xb5\xc0\xc2\xb7", "\xbd\xa8\xd6\xfe", "\xcb\xae\xcf\xb5",
                                        "\xc2\xcc\xb5\xd8",
                                        "\xb9\xdc\xcf\xdf"};  // roads, buildings, water, green, pipes
  return std::string(kThemes[i % 5]) + "-" + std::to_string(i);
}

constexpr double kEast = 500000, kNorth = 3000000;  // survey grid origin of the district
constexpr int kColumns = 2000;                      // parcels per row, 50 units apart

}  // namespace

PlanningDxf writePlanningDxf(const std::string& path, std::size_t megabytes) {
  PlanningDxf result;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return result;
  const int kLayers = 200;
  const std::size_t target = megabytes << 20;
  unsigned long h = 0x100;  // handles of the tables and blocks, then of the entities
  const std::string templ = "SHEET-A3";
  result.templateBlock = templ;
  std::vector<std::size_t> extentAt;  // where each extents number goes
  double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
  auto grow = [&](double x, double y) {
    lo[0] = std::min(lo[0], x);
    lo[1] = std::min(lo[1], y);
    hi[0] = std::max(hi[0], x);
    hi[1] = std::max(hi[1], y);
  };
  {
    Out o(f);
    o.tag(0, "SECTION");
    o.tag(2, "HEADER");
    o.tag(9, "$ACADVER");
    o.tag(1, "AC1015");
    o.tag(9, "$DWGCODEPAGE");
    o.tag(3, "ANSI_936");
    // The extents, as drawing programs write them: room is kept here and the numbers are
    // written over it once the entities are known. No $HANDSEED: readers take the
    // largest handle.
    const std::string room(22, '0');
    for (const char* var : {"$EXTMIN", "$EXTMAX"}) {
      o.tag(9, var);
      for (int code : {10, 20, 30}) {
        o.tag(code, room);
        // The tag just written ends with the 22 digits and a newline. If size() is now 100, the
        // digits start at 100 - 22 - 1 = 77. The offsets are collected as min x, y, z, then max x,
        // y, z, the order of corners below.
        extentAt.push_back(o.size() - room.size() - 1);
      }
    }
    o.tag(0, "ENDSEC");
    o.tag(0, "SECTION");
    o.tag(2, "TABLES");
    auto table = [&](const char* name, unsigned long th, int count) {
      o.tag(0, "TABLE");
      o.tag(2, name);
      o.hex(5, th);
      o.tag(330, "0");
      o.tag(100, "AcDbSymbolTable");
      o.integer(70, count);
    };
    // The tables take their handles before any record does: 100, 101, 102 and 103 in hex, so the
    // first LTYPE record gets 104. Records name their table by these values in group 330.
    const unsigned long ltTable = h++, layerTable = h++, styleTable = h++, blockTable = h++;
    table("LTYPE", ltTable, 3);
    for (const char* n : {"ByBlock", "ByLayer", "Continuous"}) {
      o.tag(0, "LTYPE");
      o.hex(5, h++);
      o.hex(330, ltTable);
      o.tag(100, "AcDbSymbolTableRecord");
      o.tag(100, "AcDbLinetypeTableRecord");
      o.tag(2, n);
      o.integer(70, 0);
      o.tag(3, "");
      o.integer(72, 65);
      o.integer(73, 0);
      o.num(40, 0);
    }
    o.tag(0, "ENDTAB");
    table("LAYER", layerTable, kLayers + 2);
    // The indexes -2 and -1 stand for the fixed layers "0" and "BORDER", which makes the kLayers +
    // 2 records announced in the table head.
    for (int i = -2; i < kLayers; ++i) {
      o.tag(0, "LAYER");
      o.hex(5, h++);
      o.hex(330, layerTable);
      o.tag(100, "AcDbSymbolTableRecord");
      o.tag(100, "AcDbLayerTableRecord");
      o.tag(2, i == -2 ? std::string("0") : i == -1 ? std::string("BORDER") : layerName(i));
      o.integer(70, 0);
      o.integer(62, 1 + (i + 2) % 255);
      o.tag(6, "Continuous");
    }
    o.tag(0, "ENDTAB");
    table("STYLE", styleTable, 1);
    o.tag(0, "STYLE");
    o.hex(5, h++);
    o.hex(330, styleTable);
    o.tag(100, "AcDbSymbolTableRecord");
    o.tag(100, "AcDbTextStyleTableRecord");
    o.tag(2, "Standard");
    o.integer(70, 0);
    o.num(40, 0);
    o.num(41, 1);
    o.tag(3, "txt");
    o.tag(4, "gbcbig.shx");
    o.tag(0, "ENDTAB");
    const std::vector<std::string> names = {"*Model_Space", "*Paper_Space", templ};
    table("BLOCK_RECORD", blockTable, static_cast<int>(names.size()));
    std::vector<unsigned long> records;
    for (const std::string& n : names) {
      // Must come before the h++ below, so that the stored handle is the record's own. The blocks
      // and entities name it as their owner.
      records.push_back(h);
      o.tag(0, "BLOCK_RECORD");
      o.hex(5, h++);
      o.hex(330, blockTable);
      o.tag(100, "AcDbSymbolTableRecord");
      o.tag(100, "AcDbBlockTableRecord");
      o.tag(2, n);
    }
    o.tag(0, "ENDTAB");
    o.tag(0, "ENDSEC");
    o.tag(0, "SECTION");
    o.tag(2, "BLOCKS");
    auto text = [&](unsigned long owner, const char* layer, double x, double y, double height,
                    const std::string& s) {
      o.tag(0, "TEXT");
      o.hex(5, h++);
      o.hex(330, owner);
      o.tag(100, "AcDbEntity");
      o.tag(8, layer);
      o.tag(100, "AcDbText");
      o.num(10, x);
      o.num(20, y);
      o.num(30, 0);
      o.num(40, height);
      o.tag(1, s);
      o.tag(100, "AcDbText");
    };
    auto rectangle = [&](unsigned long owner, const std::string& layer, double x0, double y0, double x1, double y1,
                         double width) {
      o.tag(0, "LWPOLYLINE");
      o.hex(5, h++);
      o.hex(330, owner);
      o.tag(100, "AcDbEntity");
      o.tag(8, layer);
      o.tag(100, "AcDbPolyline");
      o.integer(90, 4);
      o.integer(70, 1);
      o.num(43, width);
      const double xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
      for (int v = 0; v < 4; ++v) {
        o.num(10, xs[v]);
        o.num(20, ys[v]);
      }
    };
    for (std::size_t b = 0; b < names.size(); ++b) {
      o.tag(0, "BLOCK");
      o.hex(5, h++);
      o.hex(330, records[b]);
      o.tag(100, "AcDbEntity");
      o.tag(8, "0");
      o.tag(100, "AcDbBlockBegin");
      o.tag(2, names[b]);
      o.integer(70, 0);
      o.num(10, 0);
      o.num(20, 0);
      o.num(30, 0);
      o.tag(3, names[b]);
      o.tag(1, "");
      if (names[b] == templ) {  // an A3 sheet: frame, map window, the keywords of its corners
        rectangle(records[b], "0", 0, 0, 420, 297, 0);
        rectangle(records[b], "0", 15, 15, 295, 282, 0);
        text(records[b], "0", 15, 15, 2.5, "[MIN]");
        text(records[b], "0", 295, 282, 2.5, "[MAX]");
      }
      o.tag(0, "ENDBLK");
      o.hex(5, h++);
      o.hex(330, records[b]);
      o.tag(100, "AcDbEntity");
      o.tag(8, "0");
      o.tag(100, "AcDbBlockEnd");
    }
    o.tag(0, "ENDSEC");
    o.tag(0, "SECTION");
    o.tag(2, "ENTITIES");
    const unsigned long ms = records[0];
    unsigned long seed = 12345;
    auto rnd = [&seed]() {
      // The seed is fixed, so the sequence repeats on every run; an added or removed rnd() call
      // changes all values after it. The arithmetic relies on a 64-bit unsigned long that wraps
      // around.
      seed = seed * 6364136223846793005UL + 1442695040888963407UL;
      return static_cast<double>(seed >> 11) / 9007199254740992.0;  // 53 random bits in [0, 1)
    };
    // The size is tested before each entity, so the file ends a little above the target, by the
    // last entity and the closing tags.
    for (long n = 0; o.size() < target; ++n) {
      const double x = kEast + (n % kColumns) * 50.0, y = kNorth + (n / kColumns) * 50.0;
      // 200 layers is a multiple of the 10 steps in the switch, so each of these layers holds one
      // kind of entity: layer 9 gets n = 9, 209, 409 and so on, all circles. Another layer count
      // may mix them.
      const std::string layer = layerName(static_cast<int>(n % kLayers));
      auto head = [&](const char* kind) {
        o.tag(0, kind);
        o.hex(5, h++);
        o.hex(330, ms);
        o.tag(100, "AcDbEntity");
        o.tag(8, layer);
      };
      switch (n % 10) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5: {  // parcels
          head("LWPOLYLINE");
          o.tag(100, "AcDbPolyline");
          o.integer(90, 5);
          o.integer(70, 1);
          for (int v = 0; v < 5; ++v) {
            // Five corners, 72 degrees apart around (x, y). The factors lie between 0.8 and 1, so
            // no corner is more than 20 units from the centre in x or y, and neighbours 50 units
            // apart stay at least 10 clear.
            const double a = 6.283185307179586 * v / 5;
            const double vx = x + 20 * std::cos(a) * (0.8 + 0.2 * rnd()),
                         vy = y + 20 * std::sin(a) * (0.8 + 0.2 * rnd());
            o.num(10, vx);
            o.num(20, vy);
            grow(vx, vy);
          }
          break;
        }
        case 6:
        case 7:
        case 8: {  // labels
          head("TEXT");
          o.tag(100, "AcDbText");
          const double tx = x + 5 * rnd(), ty = y + 5 * rnd();
          o.num(10, tx);
          o.num(20, ty);
          grow(tx, ty);
          grow(tx + 40, ty + 2.5);  // the label's box, about
          o.num(30, 0);
          o.num(40, 2.5);
          o.tag(1, "\xb5\xd8\xbf\xe9" + std::to_string(n) + " R" + std::to_string(n % 7));  // parcel n
          if (n % 4 == 0) o.num(50, std::floor(rnd() * 360));
          o.tag(100, "AcDbText");
          break;
        }
        case 9: {  // wells and trees
          head("CIRCLE");
          o.tag(100, "AcDbCircle");
          const double cx = x + 25 + rnd(), cy = y + 25 + rnd(), r = 0.5 + rnd();
          o.num(10, cx);
          o.num(20, cy);
          o.num(30, 0);
          o.num(40, r);
          grow(cx - r, cy - r);
          grow(cx + r, cy + r);
          break;
        }
      }
      if (n == 1000) {  // the sheet border, near the start of the district
        // Taken before rectangle() uses up h, and formatted as Out::hex does, so the text matches
        // the border's group 5. If the target is reached before n = 1000, no border is written and
        // this field is not set.
        result.borderHandle = [&] {
          char b[24];
          std::snprintf(b, sizeof b, "%lX", h);
          return std::string(b);
        }();
        rectangle(ms, "BORDER", kEast + 1000, kNorth, kEast + 1400, kNorth + 280, 2);
      }
    }
    o.tag(0, "ENDSEC");
    o.tag(0, "EOF");
    // The buffer must be empty before the seeks below; otherwise Out's destructor would still
    // append its rest.
    o.flush();
    result.bytes = o.size();
  }
  const double corners[6] = {lo[0], lo[1], 0, hi[0], hi[1], 0};
  for (int k = 0; k < 6; ++k) {
    char b[32];
    // Ten decimals and the point leave 11 places for the integer part: 500000 becomes
    // 00000500000.0000000000.
    std::snprintf(b, sizeof b, "%022.10f", corners[k]);  // as wide as the room kept for it
    if (std::fseek(f, static_cast<long>(extentAt[k]), SEEK_SET) != 0 || std::fwrite(b, 1, 22, f) != 22)
      result.bytes = 0;
  }
  // Buffered data may reach the disk only here, so a failed close also counts as a failed file.
  if (std::fclose(f) != 0) result.bytes = 0;
  return result;
}
