#pragma once
// Keys under which the print configuration lives in the drawing. They are part of the
// drawing's content: other programs read them, so they never change.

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
