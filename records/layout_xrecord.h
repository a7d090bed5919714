#pragma once
// The print record of one paper-space layout: which border it prints, at which scale,
// on which layers its viewports lie and which layers each viewport freezes, plus values
// the calling print module keeps with the layout.
//
// Object ids are never stored in the drawing; each stored handle (low word, high word)
// mirrors the id beside it. SetHandleFromObjectID copies ids to handles before a write,
// GetObjectIds copies handles back to ids after a read. -1, -1 marks a handle never set.
#include "platform/db/object_id.h"
#include "platform/ge/adesk.h"
#include "platform/ge/ge_point3d.h"
#include "platform/mfc/cstring.h"

class CLayoutXrecord {
 public:
  CLayoutXrecord();
  CLayoutXrecord(const CLayoutXrecord& other) = default;
  CLayoutXrecord& operator=(const CLayoutXrecord& other) = default;
  ~CLayoutXrecord() = default;

  // The id of the object whose handle is (low, high) in the working database; no object
  // is created for a handle that names none. 1 found, 0 otherwise (id then unchanged).
  int GetObjectId(long low, long high, AcDbObjectId& id) const;
  // Resolves the six stored handles into their ids; a handle naming nothing leaves its id.
  void GetObjectIds();
  // Sets the six stored handles from their ids.
  void SetHandleFromObjectID();

  // 1 when the layer of that name exists in the working database and its id is in the
  // front / background / position viewport's frozen list.
  int FindFrozenFrontLayer(const CString& layerName) const;
  int FindFrozenBackLayer(const CString& layerName) const;
  int FindPositionLayer(const CString& layerName) const;
  // The id of the layer of that name (null when there is none); 1 found.
  int FindLayerId(const CString& layerName, AcDbObjectId& id) const;

  CString m_layoutName;
  CString m_callerText1;
  CString m_callerText2;
  Adesk::Int32 m_callerCode;
  double m_callerValue1;
  double m_callerValue2;
  double m_callerValue3;
  double m_callerValue4;
  Adesk::Int32 m_borderHandle[2];  // low word, high word
  Adesk::Int32 m_callerHandle1[2];
  Adesk::Int32 m_layoutHandle[2];
  Adesk::Int32 m_callerHandle2[2];
  Adesk::Int32 m_layoutBlockHandle[2];
  CString m_frontViewportLayer;
  CString m_backViewportLayer;
  CString m_positionViewportLayer;
  CString m_scaleDenominator;  // "500" for 1:500
  CString m_callerText3;
  CString m_cutlineLayer;
  CString m_callerText4;
  CString m_callerText5;
  AcDbObjectIdArray m_frozenFrontLayerIds;
  AcDbObjectIdArray m_frozenBackLayerIds;
  AcDbObjectIdArray m_positionLayerIds;
  Adesk::Int32 m_positionRangeHandle[2];
  // How the position window is chosen when m_positionRangeId is null: 0 or 2 the stored
  // corners (each clamped to the drawing extents), anything else the drawing extents.
  Adesk::Int32 m_positionWindowMode;
  AcGePoint3d m_positionWindowMin;
  AcGePoint3d m_positionWindowMax;
  AcDbObjectId m_callerId1;
  AcDbObjectId m_callerId2;
  AcDbObjectId m_layoutId;
  AcDbObjectId m_layoutBlockId;
  AcDbObjectId m_positionRangeId;
  AcDbObjectId m_borderId;
  AcDbObjectIdArray m_callerIds1;
  AcDbObjectIdArray m_callerIds2;
};
