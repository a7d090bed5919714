/*
 * Builds the matrix that carries a viewport's model window onto its paper window, scaled evenly
 * and centred.
 */
#include "layout/transfer_matrix.h"

#include "layout/viewport_param.h"
#include "platform/ge/ge_matrix3d.h"

int GetTransferMatrix(const CViewportParam& p, AcGeMatrix3d& matrix) {
  const double paperWidth = p.m_paperMaxPoint.x - p.m_paperMinPoint.x;
  const double paperHeight = p.m_paperMaxPoint.y - p.m_paperMinPoint.y;
  const double modelWidth = p.m_modelMaxPoint.x - p.m_modelMinPoint.x;
  const double modelHeight = p.m_modelMaxPoint.y - p.m_modelMinPoint.y;
  if (paperWidth == 0.0 || paperHeight == 0.0 || modelWidth == 0.0 || modelHeight == 0.0) return 0;
  const double kx = modelWidth / paperWidth;
  const double ky = modelHeight / paperHeight;
  // The larger ratio makes the whole model window fit. A 1000 x 800 model on 200 x 100 paper gives
  // ratios 5 and 8, so k is 8 and the model covers 125 x 100.
  const double k = kx > ky ? kx : ky;
  const AcGePoint3d modelCentre((p.m_modelMinPoint.x + p.m_modelMaxPoint.x) * 0.5,
                                (p.m_modelMinPoint.y + p.m_modelMaxPoint.y) * 0.5, 0.0);
  const AcGePoint3d paperCentre((p.m_paperMinPoint.x + p.m_paperMaxPoint.x) * 0.5,
                                (p.m_paperMinPoint.y + p.m_paperMaxPoint.y) * 0.5, 0.0);
  // Source axes of length k land on unit axes, which is what divides distances by k.
  matrix =
      AcGeMatrix3d::alignCoordSys(modelCentre, AcGeVector3d(k, 0, 0), AcGeVector3d(0, k, 0), AcGeVector3d(0, 0, k),
                                  paperCentre, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
  return 1;
}
