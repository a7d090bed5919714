#pragma once
#include <string>
#include "platform/mfc/cstring.h"

// The fonts of a text style, as the metrics service looks for them.
struct TextStyleFont {
  CString typeface;     // TrueType family name (GBK); empty for a shape font
  CString shapeFile;    // the style's font file ("txt.shx", "simsun.ttf")
  CString bigFontFile;  // the big font for double-byte characters ("hztxt.shx")
};

// Measures one line of GBK text as the CAD program draws it.
//
// The font: the style's TrueType typeface when it is installed; else an installed font
// whose file name is the style's font file (a ".ttf"/".ttc"/".otf" name); else a
// CJK-capable font ("WenQuanYi Micro Hei" first, then any font fontconfig offers for
// Chinese that covers the ideographs). Shape fonts (.shx) are not read: text in them is
// measured in that CJK font.
//
// With a font: the height is the height of capital letters, so the font is scaled until
// its capital height (the OS/2 table's, else the height of "H") equals `height`. width
// is the sum of the characters' advance widths at that scale times widthFactor; ascent
// and descent are how far the ink of the string's glyphs reaches above and below the
// baseline (both >= 0, 0 for a string of spaces).
//
// Without any font (none installed, or the fallback forced): every single-byte
// character is 0.6 * height wide and every double-byte character 1.0 * height, times
// widthFactor; ascent = height and descent = 0.2 * height.
//
// Returns false, with all three values 0, when height or widthFactor is not a finite
// positive number. An empty string measures 0 wide.
bool tzMeasureText(const CString& gbkText, const TextStyleFont& font, double height, double widthFactor,
                   double& width, double& ascent, double& descent);

// The font file that measures text of this style, "" when the fallback is used.
std::string tzTextFontFile(const TextStyleFont& font);
// The face that measures text of this style: its file, its index in the file and the
// capital height in font units that `height` is matched to. False when the fallback is
// used (then nothing is set), so whoever draws the glyphs scales them as they are measured.
bool tzTextFontFace(const TextStyleFont& font, std::string& file, int& faceIndex, double& capUnits);

// Forces the fallback metrics (for tests of the fallback); returns the previous setting.
bool tzForceTextMetricsFallback(bool force);
