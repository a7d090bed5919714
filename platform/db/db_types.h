#pragma once
#include "platform/ge/adesk.h"

namespace AcDb {
enum OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };
enum Visibility { kVisible = 0, kInvisible = 1 };
enum TextHorzMode { kTextLeft = 0, kTextCenter = 1, kTextRight = 2, kTextAlign = 3, kTextMid = 4, kTextFit = 5 };
enum TextVertMode { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };
enum LineWeight { kLnWtByLayer = -1, kLnWtByBlock = -2, kLnWtByLwDefault = -3, kLnWt000 = 0 };
// Drawing file versions known to the DXF reader and writer.
enum AcDbDwgVersion { kDHL_1012 = 12, kDHL_1014 = 14, kDHL_1015 = 15, kDHL_1018 = 18, kDHL_1021 = 21,
                      kDHL_1024 = 24, kDHL_1027 = 27, kDHL_1032 = 32 };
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
