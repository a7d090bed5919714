/*
 * Loads font faces through FreeType and turns text into code points and glyph outlines in unscaled
 * font units. faceFor finds the face for a text style, glyph gives the outline of one character,
 * and tzGbkCodePoints splits a GBK string into the characters to ask for. Faces and glyphs are
 * cached on first use, failures included, and belong to TzGlyphs, so a face pointer is good only
 * while that object lives.
 */
#include "plot/glyph_outlines.h"
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include "platform/db/text_metrics.h"
#include "platform/mbcs/code_page.h"
#include "platform/mbcs/mbcs.h"

struct TzGlyphFace::Impl {
  FT_Face face = nullptr;
  // References to the elements stay good when the map grows, so glyph can return one and still add
  // others.
  std::unordered_map<char32_t, TzGlyphOutline> glyphs;
  ~Impl() {
    if (face != nullptr) FT_Done_Face(face);
  }
};

struct TzGlyphs::Lib {
  FT_Library lib = nullptr;
  Lib() {
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
  }
  ~Lib() {
    if (lib != nullptr) FT_Done_FreeType(lib);
  }
};

namespace {

// FreeType's outline walk into our commands; conic segments become cubic ones.
struct Walk {
  TzGlyphOutline* out;
  double lastX = 0, lastY = 0;
  void point(double x, double y) {
    out->xy.push_back(x);
    out->xy.push_back(y);
    lastX = x;
    lastY = y;
  }
};

int moveTo(const FT_Vector* to, void* user) {
  Walk* w = static_cast<Walk*>(user);
  // FreeType does not announce a contour's end, so a new contour closes the one before; glyph adds
  // the last Z itself.
  if (!w->out->ops.empty()) w->out->ops.push_back('Z');
  w->out->ops.push_back('M');
  w->point(to->x, to->y);
  return 0;
}

int lineTo(const FT_Vector* to, void* user) {
  Walk* w = static_cast<Walk*>(user);
  w->out->ops.push_back('L');
  w->point(to->x, to->y);
  return 0;
}

int conicTo(const FT_Vector* c, const FT_Vector* to, void* user) {
  Walk* w = static_cast<Walk*>(user);
  // Kept first, because point() overwrites the last position. Each cubic control point lies two
  // thirds of the way from an end to the conic one: from (0,0) by (30,60) to (60,0) the controls
  // are (20,40) and (40,40).
  const double x0 = w->lastX, y0 = w->lastY;
  w->out->ops.push_back('C');
  w->point(x0 + 2.0 / 3.0 * (c->x - x0), y0 + 2.0 / 3.0 * (c->y - y0));
  w->point(to->x + 2.0 / 3.0 * (c->x - to->x), to->y + 2.0 / 3.0 * (c->y - to->y));
  w->point(to->x, to->y);
  return 0;
}

int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  Walk* w = static_cast<Walk*>(user);
  w->out->ops.push_back('C');
  w->point(c1->x, c1->y);
  w->point(c2->x, c2->y);
  w->point(to->x, to->y);
  return 0;
}

}  // namespace

TzGlyphFace::TzGlyphFace() : impl(new Impl) {}
TzGlyphFace::~TzGlyphFace() = default;

// A character that fails to load is cached with an empty outline, so it draws nothing and is not
// tried again.
const TzGlyphOutline& TzGlyphFace::glyph(char32_t cp) {
  auto found = impl->glyphs.find(cp);
  if (found != impl->glyphs.end()) return found->second;
  TzGlyphOutline g;
  FT_Face face = impl->face;
  // Unscaled, unhinted: the design outline and advance the metrics measure.
  if (FT_Load_Glyph(face, FT_Get_Char_Index(face, cp),
                    FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
    g.advance = static_cast<double>(face->glyph->metrics.horiAdvance);
    if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
      // The two zeros are shift and delta, so coordinates arrive unchanged.
      static const FT_Outline_Funcs funcs = {moveTo, lineTo, conicTo, cubicTo, 0, 0};
      Walk w{&g};
      FT_Outline_Decompose(&face->glyph->outline, &funcs, &w);
      if (!g.ops.empty()) g.ops.push_back('Z');
    }
  }
  return impl->glyphs.emplace(cp, std::move(g)).first->second;
}

TzGlyphs::TzGlyphs() : m_lib(new Lib) {}
TzGlyphs::~TzGlyphs() {
  m_byStyle.clear();
  m_faces.clear();  // faces before the library that made them
}

// Uses two caches: style to face, where null records a failed search, and file plus index to the
// face that owns the FreeType handle, so styles with the same font file share one. A shared face
// keeps the capUnits of the style that first loaded it.
TzGlyphFace* TzGlyphs::faceFor(const TextStyleFont& font) {
  const std::string styleKey = font.typeface.str() + '\n' + font.shapeFile.str() + '\n' + font.bigFontFile.str();
  auto known = m_byStyle.find(styleKey);
  if (known != m_byStyle.end()) return known->second;
  TzGlyphFace* result = nullptr;
  std::string file;
  int index = 0;
  double capUnits = 0;
  if (m_lib->lib != nullptr && tzTextFontFace(font, file, index, capUnits) && capUnits > 0) {
    const std::string key = file + '\n' + std::to_string(index);
    auto found = m_faces.find(key);
    if (found != m_faces.end()) {
      result = found->second.get();
    } else {
      std::unique_ptr<TzGlyphFace> f(new TzGlyphFace);
      if (FT_New_Face(m_lib->lib, file.c_str(), index, &f->impl->face) == 0) {
        f->capUnits = capUnits;
        result = f.get();
        m_faces.emplace(key, std::move(f));
      } else {
        // A null face keeps the destructor from releasing one that was not opened.
        f->impl->face = nullptr;
      }
    }
  }
  m_byStyle.emplace(styleKey, result);
  return result;
}

std::vector<char32_t> tzGbkCodePoints(const std::string& gbk) {
  std::vector<char32_t> out;
  std::string utf32;
  bool ascii = true;
  for (char c : gbk) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  // Bytes below 0x80 mean the same in GBK and Unicode, so plain ASCII needs no conversion.
  if (ascii) {
    for (char c : gbk) out.push_back(static_cast<unsigned char>(c));
    return out;
  }
  if (tzConvert(gbk, "GBK", "UTF-32LE", utf32)) {
    // Least significant byte first: 2D 4E 00 00 is U+4E2D. The cast to unsigned char stops bytes
    // from 0x80 up being sign-extended.
    for (std::size_t i = 0; i + 3 < utf32.size(); i += 4)
      out.push_back(static_cast<char32_t>(static_cast<unsigned char>(utf32[i])) |
                    static_cast<char32_t>(static_cast<unsigned char>(utf32[i + 1])) << 8 |
                    static_cast<char32_t>(static_cast<unsigned char>(utf32[i + 2])) << 16 |
                    static_cast<char32_t>(static_cast<unsigned char>(utf32[i + 3])) << 24);
    return out;
  }
  // A broken byte pair somewhere: character by character, so the rest still reads.
  for (std::size_t pos = 0; pos < gbk.size();) {
    const std::size_t len = tz::mbcsCharLen(gbk.data(), gbk.size(), pos);
    if (len == 1 && static_cast<unsigned char>(gbk[pos]) < 0x80) {
      out.push_back(static_cast<unsigned char>(gbk[pos]));
    } else if (tzConvert(gbk.substr(pos, len), "GBK", "UTF-32LE", utf32) && utf32.size() == 4) {
      out.push_back(static_cast<char32_t>(static_cast<unsigned char>(utf32[0])) |
                    static_cast<char32_t>(static_cast<unsigned char>(utf32[1])) << 8 |
                    static_cast<char32_t>(static_cast<unsigned char>(utf32[2])) << 16 |
                    static_cast<char32_t>(static_cast<unsigned char>(utf32[3])) << 24);
    } else {
      out.push_back(U'\xFFFD');
    }
    // At least one byte each round, or a length of 0 would loop for ever.
    pos += std::max<std::size_t>(len, 1);
  }
  return out;
}
