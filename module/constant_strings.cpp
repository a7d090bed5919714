#include "module/constant_strings.h"

namespace {

CTzConstStrings& storage() {
  static CTzConstStrings strings;
  return strings;
}

}  // namespace

void tzBuildConstStrings() {
  CTzConstStrings& s = storage();
  if (s.m_built) return;
  s.m_backgroundViewportLayer = "背景视口";
  s.m_frontViewportLayer = "前端视口";
  s.m_positionViewportLayer = "位置视口";
  s.m_notPrintLayerFormat = "QN-NOTPRINT-%s";
  s.m_printHatchLayerFormat = "Z-%s-QNPRINTHATCH";
  s.m_layoutRecordKey = "TZPrintConfig";
  s.m_borderRecordKey = "BorderXrecord";
  s.m_borderLayerLevel1Key = "区界图则";
  s.m_borderLayerLevel2Key = "图则区界编辑";
  s.m_borderLayerRecordKey = "边界层名";
  s.m_eraseTag = "QN_RLI_OBJ";
  s.m_wipeoutCommand = "_.wipeout";
  s.m_fileNotFound = "找不到文件";
  s.m_chooseSummarySubject = "请您首先选择汇总专题类型!";
  s.m_built = true;
}

void tzReleaseConstStrings() {
  storage() = CTzConstStrings();
}

const CTzConstStrings& tzConstStrings() {
  tzBuildConstStrings();
  return storage();
}
