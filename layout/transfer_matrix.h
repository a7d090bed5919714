#pragma once
class AcGeMatrix3d;
class CViewportParam;

// The model-to-paper mapping of a viewport record: model point X goes to
// Q + (X - M) / k, with M and Q the centres of the model and paper windows and k the larger
// of the width and height ratios model / paper. 1 with the matrix set; 0 with it untouched
// when a window has no width or no height.
int GetTransferMatrix(const CViewportParam& param, AcGeMatrix3d& matrix);
