#pragma once
// Glyph outlines of the fonts texts are measured in (the face the database's text metrics
// choose for a style, through fontconfig, the installed CJK font as the fallback), in
// font units, cached per face and character.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct TextStyleFont;

struct TzGlyphOutline {
  // Commands: 'M' (1 point), 'L' (1), 'C' (3 points: two controls and the end), 'Z'.
  std::vector<char> ops;
  std::vector<double> xy;  // font units, y up
  double advance = 0;
};

struct TzGlyphFace {
  double capUnits = 0;  // capital height in font units: the text height maps to it
  struct Impl;
  std::unique_ptr<Impl> impl;
  TzGlyphFace();
  ~TzGlyphFace();
  const TzGlyphOutline& glyph(char32_t cp);
};

class TzGlyphs {
 public:
  TzGlyphs();
  ~TzGlyphs();
  TzGlyphs(const TzGlyphs&) = delete;
  TzGlyphs& operator=(const TzGlyphs&) = delete;
  // The face that measures texts of this style; null when the metrics have no font.
  TzGlyphFace* faceFor(const TextStyleFont& font);

 private:
  struct Lib;
  std::unique_ptr<Lib> m_lib;
  std::map<std::string, std::unique_ptr<TzGlyphFace>> m_faces;  // by file and index
  std::unordered_map<std::string, TzGlyphFace*> m_byStyle;
};

// The characters of GBK text; a byte pair that is no character becomes U+FFFD.
std::vector<char32_t> tzGbkCodePoints(const std::string& gbk);
