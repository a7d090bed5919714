/*
 * Turns a drawing colour index into 0x00RRGGBB through a table built on the first lookup and only
 * read after that. Listed colours, computed shades and six greys fill it. An index outside 1..255
 * gets entry 7, so entry 0 is never returned.
 */
#include "plot/aci_colors.h"
#include <array>
#include <cmath>

namespace {

// Indexes 10..249 run through 24 hues, 15 degrees apart, ten shades each: five
// brightnesses, each at full and at half saturation.
std::uint32_t shade(int index) {
  static const double kValue[5] = {255, 204, 153, 127, 76};
  const int hueStep = index / 10 - 1, k = index % 10;
  const double v = kValue[k / 2];
  const double s = (k % 2 == 0) ? 1.0 : 0.5;
  // The hue in sixths of the circle: its whole part picks the sector, its fraction blends two
  // channels. Index 30 gives hue step 2, h 0.5 and sector 0; with v 255 and s 1, rise is 127.5,
  // cut to 127 by the cast below, so the colour is 0xFF7F00.
  const double h = hueStep * 15.0 / 60.0;
  const int sector = static_cast<int>(h) % 6;
  const double frac = h - std::floor(h);
  const double lo = v * (1 - s);
  const double fall = v * (1 - s * frac), rise = v * (1 - s * (1 - frac));
  double r = v, g = v, b = v;
  switch (sector) {
    case 0:
      r = v;
      g = rise;
      b = lo;
      break;
    case 1:
      r = fall;
      g = v;
      b = lo;
      break;
    case 2:
      r = lo;
      g = v;
      b = rise;
      break;
    case 3:
      r = lo;
      g = fall;
      b = v;
      break;
    case 4:
      r = rise;
      g = lo;
      b = v;
      break;
    default:
      r = v;
      g = lo;
      b = fall;
      break;
  }
  auto byte = [](double c) { return static_cast<std::uint32_t>(c); };
  return byte(r) << 16 | byte(g) << 8 | byte(b);
}

std::array<std::uint32_t, 256> buildTable() {
  std::array<std::uint32_t, 256> t{};
  const std::uint32_t first[10] = {0xFFFFFF, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                   0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
  for (int i = 0; i < 10; ++i) t[i] = first[i];
  for (int i = 10; i < 250; ++i) t[i] = shade(i);
  const std::uint32_t greys[6] = {51, 91, 132, 173, 214, 255};
  // The factor copies the grey into all three channels: 51 is 0x33 and becomes 0x333333.
  for (int i = 0; i < 6; ++i) t[250 + i] = greys[i] * 0x010101u;
  return t;
}

}  // namespace

std::uint32_t tzAciRgb(int index) {
  static const std::array<std::uint32_t, 256> table = buildTable();
  if (index < 1 || index > 255) return table[7];
  return table[index];
}
