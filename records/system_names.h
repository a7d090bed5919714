#pragma once
// The system's names: what it writes into drawings, asks of the host and shows to people.
// Those in drawings are part of the drawing's content (other programs read them), so they
// never change. Literals are code page 936 text, as the drawing holds them. Every other
// file takes a name from here; tests spell them out, so a change here shows.
#include "platform/mfc/cstring.h"

// ---- Keys of the print configuration in the drawing ----
// Extension dictionary of a layout object: the layout's print record.
inline constexpr const char kLayoutRecordKey[] = "TZPrintConfig";
// Named-object dictionary entry holding the layout objects.
inline constexpr const char kLayoutDictionaryKey[] = "ACAD_LAYOUT";
// Extension dictionary of a border entity: the border's configuration.
inline constexpr const char kBorderRecordKey[] = "BorderXrecord";
// Named-object dictionary → level 1 → level 2 → the Xrecord with the print-border layer.
inline constexpr const char kBorderLayerLevel1Key[] = "区界图则";
inline constexpr const char kBorderLayerLevel2Key[] = "图则区界编辑";
inline constexpr const char kBorderLayerRecordKey[] = "边界层名";

// ---- Layers of a composed sheet ----
inline constexpr const char kBackgroundViewportLayer[] = "背景视口";
inline constexpr const char kFrontViewportLayer[] = "前端视口";
inline constexpr const char kPositionViewportLayer[] = "位置视口";
// The layer of a sheet's legend when the layout's print record names none.
inline constexpr const char kDefaultLegendLayer[] = "图例";
// The buffer outline's layer, and the position hatch's, of the layout named by %s.
inline constexpr const char kNotPrintLayerFormat[] = "QN-NOTPRINT-%s";
inline constexpr const char kPrintHatchLayerFormat[] = "Z-%s-QNPRINTHATCH";
// What the name of every layout's position-hatch layer contains.
inline constexpr const char kPrintHatchLayerMark[] = "QNPRINTHATCH";

// Layers of a sheet's indicator tables and of its scale rulers.
inline constexpr const char kSheetTableLayer[] = "TZ-SHEET-TABLE";
inline constexpr const char kScaleRulerLayer[] = "TZ-SCALE-RULER";

// ---- What the library asks of the host ----
inline constexpr const char kEraseTag[] = "QN_RLI_OBJ";
inline constexpr const char kWipeoutCommand[] = "_.wipeout";

// ---- Messages ----
inline constexpr const char kFileNotFound[] = "找不到文件";
inline constexpr const char kChooseSummarySubject[] = "请您首先选择汇总专题类型!";

// The layer names of a layout's buffer outline and position hatch.
CString tzNotPrintLayerName(const CString& layoutName);
CString tzPrintHatchLayerName(const CString& layoutName);
