#pragma once
// Operations on block definitions: the readers of a template block's keyword texts and
// the title-block keyword operations. The class has no data; a default-constructed
// instance serves for every call. Every call opens the objects it needs by id and closes
// each before it returns.
//
// The families live in their own sources: template readers in template/, keyword
// operations in keywords/ (link tz_keywords for them).
#include "platform/db/object_id.h"
#include "platform/ge/ge_point3d.h"
#include "platform/ge/ge_vector3d.h"
#include "platform/mfc/carray.h"
#include "platform/mfc/cstring_array.h"

class CTemplateParam;
class CTemplateTable;
class CRemark;
class CScaleRuler;
class CErrInfo;
class CReplaceKeyWordCfg;

class CAcadBlockTableMgr {
 public:
  // ---- Template readers (template/) ----

  // Reads the key texts, in list order, into param; the block id serves only to find
  // where a keyword text stands. The record is not reset. Always 1.
  int ReadTemplateParams(const AcDbObjectId& templateBlockId, const CStringArray& keyTexts, CTemplateParam& param);
  // Cuts text at sep: every piece but the last trimmed, empty pieces kept, a trail byte
  // never a separator. 0 (no pieces) when the text is blank, else 1.
  int SplitString(CString text, char sep, CStringArray& pieces);
  // The position of the first single-line text of the block (attribute definitions
  // count, multi-line texts do not) whose string equals keyText byte for byte. Always 1;
  // pt is left as it was when there is none or the block does not open.
  int GetKeyTextPosition(const AcDbObjectId& blockId, CString keyText, AcGePoint3d& pt);
  // One record per "[TABLE=" text, in list order; those texts are taken out of keyTexts.
  // Always 1; err is only cleared.
  int GetTemplateTables(const AcDbObjectId& templateBlockId, CStringArray& keyTexts,
                        CArray<CTemplateTable, CTemplateTable&>& tables, CErrInfo& err);
  // The "[RM=" and "[ORM=" remarks in list order. 0 at the first remark text with the
  // wrong number of items (remarks read before it stay); err is only cleared.
  int GetRemarks(const AcDbObjectId& templateBlockId, CStringArray& keyTexts, CArray<CRemark, CRemark&>& remarks,
                 CErrInfo& err);
  // The "[SR=" rulers in list order. 0 at the first ruler text with fewer than 4 items
  // (rulers read before it stay); err is only cleared.
  int GetScaleRuler(const AcDbObjectId& templateBlockId, CStringArray& keyTexts,
                    CArray<CScaleRuler, CScaleRuler&>& rulers, CErrInfo& err);

  // ---- Title-block keywords (keywords/) ----
  // A keyword text is a single-line text (or derived) whose string begins with "[";
  // it matches a configured keyword when the whole strings are equal ignoring case.

  // Every matching keyword text takes the row's value and is made visible (the last
  // matching row wins). 0 when the block or its iterator cannot be had.
  int ReplaceKeyWord(const AcDbObjectId& blockId, const CArray<CReplaceKeyWordCfg, CReplaceKeyWordCfg&>& cfgs);
  // For each matching row, a copy of the keyword text carrying the value, moved by
  // offset, is added to the target block; the keyword text is then emptied and hidden.
  int GenerateKeyWord(const AcGeVector3d& offset, const AcDbObjectId& templateBlockId,
                      const CArray<CReplaceKeyWordCfg, CReplaceKeyWordCfg&>& cfgs,
                      const AcDbObjectId& targetBlockId);
  // Appends the id of each matching keyword text, once per matching row.
  int GetIdFromText(const AcDbObjectId& blockId, const CArray<CReplaceKeyWordCfg, CReplaceKeyWordCfg&>& cfgs,
                    AcDbObjectIdArray& ids);
  // Erases the first keyword text equal to keyWord (ignoring case); 1 when one was erased.
  int DeleteKeyTextInBlock(const AcDbObjectId& blockId, CString keyWord);
  // The strings of the texts that begin with "[" and end with "]", in block order;
  // 1 when there is at least one.
  int GetAllKeyTextInBlock(const AcDbObjectId& blockId, CStringArray& keyTexts);
  // Hides every keyword text of the block; the layer name takes no part.
  void ResetKeyWordsLayer(const AcDbObjectId& blockId, const CString& layerName);

  // ---- Block utilities and viewport operations (composition) ----
  // Implemented in layout/ (link tz_layout for them).

  // Viewports of a composed sheet, named by the layout's block and the viewport's layer
  // (compared ignoring case). A candidate is a viewport entity of the block on that layer,
  // visited in block order; erased entities are skipped. 0 when the block does not open.
  // Freeze / thaw those layers in the first candidate: 1 when there was one, whatever the
  // platform answered.
  int FreezeLayersInViewport(const AcDbObjectId& blockId, const CString& layerName,
                             const AcDbObjectIdArray& layerIds);
  int ThawViewportLayers(const AcDbObjectId& blockId, const CString& layerName,
                         const AcDbObjectIdArray& layerIds);
  // As FreezeLayersInViewport; with alsoHatchLayers 1, every layer of the working database
  // whose name contains "QNPRINTHATCH" is frozen there too (0 when the layer table cannot
  // be read).
  int freezeLayersInViewport(const AcDbObjectId& blockId, const CString& layerName,
                             const AcDbObjectIdArray& layerIds, int alsoHatchLayers);
  // The layers frozen in the first candidate whose list can be read (replacing what ids
  // held); 1 when a list was read.
  int getFrozenLayerList(const AcDbObjectId& blockId, const CString& layerName, AcDbObjectIdArray& ids) const;
  // Thaws every layer in the first candidate that accepts it; 1 when one did.
  int ThawViewportAllLayers(const AcDbObjectId& blockId, const CString& layerName);
  // Every candidate gets the custom scale 1000 / newScale (nothing happens unless
  // newScale > 0). A clipped viewport's clip outline and frame follow the new scale:
  // both are scaled by oldScale / newScale about its centre when oldScale > 0. 1 when
  // some custom scale was accepted.
  int RefreshViewportScale(const AcDbObjectId& blockId, const CString& layerName, const double& oldScale,
                           const double& newScale);
  // Every unclipped candidate gets the twist angle (radians) when it is > 0. Always 0.
  int RefreshViewportAngle(const AcDbObjectId& blockId, const CString& layerName, double& angle);

  // Blocks of the working database.
  // 1 and the id of the (not erased) block definition of that name; 0 otherwise.
  int GetBlockId(const CString& blockName, AcDbObjectId& blockId);
  // 1 and the name of the block table record with that id; 0 otherwise (name untouched).
  int GetBlockName(const AcDbObjectId& blockId, CString& blockName);
  // Loads the drawing file, found on the search path, into db (the working database when
  // null) as the block definition blockName. A file not found shows "找不到文件" and its
  // name in a message box. 1 when the block exists afterwards.
  int CreateBlock(CString fileName, CString blockName, AcDbDatabase* db, AcDbObjectId& blockId);
  // A reference to the block definition at the position, rotation (radians) and scales
  // (x, y, 1), on the layer when one is named, appended to the owner block. Always 1;
  // when it cannot be appended, newId is null. The database pointer is not used.
  int InsertBlock(AcGePoint3d position, double rotation, double xScale, double yScale, AcDbDatabase* db,
                  AcDbObjectId ownerBlockId, AcDbObjectId blockDefinitionId, CString layerName,
                  AcDbObjectId& newId);
  // Appends to the target block a copy of every entity of the source block on one of the
  // layers (ignoring case). 1 when both blocks opened.
  int CloneEntofLayers(const AcDbObjectId& targetBlockId, const AcDbObjectId& sourceBlockId,
                       const CStringArray& layerNames);
  // Erases every entity of the block on that layer (ignoring case).
  void DeleteAcDbEntity(const AcDbObjectId& blockId, const CString& layerName);
};
