#pragma once
// The page setup of a composed sheet: the paper of the plot-device catalogue nearest to
// the template's frame, standing as the frame stands, the layout plotted at 1:1.
#include "platform/mfc/cstring.h"

struct SheetWork;
class CPaperConfig;

// The catalogue paper nearest to a frame of width x height (millimetres, either way up):
// its names, its size as its normal name gives it ("ISO_A3_(420.00_x_297.00_MM)": 420 x
// 297) and whether the frame stands the other way on it. False when the device lists no
// paper whose normal name gives a size.
struct SheetPaper {
  CString normalName, localName;
  double width = 0, height = 0;
  bool quarterTurn = false;
};
bool tzNearestPaper(const CString& device, double width, double height, SheetPaper& paper);

// The step: after the template is on the paper.
enum class SheetError;
SheetError tzSetSheetPageSetup(SheetWork& work);
