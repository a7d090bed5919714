#pragma once
#include "platform/db/error_status.h"
#include "platform/db/object_id.h"
#include "platform/ge/ge_point3d.h"
#include "platform/mfc/ac_array.h"
#include "platform/mfc/cstring.h"

class AcDbDatabase;
class AcDbEntity;

// The drawing helpers of the CAD utility library (one global instance). A database
// argument left null means the working database. Names of layers and blocks are compared
// ignoring case.
class CAcadFunManager {
 public:
  // Layers.
  // 1 and the id of the layer of that name (not erased); 0 and a null id otherwise.
  int FindLayerIdByName(const CString& name, AcDbObjectId& id, AcDbDatabase* db = nullptr);
  // Sets a layer's flags (frozen, on, locked: 0 no, 1 yes, a negative value keeps the
  // flag) and colour (1..255; -1 keeps it). 1 when done; 0 when the layer is missing, a
  // colour is out of range or the layer refuses a setting (the current layer cannot be
  // frozen): nothing is changed then.
  int modifyLayer(const CString& name, int frozen, int on, int locked, int colorIndex, AcDbDatabase* db = nullptr);

  // Adding entities.
  // Appends ent to the block: eOk and id set, the entity closed when closeFlag is 1, else
  // left open for write for the caller to close. On a failure the entity is not resident
  // and stays the caller's (to append elsewhere or delete).
  Acad::ErrorStatus appendToBlock(AcDbEntity* ent, AcDbObjectId& id, const AcDbObjectId& blockId,
                                  int closeFlag = 1);
  // The same into model space (space 0) or the block "*Paper_Space" (space 1) of db;
  // eNoDatabase when there is neither db nor a working database, eInvalidInput for
  // another space.
  Acad::ErrorStatus appendToPaperOrModelSpace(AcDbEntity* ent, int space, AcDbObjectId& id,
                                              AcDbDatabase* db = nullptr, int closeFlag = 1);
  // Erases (erase non-zero) or unerases (0) the object. The tag names the caller's purpose
  // and does not change what is done. Erasing an object already erased gives eWasErased.
  Acad::ErrorStatus EraseAcDbObject(const AcDbObjectId& id, int erase = 1, const CString& tag = "");

  // Finding entities. Both append to ids and return how many they appended.
  // The entities on that layer that are not erased: model space first, then the
  // paper-space layout blocks in block-table order, each in the order of its block.
  int GetAllIdArrOnCADLayer(const CString& layerName, AcDbObjectIdArray& ids, AcDbDatabase* db = nullptr);
  // The entities of the working database chosen by mode, on the layers of layerFilter and
  // of the kinds of typeFilter. Mode "_X" (or "X") is the whole model space; the polygon and
  // the flag are not used by it. No other mode is known (0, nothing appended). Both filters
  // are comma lists, "" or "*" meaning all; layer names may hold the wildcards '*' and '?';
  // kinds are drawing-file names (LWPOLYLINE, POLYLINE, CIRCLE, ELLIPSE, ARC, LINE, TEXT,
  // MTEXT, INSERT, HATCH, POINT, ...). Both compare ignoring case.
  int GetSelIdArayInLayersAndObjType(const CString& mode, const AcDbObjectId& polygonId,
                                     const CString& layerFilter, AcDbObjectIdArray& ids, const CString& typeFilter,
                                     int flag);

  // Layout helpers.
  // count corners of rows downwards from start, each height + gap below the one before
  // (replacing what pts held); returns count (0 for a count below 1 or values that are
  // not finite).
  int GetRowInsertPointsArray(const AcGePoint3d& start, int count, double height, double gap,
                              AcArray<AcGePoint3d>& pts);

  // Text styles: made when missing, updated when present; non-zero on success with the
  // style's id.
  // A TrueType style with that typeface (code page 936 character set, no big font).
  int SetTTFStyle(const CString& styleName, const CString& typeface, AcDbDatabase* db, AcDbObjectId& styleId);
  // A shape-font style with a big font and that width factor (> 0).
  int SetCStyle(const CString& styleName, const CString& shxFont, const CString& bigFont, AcDbDatabase* db,
                AcDbObjectId& styleId, double widthFactor = 0.7);
};

extern CAcadFunManager g_acadFunManager;
