#pragma once
#include "platform/ge/adesk.h"

namespace AcDb {
enum OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };
enum Visibility { kVisible = 0, kInvisible = 1 };
enum TextHorzMode { kTextLeft = 0, kTextCenter = 1, kTextRight = 2, kTextAlign = 3, kTextMid = 4, kTextFit = 5 };
enum TextVertMode { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };
// The standard weights in hundredths of a millimetre. Every one is an enumerator, so each
// is a valid value of the type (a weight outside the enumerators' range would be undefined).
enum LineWeight {
  kLnWtByLayer = -1,
  kLnWtByBlock = -2,
  kLnWtByLwDefault = -3,
  kLnWt000 = 0,
  kLnWt005 = 5,
  kLnWt009 = 9,
  kLnWt013 = 13,
  kLnWt015 = 15,
  kLnWt018 = 18,
  kLnWt020 = 20,
  kLnWt025 = 25,
  kLnWt030 = 30,
  kLnWt035 = 35,
  kLnWt040 = 40,
  kLnWt050 = 50,
  kLnWt053 = 53,
  kLnWt060 = 60,
  kLnWt070 = 70,
  kLnWt080 = 80,
  kLnWt090 = 90,
  kLnWt100 = 100,
  kLnWt106 = 106,
  kLnWt120 = 120,
  kLnWt140 = 140,
  kLnWt158 = 158,
  kLnWt200 = 200,
  kLnWt211 = 211
};
// Drawing file versions known to the DXF reader and writer.
enum AcDbDwgVersion {
  kDHL_1012 = 12,
  kDHL_1014 = 14,
  kDHL_1015 = 15,
  kDHL_1018 = 18,
  kDHL_1021 = 21,
  kDHL_1024 = 24,
  kDHL_1027 = 27,
  kDHL_1032 = 32
};
}  // namespace AcDb

namespace AcRx {
enum DictIterType { kDictCollated = 0, kDictSorted = 1 };
}

// File sharing modes of readDwgFile (values as the Windows runtime has them).
#ifndef _SH_DENYRW
#define _SH_DENYRW 0x10
#define _SH_DENYWR 0x20
#define _SH_DENYRD 0x30
#define _SH_DENYNO 0x40
#endif
