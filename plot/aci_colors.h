#pragma once
// The 256-colour index table of drawings.
#include <cstdint>

// 0x00RRGGBB of a colour index 1..255 (0 and 256, by block and by layer, and anything
// outside the table answer colour 7's white). Colour 7 is white on a dark screen; the
// plot prints it black on white paper (see TzPlotColor).
std::uint32_t tzAciRgb(int index);
