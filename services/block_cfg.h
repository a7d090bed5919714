#pragma once
#include "platform/ge/ge_point3d.h"
#include "platform/mfc/cstring.h"

// A label symbol of the piping library: the block set along a line feature.
struct _S_BlockCfg {
  CString m_blockName;
  AcGePoint3d m_position;
  double m_scaleX = 1;
  double m_scaleY = 1;
  double m_scaleZ = 1;
  double m_rotation = 0;  // kept for the piping library; the legend sets its own angle
  int m_flags = 0;        // kept for the piping library

  bool operator==(const _S_BlockCfg& o) const {
    return m_blockName == o.m_blockName && m_position == o.m_position && m_scaleX == o.m_scaleX &&
           m_scaleY == o.m_scaleY && m_scaleZ == o.m_scaleZ && m_rotation == o.m_rotation && m_flags == o.m_flags;
  }
};
