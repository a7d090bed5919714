/*
 * Holds one viewport's record: layer, scale, paper and model windows, clip boundary and frozen
 * layers. Copying and Init both replace the frozen-layer list by emptying it and appending id by
 * id.
 */
#include "layout/viewport_param.h"

CViewportParam::CViewportParam() : m_scale(0), m_reservedValue1(0), m_reservedValue2(0), m_frozenLayerIds(0, 8) {}

// Runs the default constructor first, so the assignment works on initialised members.
CViewportParam::CViewportParam(const CViewportParam& other) : CViewportParam() { *this = other; }

CViewportParam& CViewportParam::operator=(const CViewportParam& other) {
  // Without this test a self-assignment would empty the frozen list before copying from it.
  if (this == &other) return *this;
  m_layerName = other.m_layerName;
  m_scale = other.m_scale;
  m_paperMaxPoint = other.m_paperMaxPoint;
  m_paperMinPoint = other.m_paperMinPoint;
  m_modelMinPoint = other.m_modelMinPoint;
  m_modelMaxPoint = other.m_modelMaxPoint;
  m_clipBoundaryId = other.m_clipBoundaryId;
  m_reservedValue1 = other.m_reservedValue1;
  m_reservedValue2 = other.m_reservedValue2;
  m_frozenLayerIds.removeAll();
  for (int i = 0; i < other.m_frozenLayerIds.length(); ++i) m_frozenLayerIds.append(other.m_frozenLayerIds[i]);
  return *this;
}

CViewportParam::~CViewportParam() = default;

// Mind the order of the corners: the paper window comes maximum first, the model window minimum
// first. The paper corners share one type, as do the model corners, so a swapped pair still
// compiles.
void CViewportParam::Init(CString layerName, double scale, const AcGePoint3d& paperMaxPoint,
                          const AcGePoint3d& paperMinPoint, const AcGePoint2d& modelMinPoint,
                          const AcGePoint2d& modelMaxPoint, const AcDbObjectId& clipBoundaryId,
                          const AcDbObjectIdArray& frozenLayerIds) {
  m_layerName = layerName;
  m_scale = scale;
  m_paperMaxPoint = paperMaxPoint;
  m_paperMinPoint = paperMinPoint;
  m_modelMinPoint = modelMinPoint;
  m_modelMaxPoint = modelMaxPoint;
  m_clipBoundaryId = clipBoundaryId;
  // A copy first, so a list passed in from this very record survives the emptying.
  const AcDbObjectIdArray copy = frozenLayerIds;
  m_frozenLayerIds.removeAll();
  for (int i = 0; i < copy.length(); ++i) m_frozenLayerIds.append(copy[i]);
}
