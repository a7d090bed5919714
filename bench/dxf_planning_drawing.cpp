#include "bench/dxf_planning_drawing.h"

#include <cmath>
#include <cstdio>
#include <vector>
#include <string>

namespace {

class Out {
 public:
  explicit Out(std::FILE* f) : m_f(f) { m_buf.reserve(1 << 20); }
  ~Out() { flush(); }
  void tag(int code, const std::string& v) {
    char c[16];
    std::snprintf(c, sizeof c, "%3d\n", code);
    m_buf += c;
    m_buf += v;
    m_buf += '\n';
    if (m_buf.size() > (1 << 20)) flush();
  }
  void num(int code, double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.6f", v);
    tag(code, b);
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
  static const char* const kThemes[] = {"\xb5\xc0\xc2\xb7", "\xbd\xa8\xd6\xfe", "\xcb\xae\xcf\xb5", "\xc2\xcc\xb5\xd8",
                                        "\xb9\xdc\xcf\xdf"};   // roads, buildings, water, green, pipes
  return std::string(kThemes[i % 5]) + "-" + std::to_string(i);
}

}  // namespace

std::size_t writePlanningDxf(const std::string& path, std::size_t megabytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  const int kLayers = 200, kBlocks = 20;
  const std::size_t target = megabytes << 20;
  unsigned long h = 0x100;   // handles of the tables and blocks, then of the entities
  std::size_t written = 0;
  {
    Out o(f);
    o.tag(0, "SECTION");
    o.tag(2, "HEADER");
    o.tag(9, "$ACADVER");
    o.tag(1, "AC1015");
    o.tag(9, "$DWGCODEPAGE");
    o.tag(3, "ANSI_936");
    // No $HANDSEED: the count of entities is not known yet; readers take the largest handle.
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
    table("LAYER", layerTable, kLayers + 1);
    for (int i = -1; i < kLayers; ++i) {
      o.tag(0, "LAYER");
      o.hex(5, h++);
      o.hex(330, layerTable);
      o.tag(100, "AcDbSymbolTableRecord");
      o.tag(100, "AcDbLayerTableRecord");
      o.tag(2, i < 0 ? std::string("0") : layerName(i));
      o.integer(70, 0);
      o.integer(62, 1 + (i + 1) % 255);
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
    table("BLOCK_RECORD", blockTable, kBlocks + 2);
    std::vector<unsigned long> records;
    std::vector<std::string> names = {"*Model_Space", "*Paper_Space"};
    for (int b = 0; b < kBlocks; ++b) names.push_back("SYMBOL-" + std::to_string(b));
    for (const std::string& n : names) {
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
      if (b >= 2) {
        o.tag(0, "CIRCLE");
        o.hex(5, h++);
        o.hex(330, records[b]);
        o.tag(100, "AcDbEntity");
        o.tag(8, "0");
        o.tag(100, "AcDbCircle");
        o.num(10, 0);
        o.num(20, 0);
        o.num(30, 0);
        o.num(40, 1 + static_cast<double>(b) / 10);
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
    unsigned long e = h;   // handles run on, as a drawing's do
    const unsigned long ms = records[0];
    unsigned long seed = 12345;
    auto rnd = [&seed]() {
      seed = seed * 6364136223846793005UL + 1442695040888963407UL;
      return static_cast<double>((seed >> 33) % 100000) / 100000.0;
    };
    for (long n = 0; o.size() < target; ++n) {
      const double x = (n % 2000) * 50.0, y = (n / 2000) * 50.0;
      const std::string layer = layerName(static_cast<int>(n % kLayers));
      auto head = [&](const char* kind) {
        o.tag(0, kind);
        o.hex(5, e++);
        o.hex(330, ms);
        o.tag(100, "AcDbEntity");
        o.tag(8, layer);
      };
      switch (n % 10) {
        case 0: case 1: case 2: case 3: case 4: {   // parcels and roads
          head("LWPOLYLINE");
          o.tag(100, "AcDbPolyline");
          const int verts = 4 + static_cast<int>(rnd() * 30);
          o.integer(90, verts);
          o.integer(70, n % 2);
          if (n % 3 == 0) o.num(43, 0.5);
          for (int v = 0; v < verts; ++v) {
            const double a = 6.283185307179586 * v / verts;
            o.num(10, x + 20 * std::cos(a) * (0.8 + 0.2 * rnd()));
            o.num(20, y + 20 * std::sin(a) * (0.8 + 0.2 * rnd()));
            if (v % 5 == 0) o.num(42, 0.1 + rnd() * 0.2);
          }
          break;
        }
        case 5: case 6: case 7: {   // labels
          head("TEXT");
          o.tag(100, "AcDbText");
          o.num(10, x + 5);
          o.num(20, y + 5);
          o.num(30, 0);
          o.num(40, 2.5);
          o.tag(1, "\xb5\xd8\xbf\xe9" + std::to_string(n) + " R" + std::to_string(n % 7));   // parcel n
          o.tag(100, "AcDbText");
          break;
        }
        case 8: {   // filled areas
          head("HATCH");
          o.tag(100, "AcDbHatch");
          o.num(10, 0);
          o.num(20, 0);
          o.num(30, 0);
          o.num(210, 0);
          o.num(220, 0);
          o.num(230, 1);
          o.tag(2, "SOLID");
          o.integer(70, 1);
          o.integer(71, 0);
          o.integer(91, 1);
          o.integer(92, 2);
          o.integer(72, 0);
          o.integer(73, 1);
          o.integer(93, 4);
          const double xs[4] = {0, 30, 30, 0}, ys[4] = {0, 0, 20, 20};
          for (int v = 0; v < 4; ++v) {
            o.num(10, x + xs[v]);
            o.num(20, y + ys[v]);
          }
          o.integer(97, 0);
          o.integer(75, 0);
          o.integer(76, 1);
          o.integer(98, 0);
          break;
        }
        case 9: {   // symbols
          head("INSERT");
          o.tag(100, "AcDbBlockReference");
          o.tag(2, names[2 + n % kBlocks]);
          o.num(10, x + 10);
          o.num(20, y + 10);
          o.num(30, 0);
          o.num(50, rnd() * 360);
          break;
        }
      }
    }
    o.tag(0, "ENDSEC");
    o.tag(0, "EOF");
    o.flush();
    written = o.size();
  }
  return std::fclose(f) == 0 ? written : 0;
}
