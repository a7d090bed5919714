/*
 * Turns a ruler's text settings and the sheet's scale into segment lengths, and lengths into
 * labels. The wanted paper length is taken to model units, rounded there, and taken back, so the
 * labels are round numbers while the drawn segment may differ from the length asked for.
 */
#include "layout/scale_ruler_geometry.h"

#include <cmath>
#include <cstdlib>

#include "services/common_fun_manager.h"
#include "template/scale_ruler.h"

namespace {

// A whole setting: the entire text (blanks around it aside) must be the number.
bool ReadWhole(const CString& text, double& value) {
  CString t = text;
  t.Trim();
  if (t.IsEmpty()) return false;
  char* end = nullptr;
  value = std::strtod(t, &end);
  // Trailing text such as "5x" leaves end short of the terminator and fails; strtod also accepts
  // "inf" and "nan", which the last test refuses.
  return end != nullptr && *end == '\0' && std::isfinite(value);
}

}  // namespace

double RoundRulerLength(double length) {
  if (!std::isfinite(length) || length <= 0) return 0;
  // The floor keeps this right below 1: for 0.03 the exponent is -2, the power 0.01 and the
  // mantissa 3, giving 0.02.
  const double exponent = std::floor(std::log10(length));
  const double power = std::pow(10.0, exponent);
  const double mantissa = length / power;  // in [1, 10)
  // Boundaries between 1, 2, 5 and 10 at their geometric means.
  double round = 10;
  if (mantissa < std::sqrt(2.0)) round = 1;
  else if (mantissa < std::sqrt(10.0)) round = 2;
  else if (mantissa < std::sqrt(50.0)) round = 5;
  const double result = round * power;
  return std::isfinite(result) && result > 0 ? result : 0;
}

bool WorkOutScaleRuler(const CScaleRuler& ruler, double scaleDenominator, ScaleRulerGeometry& out, CString& why) {
  out = ScaleRulerGeometry{};
  double segments = 0, paper = 0;
  // The range is checked while the count is still a double, so the later cast to int cannot
  // overflow.
  if (!ReadWhole(ruler.m_rulerParam1, segments) || segments != std::trunc(segments) || segments < 1 ||
      segments > 100) {
    why.Format("its number of segments \"%s\" is not a whole number from 1 to 100",
               static_cast<const char*>(ruler.m_rulerParam1));
    return false;
  }
  if (!ReadWhole(ruler.m_rulerParam2, paper) || paper <= 0) {
    why.Format("its segment length \"%s\" is not a positive number of millimetres",
               static_cast<const char*>(ruler.m_rulerParam2));
    return false;
  }
  if (!std::isfinite(scaleDenominator) || scaleDenominator <= 0) {
    why.Format("the sheet's scale 1:%g gives no segment length", scaleDenominator);
    return false;
  }
  // With 15 mm at 1:1000 the segment is 15 m, rounded to 20 m, and is drawn 20 mm long.
  const double model = RoundRulerLength(paper * scaleDenominator / 1000.0);
  const double onPaper = model * 1000.0 / scaleDenominator;
  if (model <= 0 || !std::isfinite(onPaper) || onPaper <= 0) {
    why.Format("the sheet's scale 1:%g gives a segment of no length", scaleDenominator);
    return false;
  }
  out.segments = static_cast<int>(segments);
  out.segmentModelLength = model;
  out.segmentPaperLength = onPaper;
  return true;
}

CString RulerLengthText(double length) {
  CString text;
  double v = g_commonFunManager.Round(length, 6, 1);
  if (v == 0) v = 0;  // no "-0"
  text.Format("%.6f", v);
  // Drop the zeros after the point, and the point when nothing follows it.
  int n = text.GetLength();
  while (n > 0 && text.GetAt(n - 1) == '0') --n;
  // The point ends the loop above, so "20.000000" becomes "20." and then "20", keeping the zero of
  // the whole part.
  if (n > 0 && text.GetAt(n - 1) == '.') --n;
  return text.Left(n);
}
