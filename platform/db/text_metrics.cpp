/*
 * Works out how wide, high and deep a line of text is, from the outlines of an installed font or,
 * failing that, from fixed proportions. A style's font names go to a single FontService, which
 * finds a file through fontconfig, opens it with FreeType and hands back a Face. The text becomes
 * code points, the Face supplies their metrics in font units, and the totals are scaled to the
 * wanted capital height at the end. A null Face is the sign to use the fixed proportions.
 */
#include "platform/db/text_metrics.h"
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <strings.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>
#include "platform/mbcs/code_page.h"
#include "platform/mbcs/mbcs.h"

namespace {

bool g_forceFallback = false;

// bottom counts upwards from the baseline, so a descender makes it negative: a bearing of 1000 and
// a height of 1400 give 1000 - 1400 = -400. ink tells a drawn glyph from a space, which has an
// advance but must not affect ascent or descent.
struct Glyph {
  double advance = 0, top = 0, bottom = 0;  // font units
  bool ink = false;
};

// One opened font face with the metrics of the glyphs measured so far.
struct Face {
  // Owned: the destructor closes it, and has to run while the FreeType library is still open.
  FT_Face face = nullptr;
  std::string file;
  int index = 0;
  double capUnits = 0;  // capital height in font units
  std::unordered_map<char32_t, Glyph> glyphs;

  ~Face() {
    if (face != nullptr) FT_Done_Face(face);
  }
  // Keeps the result under its code point, even after a failed load, which then counts as no
  // advance and no ink. A character the font lacks has glyph index 0 and is measured as the font's
  // missing-glyph shape. The returned reference survives later insertions, as unordered_map does
  // not move its elements.
  const Glyph& glyph(char32_t cp) {
    auto found = glyphs.find(cp);
    if (found != glyphs.end()) return found->second;
    Glyph g;
    // Unscaled, unhinted outlines: the design metrics, whatever the size asked for.
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, cp),
                      FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
      const FT_Glyph_Metrics& m = face->glyph->metrics;
      g.advance = static_cast<double>(m.horiAdvance);
      g.top = static_cast<double>(m.horiBearingY);
      g.bottom = static_cast<double>(m.horiBearingY - m.height);
      g.ink = m.width > 0 && m.height > 0;
    }
    return glyphs.emplace(cp, g).first->second;
  }
};

struct Location {
  std::string file;
  int index = 0;
};

bool sameName(const char* a, const std::string& b) { return a != nullptr && strcasecmp(a, b.c_str()) == 0; }

std::string baseName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool hasTrueTypeSuffix(const std::string& name) {
  if (name.size() < 4) return false;
  const std::string tail = name.substr(name.size() - 4);
  return strcasecmp(tail.c_str(), ".ttf") == 0 || strcasecmp(tail.c_str(), ".ttc") == 0 ||
         strcasecmp(tail.c_str(), ".otf") == 0;
}

// The process's fonts: one FreeType library, one fontconfig configuration, faces opened
// once and kept, and each style's resolution remembered.
class FontService {
 public:
  static FontService& instance() {
    static FontService service;
    return service;
  }

  // The newlines in the key keep names apart that would read the same when run together. A null
  // result is stored too, so a style without a font is searched for once.
  Face* faceFor(const TextStyleFont& font) {
    if (m_lib == nullptr || m_config == nullptr) return nullptr;
    const std::string key = font.typeface.str() + '\n' + font.shapeFile.str() + '\n' + font.bigFontFile.str();
    auto found = m_byStyle.find(key);
    if (found != m_byStyle.end()) return found->second;
    Face* face = resolve(font);
    m_byStyle.emplace(key, face);
    return face;
  }

 private:
  FontService() {
    if (FT_Init_FreeType(&m_lib) != 0) m_lib = nullptr;
    m_config = FcInitLoadConfigAndFonts();
  }
  ~FontService() {
    m_byStyle.clear();
    m_faces.clear();  // faces before the library that made them
    if (m_lib != nullptr) FT_Done_FreeType(m_lib);
    if (m_config != nullptr) FcConfigDestroy(m_config);
  }

  // A candidate that matches but whose file does not open falls through to the next one.
  // fontconfig works in UTF-8, so the GBK typeface is converted before it is looked up.
  Face* resolve(const TextStyleFont& font) {
    Location loc;
    if (!font.typeface.IsEmpty() && matchFamily(gbkToUtf8(font.typeface.str()), loc))
      if (Face* f = open(loc)) return f;
    if (hasTrueTypeSuffix(font.shapeFile.str()) && matchFile(baseName(font.shapeFile.str()), loc))
      if (Face* f = open(loc)) return f;
    if (matchFamily("WenQuanYi Micro Hei", loc))
      if (Face* f = open(loc)) return f;
    if (matchChinese(loc))
      if (Face* f = open(loc)) return f;
    return nullptr;
  }

  // fontconfig always answers some font; only one that carries the family asked for counts.
  bool matchFamily(const std::string& family, Location& loc) {
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    bool ok = false;
    if (FcPattern* m = bestMatch(pat)) {
      FcChar8* name = nullptr;
      // A font can carry several family names, for instance one per language, so they are tried
      // until one agrees, ignoring case.
      for (int i = 0; !ok && FcPatternGetString(m, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        ok = sameName(reinterpret_cast<const char*>(name), family);
      ok = ok && locationOf(m, loc);
      FcPatternDestroy(m);
    }
    FcPatternDestroy(pat);
    return ok;
  }

  bool matchFile(const std::string& base, Location& loc) {
    FcPattern* pat = FcPatternCreate();
    FcObjectSet* os = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* set = FcFontList(m_config, pat, os);
    bool ok = false;
    for (int i = 0; set != nullptr && !ok && i < set->nfont; ++i) {
      Location l;
      if (locationOf(set->fonts[i], l) && sameName(baseName(l.file).c_str(), base)) {
        loc = l;
        ok = true;
      }
    }
    if (set != nullptr) FcFontSetDestroy(set);
    FcObjectSetDestroy(os);
    FcPatternDestroy(pat);
    return ok;
  }

  bool matchChinese(Location& loc) {
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    bool ok = false;
    if (FcPattern* m = bestMatch(pat)) {
      FcCharSet* chars = nullptr;
      // U+4E2D and U+6587: a font without these ideographs is not CJK-capable.
      ok = FcPatternGetCharSet(m, FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetHasChar(chars, 0x4E2D) &&
           FcCharSetHasChar(chars, 0x6587) && locationOf(m, loc);
      FcPatternDestroy(m);
    }
    FcPatternDestroy(pat);
    return ok;
  }

  // Both substitutions have to come before FcFontMatch, which expects a completed pattern. The
  // caller owns the returned pattern and must destroy it; null means nothing was found.
  FcPattern* bestMatch(FcPattern* pat) {
    FcConfigSubstitute(m_config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    return FcFontMatch(m_config, pat, &result);
  }

  static bool locationOf(FcPattern* p, Location& loc) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return false;
    int index = 0;
    if (FcPatternGetInteger(p, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    loc.file = reinterpret_cast<const char*>(file);
    loc.index = index;
    return true;
  }

  Face* open(const Location& loc) {
    // The index is part of the key because one collection file holds several faces.
    const std::string key = loc.file + '\n' + std::to_string(loc.index);
    auto found = m_faces.find(key);
    if (found != m_faces.end()) return found->second.get();
    std::unique_ptr<Face> f(new Face);
    if (FT_New_Face(m_lib, loc.file.c_str(), loc.index, &f->face) != 0) {
      // Null keeps the destructor from closing a face that never opened.
      f->face = nullptr;
      return nullptr;
    }
    // A bitmap-only font has no outlines to measure in font units. Returning here closes the face
    // through the unique_ptr.
    if (!FT_IS_SCALABLE(f->face) || f->face->units_per_EM == 0) return nullptr;
    f->file = loc.file;
    f->index = loc.index;
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f->face, FT_SFNT_OS2));
    // sCapHeight exists only from version 2 of the OS/2 table. Whichever branch runs, capUnits
    // ends up above 0, which the division in tzMeasureText relies on; without a usable H, an em of
    // 1000 units gives 0.7 * 1000 = 700.
    if (os2 != nullptr && os2->version >= 2 && os2->sCapHeight > 0) {
      f->capUnits = os2->sCapHeight;
    } else {
      const Glyph& h = f->glyph(U'H');
      f->capUnits = h.ink && h.top > 0 ? h.top : 0.7 * f->face->units_per_EM;
    }
    Face* raw = f.get();
    m_faces.emplace(key, std::move(f));
    return raw;
  }

  FT_Library m_lib = nullptr;
  FcConfig* m_config = nullptr;
  std::map<std::string, std::unique_ptr<Face>> m_faces;  // by file and index
  std::unordered_map<std::string, Face*> m_byStyle;      // null: the fallback
};

// The code points of GBK text. A character iconv cannot read (a broken byte pair)
// becomes U+FFFD, so it still takes room.
std::vector<char32_t> codePoints(const std::string& gbk) {
  std::vector<char32_t> out;
  std::string utf32;
  auto append = [&out](const std::string& bytes) {
    // Four little-endian bytes make one code point: 2D 4E 00 00 becomes 0x4E2D.
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4)
      out.push_back(static_cast<char32_t>(static_cast<unsigned char>(bytes[i])) |
                    static_cast<char32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                    static_cast<char32_t>(static_cast<unsigned char>(bytes[i + 2])) << 16 |
                    static_cast<char32_t>(static_cast<unsigned char>(bytes[i + 3])) << 24);
  };
  if (tzConvert(gbk, "GBK", "UTF-32LE", utf32)) {
    append(utf32);
    return out;
  }
  // One unreadable character fails the conversion of the whole string, so it is repeated character
  // by character to lose only the broken ones.
  for (std::size_t pos = 0; pos < gbk.size();) {
    const std::size_t len = tz::mbcsCharLen(gbk.data(), gbk.size(), pos);
    if (tzConvert(gbk.substr(pos, len), "GBK", "UTF-32LE", utf32)) append(utf32);
    else out.push_back(U'\xFFFD');
    pos += len;
  }
  return out;
}

void fallbackMetrics(const std::string& text, double height, double widthFactor, double& width, double& ascent,
                     double& descent) {
  double em = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t len = tz::mbcsCharLen(text.data(), text.size(), pos);
    // One single-byte and one double-byte character make 0.6 + 1.0 = 1.6; with height 10 and width
    // factor 0.5 the width is 8, the ascent 10 and the descent 2.
    em += len == 2 ? 1.0 : 0.6;
    pos += len;
  }
  width = em * height * widthFactor;
  ascent = height;
  descent = 0.2 * height;
}

bool positive(double v) { return std::isfinite(v) && v > 0; }

}  // namespace

bool tzMeasureText(const CString& gbkText, const TextStyleFont& font, double height, double widthFactor,
                   double& width, double& ascent, double& descent) {
  width = ascent = descent = 0;
  if (!positive(height) || !positive(widthFactor)) return false;
  Face* face = g_forceFallback ? nullptr : FontService::instance().faceFor(font);
  if (face == nullptr) {
    fallbackMetrics(gbkText.str(), height, widthFactor, width, ascent, descent);
    return true;
  }
  // With a capital height of 1400 units and height 3.5 the scale is 0.0025, so advances adding up
  // to 2000 give a width of 5, or 4 at a width factor of 0.8.
  const double scale = height / face->capUnits;
  // Starting at 0 keeps ascent and descent from going negative: a glyph wholly above the baseline
  // offers a negative depth, and max keeps the 0.
  double advance = 0, top = 0, bottom = 0;
  for (char32_t cp : codePoints(gbkText.str())) {
    const Glyph& g = face->glyph(cp);
    advance += g.advance;
    if (g.ink) {
      top = std::max(top, g.top);
      bottom = std::max(bottom, -g.bottom);
    }
  }
  width = advance * scale * widthFactor;
  ascent = top * scale;
  descent = bottom * scale;
  return true;
}

std::string tzTextFontFile(const TextStyleFont& font) {
  if (g_forceFallback) return std::string();
  Face* face = FontService::instance().faceFor(font);
  return face == nullptr ? std::string() : face->file;
}

bool tzTextFontFace(const TextStyleFont& font, std::string& file, int& faceIndex, double& capUnits) {
  if (g_forceFallback) return false;
  Face* face = FontService::instance().faceFor(font);
  if (face == nullptr) return false;
  file = face->file;
  faceIndex = face->index;
  capUnits = face->capUnits;
  return true;
}

bool tzForceTextMetricsFallback(bool force) {
  const bool previous = g_forceFallback;
  g_forceFallback = force;
  return previous;
}
