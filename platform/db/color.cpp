#include "platform/db/color.h"

Adesk::UInt16 AcCmColor::colorIndex() const {
  switch (m_method) {
    case kByLayer: return 256;
    case kByBlock: return 0;
    case kByACI: return m_index;
    default: return 7;  // true colours, foreground: the foreground index
  }
}

void AcCmColor::setColorIndex(Adesk::UInt16 index) {
  if (index == 0) {
    setByBlock();
  } else if (index == 256) {
    setByLayer();
  } else if (index < 256) {
    m_method = kByACI;
    m_index = index;
    m_rgb = 0;
  }
  // Larger values name no colour; the colour stays as it was.
}

void AcCmColor::setRGB(Adesk::UInt8 r, Adesk::UInt8 g, Adesk::UInt8 b) {
  m_method = kByColor;
  m_index = 7;
  m_rgb = (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
}
