#pragma once
// The font of the legend labels, as the template names it: a TrueType typeface or a
// shape font with its big font, and the text style that carries it.
#include "platform/mfc/cstring.h"

class CFontConfig {
 public:
  CFontConfig();
  CFontConfig(const CFontConfig& other);
  CFontConfig& operator=(const CFontConfig& other);
  ~CFontConfig();

  // 1 TrueType ("TTF"), 0 shape font ("SHX"). Starts at -1, a kind that is neither, so
  // a record whose kind was never read makes no style (and is never read unset).
  int m_fontType = -1;
  CString m_textStyleName;
  CString m_fontName;     // the typeface, or the shape font file
  CString m_bigFontName;  // shape fonts only
  // 1: make or update the style from this record; 0: use the existing style of that name.
  int m_isConfigured = 0;
};
