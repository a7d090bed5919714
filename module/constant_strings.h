#pragma once
#include "platform/mfc/cstring.h"

// The names the library writes into drawings and shows to people (records/system_names.h)
// as the module's strings, built once at load.
struct CTzConstStrings {
  // Layers of a composed sheet.
  CString m_backgroundViewportLayer;  // "背景视口"
  CString m_frontViewportLayer;       // "前端视口"
  CString m_positionViewportLayer;    // "位置视口"
  CString m_notPrintLayerFormat;      // "QN-NOTPRINT-%s": the buffer outline's layer
  CString m_printHatchLayerFormat;    // "Z-%s-QNPRINTHATCH": the position hatch's layer
  // Keys of the print configuration in the drawing.
  CString m_layoutRecordKey;       // "TZPrintConfig"
  CString m_borderRecordKey;       // "BorderXrecord"
  CString m_borderLayerLevel1Key;  // "区界图则"
  CString m_borderLayerLevel2Key;  // "图则区界编辑"
  CString m_borderLayerRecordKey;  // "边界层名"
  // What the library asks of the host.
  CString m_eraseTag;        // "QN_RLI_OBJ"
  CString m_wipeoutCommand;  // "_.wipeout"
  // Messages.
  CString m_fileNotFound;          // "找不到文件"
  CString m_chooseSummarySubject;  // "请您首先选择汇总专题类型!"

  bool m_built = false;
};

// The strings: built by the load, or at the first use before it. Unloading releases them
// (the reference stays valid; a later use builds them again).
const CTzConstStrings& tzConstStrings();
void tzBuildConstStrings();
void tzReleaseConstStrings();
