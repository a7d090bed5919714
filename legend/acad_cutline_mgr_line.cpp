#include "legend/acad_cutline_mgr.h"

#include <cmath>

#include "legend/cutline_block.h"
#include "platform/db/block_reference.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/group.h"
#include "platform/db/handle.h"
#include "platform/db/host_services.h"
#include "platform/db/polyline.h"
#include "platform/db/resbuf.h"
#include "platform/db/symbol_table.h"
#include "platform/db/wipeout.h"
#include "platform/ed/ads_name.h"
#include "platform/ed/ed_command.h"
#include "platform/ed/system_variables.h"
#include "platform/mfc/wait_cursor.h"
#include "records/system_names.h"
#include "services/acad_entity_mgr.h"
#include "services/acad_fun_manager.h"
#include "services/cad_layer_info.h"
#include "services/label_symbol_mgr.h"
#include "services/pipe_line_mgr.h"
#include "services/piping_params.h"
#include "template/key_text_value.h"

namespace {

// The cut-off of the label symbol's angle: this constant, not the full-precision pi.
const double kHalfTurn = 3.1415926;

// The linetype name and scale of a style text "name;scale": set when present and sound.
void applyLinetype(AcDbPolyline* pl, const CString& styleText) {
  const int semicolon = styleText.Find(';');
  if (semicolon < 1) return;  // no ";", or nothing before it
  CString name = styleText.Left(semicolon);
  CString scaleText = styleText.Mid(semicolon + 1);
  name.Trim();
  scaleText.Trim();
  if (!name.IsEmpty()) pl->setLinetype(name);
  if (!scaleText.IsEmpty()) {
    const double scale = tzkey::ReadDecimal(scaleText);
    if (scale > 0) pl->setLinetypeScale(scale);
  }
}

AcDbObjectId findBlock(const CString& name) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  return db == nullptr ? AcDbObjectId::kNull : AcDbSymbolTable::lookupRecord(db->blockTableId(), name);
}

// A reference to the label symbol at the box centre, at half the configured scales, on
// the legend's layer, appended to the target block. Its id, or null when the block does
// not open (blockOpened false then) or refuses it.
AcDbObjectId appendSymbol(const CString& blockName, AcDbObjectId symbolId, const AcGePoint3d& centre, double angle,
                          const _S_BlockCfg& cfg, const CString& layer, bool& blockOpened) {
  AcDbBlockTableRecordPointer block = tzOpenCutlineBlock(blockName);
  blockOpened = static_cast<bool>(block);
  if (!block) return AcDbObjectId::kNull;
  AcDbBlockReference* ref = new AcDbBlockReference(centre, symbolId);
  ref->setRotation(angle);
  if (ref->setScaleFactors(AcGeScale3d(cfg.m_scaleX / 2, cfg.m_scaleY / 2, cfg.m_scaleZ / 2)) != Acad::eOk)
    ref->setScaleFactors(AcGeScale3d(0.5, 0.5, 0.5));
  ref->setLayer(layer);
  return tzAppendToBlock(block.object(), ref);
}

// The box E around the measured symbol, turned by angle about the centre, as a closed
// polyline in the target block (on no layer of its own). Null id when the block does not
// open.
AcDbObjectId appendMaskOutline(const CString& blockName, const AcDbExtents& e, const AcGePoint3d& c,
                               double angle) {
  AcDbBlockTableRecordPointer block = tzOpenCutlineBlock(blockName);
  if (!block) return AcDbObjectId::kNull;
  const AcGePoint2d corners[4] = {{e.minPoint().x, e.minPoint().y},
                                  {e.minPoint().x, e.maxPoint().y},
                                  {e.maxPoint().x, e.maxPoint().y},
                                  {e.maxPoint().x, e.minPoint().y}};
  AcDbPolyline* pl = new AcDbPolyline;
  const double cs = std::cos(angle), sn = std::sin(angle);
  for (unsigned int i = 0; i < 4; ++i) {
    const double dx = corners[i].x - c.x, dy = corners[i].y - c.y;
    pl->addVertexAt(i, AcGePoint2d(c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs));
  }
  pl->setClosed(true);
  return tzAppendToBlock(block.object(), pl);
}

// The wipeout the command made lands in the current space; the legend is drawn with model
// space current, so it would mask the plan instead of the symbol. It is moved into the
// target block, onto the legend's layer (so the legend's erasing and scaling reach it),
// and its id there returned; null when that fails (the stray one is erased all the same).
AcDbObjectId moveIntoTarget(AcDbObjectId wipeoutId, const CString& blockName, const CString& layer) {
  AcDbObjectPointer<AcDbWipeout> made(wipeoutId, AcDb::kForWrite);
  if (!made) return AcDbObjectId::kNull;
  AcDbBlockTableRecordPointer block = tzOpenCutlineBlock(blockName);
  if (!block) {
    made->erase();
    return AcDbObjectId::kNull;
  }
  if (made->ownerId() == block->objectId()) {  // the target block was the current space
    made->setLayer(layer);
    return wipeoutId;
  }
  AcDbWipeout* copy = AcDbWipeout::cast(made->clone());
  made->erase();
  if (copy == nullptr) return AcDbObjectId::kNull;
  copy->setLayer(layer);
  return tzAppendToBlock(block.object(), copy);
}

void setEcho(short value) {
  resbuf rb;
  rb.restype = RTSHORT;
  rb.resval.rint = value;
  rb.rbnext = nullptr;
  acedSetVar("CMDECHO", &rb);
}

// Runs "_.wipeout" on the outline with command echo off; the wipeout made, or null.
AcDbObjectId runWipeout(AcDbObjectId outlineId) {
  AcDbObjectId wipeoutId;
  ads_name outline;
  // The outline is named by its id: the drawing's last entity need not be it when the
  // target block is no layout, and the command erases what it is given.
  if (acdbGetAdsName(outline, outlineId) != Acad::eOk) return wipeoutId;
  resbuf echo;
  const bool echoOff = acedGetVar("CMDECHO", &echo) == RTNORM && echo.restype == RTSHORT && echo.resval.rint == 1;
  if (echoOff) setEcho(0);
  if (acedCommand(RTSTR, kWipeoutCommand, RTSTR, "_p", RTENAME, outline, RTSTR, "_yes", RTNONE) == RTNORM) {
    ads_name last;
    if (acdbEntLast(last) == RTNORM) acdbGetObjectId(wipeoutId, last);
  }
  if (echoOff) setEcho(1);
  return wipeoutId;
}

// The group named by the symbol's handle: the wipeout, then the symbol. A group the
// dictionary refuses is deleted.
void addSymbolGroup(AcDbObjectId wipeoutId, AcDbObjectId symbolId) {
  AcDbDictionary* raw = nullptr;
  if (acdbHostApplicationServices()->workingDatabase()->getGroupDictionary(raw, AcDb::kForWrite) != Acad::eOk)
    return;
  AcDbObjectPointer<AcDbDictionary> groups;
  groups.acquire(raw);
  char name[32];
  symbolId.handle().getIntoAsciiBuffer(name, sizeof name);
  AcDbObjectPointer<AcDbGroup> group;
  group.create();
  AcDbObjectId groupId;
  if (groups->setAt(name, group.object(), groupId) != Acad::eOk) return;  // deleted unplaced
  group->append(wipeoutId);
  group->append(symbolId);
}

}  // namespace

int CAcadCutlineMgr::DrawLine(const CString& blockName, AcGePoint3d pt, CCADLayerInfo* layerInfo,
                              const CAcadCutlineParam& param) {
  if (layerInfo == nullptr || layerInfo->m_colorIndex < 0) return 0;
  const double y = pt.y - param.m_boxHeight / 2;
  AcDbPolyline* pl = new AcDbPolyline;
  pl->addVertexAt(0, AcGePoint2d(pt.x, y));
  pl->addVertexAt(1, AcGePoint2d(pt.x + param.m_boxWidth, y));
  // Left open: closed, the line would run back over itself and the way back would fill the
  // gaps of the way out, so no linetype would show.
  pl->setLayer(param.m_layerName);
  if (layerInfo->m_colorIndex <= 256) pl->setColorIndex(static_cast<Adesk::UInt16>(layerInfo->m_colorIndex));
  applyLinetype(pl, layerInfo->m_styleText);
  pl->setConstantWidth(layerInfo->m_lineWidth > 0 ? layerInfo->m_lineWidth : 0);
  AcDbBlockTableRecordPointer block = tzOpenCutlineBlock(blockName);
  return tzAppendToBlock(block.object(), pl).isNull() ? 0 : 1;
}

int CAcadCutlineMgr::DrawCutlineByTypeLine(const CString& blockName, const AcDbObjectId& entityId, AcGePoint3d pt,
                                           CCADLayerInfo* layerInfo, const CAcadCutlineParam& param) {
  DrawLine(blockName, pt, layerInfo, param);
  const double y = pt.y - param.m_boxHeight / 2;
  const AcGePoint3d a(pt.x, y, 0), b(pt.x + param.m_boxWidth, y, 0);
  const AcGePoint3d centre(pt.x + param.m_boxWidth / 2, y, 0);
  PipingParamsIsLoad();
  CArray<_S_BlockCfg, _S_BlockCfg&> configs;
  CLabelSymbolMgr().GetSymbolConfig(entityId, configs);
  double angle = CPipeLineMgr().GetAngle(a, b);
  if (angle >= kHalfTurn) angle -= kHalfTurn;
  CWaitCursor wait;
  if (configs.IsEmpty()) return 1;
  _S_BlockCfg cfg = configs[0];
  cfg.m_position = centre;
  const AcDbObjectId symbolId = findBlock(cfg.m_blockName);
  if (symbolId.isNull()) return 1;

  bool opened = false;
  const AcDbObjectId s1 = appendSymbol(blockName, symbolId, centre, angle, cfg, param.m_layerName, opened);
  if (!opened) return 0;
  if (s1.isNull()) return 1;
  InitWipeOut();
  AcDbExtents extents;
  const bool measured = CAcadAcDbEntityMgr().GetExtends(s1, extents) == Acad::eOk;
  g_acadFunManager.EraseAcDbObject(s1, 1, kEraseTag);  // it served only to measure the symbol
  if (!measured) return 1;
  const AcDbObjectId outlineId = appendMaskOutline(blockName, extents, centre, angle);
  if (outlineId.isNull()) return 0;
  AcDbObjectId wipeoutId = runWipeout(outlineId);
  AcDbObjectId s2;
  if (!wipeoutId.isNull()) {
    wipeoutId = moveIntoTarget(wipeoutId, blockName, param.m_layerName);
    // Above the wipeout: appended after it.
    if (!wipeoutId.isNull()) s2 = appendSymbol(blockName, symbolId, centre, angle, cfg, param.m_layerName, opened);
  }
  if (!wipeoutId.isNull() && !s2.isNull()) addSymbolGroup(wipeoutId, s2);
  g_acadFunManager.EraseAcDbObject(outlineId, 1, kEraseTag);
  return 1;
}
