#pragma once
// The sheet legend: one entry (a sample of the layer's look and its caption) per CAD
// layer of the selected GIS layers that has features inside or across a boundary, laid
// out in columns. The manager keeps only the label font; every call opens what it needs
// and closes it before it returns.
#include "legend/acad_cutline_param.h"
#include "legend/cutline_entitys.h"
#include "legend/cutline_style.h"
#include "legend/font_config.h"
#include "platform/db/object_id.h"
#include "platform/ge/ge_point2d.h"
#include "platform/mfc/carray.h"

class CCADLayerInfo;

using CCutlineStyleArray = CArray<CCutlineStyle, CCutlineStyle&>;
using CCutlineEntitysArray = CArray<CCutlineEntitys, CCutlineEntitys&>;

class CAcadCutlineMgr {
 public:
  CAcadCutlineMgr();
  CAcadCutlineMgr(const CAcadCutlineMgr& other);
  CAcadCutlineMgr& operator=(const CAcadCutlineMgr& other);
  ~CAcadCutlineMgr();

  // ---- One entry ----

  // The kind of the feature's GIS layer. 0 (kind untouched) when the entity does not
  // open, carries no attributes, names a negative or unknown layer id; a layer of
  // another geometry kind gives 1 and leaves the kind as it was.
  int GetCutlineType(const AcDbObjectId& entityId, _enumEntityType& kind);
  // Draws the feature's entry with its top-left corner at pt into the named block, on
  // param.m_layerName: for line layers the sample line and label symbol, then the fill
  // outline and hatch, the label, the symbol block and the frame, as the style asks.
  // 1 drawn; 0 when the feature is not one or the block is not found.
  int DrawCutlineByType(const CString& blockName, const AcDbObjectId& entityId, AcGePoint3d pt,
                        const CAcadCutlineParam& param, const CCutlineStyle& style);
  // A line layer's extras: the sample line, then the feature's label symbol across the
  // box centre on a wipeout, both grouped under the symbol's handle. 0 only when the
  // block cannot be opened for a symbol to place.
  int DrawCutlineByTypeLine(const CString& blockName, const AcDbObjectId& entityId, AcGePoint3d pt,
                            CCADLayerInfo* layerInfo, const CAcadCutlineParam& param);
  // The sample line across the middle of the box in the layer's colour, linetype and
  // scale (from the style text "name;scale") and width. 0 for a negative colour index or
  // a block that cannot be opened.
  int DrawLine(const CString& blockName, AcGePoint3d pt, CCADLayerInfo* layerInfo, const CAcadCutlineParam& param);

  // ---- The legend of a boundary ----

  // Collects the features of the selected layers inside or across the boundary (model
  // space made current) and lays them out. 0 when the block name or the styles are
  // empty, else 1.
  int DrawGeometryCutline(const CString& blockName, const CCutlineStyleArray& styles,
                          AcArray<AcGePoint2d>& boundary, const CAcadCutlineParam& param);
  // Lays out features given by kind: area entries, then line, then point, one per CAD
  // layer. Always 1.
  int DrawGeometryCutline(const CString& blockName, const CCutlineStyleArray& styles,
                          const CCutlineEntitysArray& entities, const CAcadCutlineParam& param);
  // The features of that kind on the standard CAD layers of the selected styles' GIS
  // layers of that kind, inside or across the boundary. 1 when there is at least one.
  int GetGeometryCutlineIdArr(const CCutlineStyleArray& styles, const _enumEntityType& kind,
                              AcArray<AcGePoint2d>& boundary, AcArray<AcDbObjectId>& ids);
  // Keeps the first feature of each CAD layer (name trimmed; entities without attributes
  // or a layer dropped), ordered by layer name in code-page byte order. Always 1.
  int RemoveSameCutlineIdArr(AcArray<AcDbObjectId>& ids);
  // Draws the entries column by column from param's insertion point. 0 when the template
  // has neither legend keyword, there is nothing to draw, or a label of a multi-column
  // legend cannot be read.
  int DrawCutlineIdArr(const CString& blockName, AcArray<AcDbObjectId>& ids, const CCutlineStyleArray& styles,
                       const CAcadCutlineParam& param);
  // The first style for the feature's GIS layer id (whether selected or not). 0 when the
  // feature has no attributes or no style matches.
  int GetDrawCutlineConfig(const AcDbObjectId& entityId, const CCutlineStyleArray& styles, CCutlineStyle& style);

  // The label text style chosen by m_fontConfig (null when there is none). Always 1.
  int SetFont(AcDbObjectId& styleId);

  CFontConfig m_fontConfig;
};
