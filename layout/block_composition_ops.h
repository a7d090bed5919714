#pragma once
// Block utilities and the viewport operations of a composed sheet, one family of the
// block table manager's operations (layout/acad_block_table_mgr.h). The class has no data;
// every call opens the objects it needs by id and closes each before it returns.
#include "platform/db/object_id.h"
#include "platform/ge/ge_point3d.h"
#include "platform/mfc/cstring_array.h"

class AcDbDatabase;

class CBlockCompositionOps {
 public:
  // Viewports of a composed sheet, named by the layout's block and the viewport's layer
  // (compared ignoring case). A candidate is a viewport entity of the block on that layer,
  // visited in block order; erased entities are skipped. 0 when the block does not open.
  // Freeze / thaw those layers in the first candidate: 1 when there was one, whatever the
  // platform answered.
  int FreezeLayersInViewport(const AcDbObjectId& blockId, const CString& layerName,
                             const AcDbObjectIdArray& layerIds);
  int ThawViewportLayers(const AcDbObjectId& blockId, const CString& layerName, const AcDbObjectIdArray& layerIds);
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
  // Every candidate gets the twist angle (radians, any finite value: 0 takes a twist away)
  // and keeps showing the same model point at its centre (the view centre is kept in the
  // view's own turned coordinates, so it turns with the twist). A clipped viewport is
  // twisted too, its clip outline turned with the view about the viewport's centre, so a
  // clipped viewport and an unclipped one showing the same map stay aligned. 1 when some
  // candidate took the twist; 0 for an angle that is not finite or no candidate.
  int TwistViewports(const AcDbObjectId& blockId, const CString& layerName, double angle);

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
