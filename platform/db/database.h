#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/db/db_types.h"
#include "platform/db/error_status.h"
#include "platform/db/object_id.h"
#include "platform/db/raw_tags.h"
#include "platform/ge/ge_point3d.h"
#include "platform/mfc/cstring.h"

class AcDbObject;
class AcDbEntity;
class AcDbDictionary;
class AcDbSymbolTable;
class AcDbBlockTable;
class AcDbLayerTable;
class AcDbTextStyleTable;
class AcDbLinetypeTable;
class AcDbFaultPlan;
class AcCmColor;
class AcDbDatabaseReactor;

// A drawing: the owner of every object in it, the table of handles, the accounting of
// open objects and the fault plan tests arm.
//
// Built with a default drawing it holds "*Model_Space", "*Paper_Space" and one
// paper-space layout ("Layout1", whose block holds its overall viewport), layer "0",
// the linetypes ByBlock, ByLayer and Continuous, the text style Standard, and the
// named-object dictionary with "ACAD_LAYOUT" and "ACAD_GROUP". Without it the
// database is empty (a drawing file is read into such a one).
class AcDbDatabase {
 public:
  explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
  ~AcDbDatabase();
  AcDbDatabase(const AcDbDatabase&) = delete;
  AcDbDatabase& operator=(const AcDbDatabase&) = delete;

  // Symbol tables.
  Acad::ErrorStatus getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getLinetypeTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& t, AcDb::OpenMode m) { return getBlockTable(t, m); }
  Acad::ErrorStatus getSymbolTable(AcDbLayerTable*& t, AcDb::OpenMode m) { return getLayerTable(t, m); }
  Acad::ErrorStatus getSymbolTable(AcDbTextStyleTable*& t, AcDb::OpenMode m) { return getTextStyleTable(t, m); }
  Acad::ErrorStatus getSymbolTable(AcDbLinetypeTable*& t, AcDb::OpenMode m) { return getLinetypeTable(t, m); }
  AcDbObjectId blockTableId() const;
  AcDbObjectId layerTableId() const;
  AcDbObjectId textStyleTableId() const;
  AcDbObjectId linetypeTableId() const;
  // Tables the library does not model (VPORT, VIEW, UCS, APPID, DIMSTYLE), by their
  // drawing-file name; null when absent. The drawing-file reader sets them.
  AcDbObjectId otherTableId(const char* dxfName) const;
  void setOtherTableId(const char* dxfName, AcDbObjectId id);
  std::vector<std::string> otherTableNames() const;
  void setTableId(const char* dxfName, AcDbObjectId id);  // BLOCK_RECORD, LAYER, STYLE, LTYPE too

  AcDbObjectId modelSpaceId() const;
  AcDbObjectId paperSpaceId() const;  // the block "*Paper_Space"

  // Dictionaries.
  AcDbObjectId namedObjectsDictionaryId() const;
  Acad::ErrorStatus getNamedObjectsDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode);
  void setNamedObjectsDictionaryId(AcDbObjectId id);
  AcDbObjectId layoutDictionaryId() const;  // looked up in the named-object dictionary
  AcDbObjectId groupDictionaryId() const;
  Acad::ErrorStatus getLayoutDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode);
  Acad::ErrorStatus getGroupDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode);

  // Header variables.
  AcDbObjectId clayer() const;
  Acad::ErrorStatus setClayer(AcDbObjectId layerId);
  AcDbObjectId textstyle() const;
  Acad::ErrorStatus setTextstyle(AcDbObjectId styleId);
  AcDbObjectId celtype() const;
  Acad::ErrorStatus setCeltype(AcDbObjectId linetypeId);
  AcDbObjectId byLayerLinetype() const;
  AcDbObjectId byBlockLinetype() const;
  AcDbObjectId continuousLinetype() const;
  AcDbObjectId layerZero() const;
  bool tilemode() const;
  Acad::ErrorStatus setTilemode(bool modelSpaceIsCurrent);
  AcDbHandle handseed() const;                         // the next handle to be given
  Acad::ErrorStatus setHandseed(const AcDbHandle& h);  // never below a handle in use
  // Drawing extents of model space. They follow what model space holds: growing as
  // entities are added or changed, and computed again when an erased entity touched them.
  AcGePoint3d extmin() const;
  AcGePoint3d extmax() const;
  Acad::ErrorStatus setExtmin(const AcGePoint3d& p);
  Acad::ErrorStatus setExtmax(const AcGePoint3d& p);
  Acad::ErrorStatus updateExt(bool doBestFit = false);  // recompute from model space
  // Current space: model space or the layout whose id is given.
  AcDbObjectId currentLayoutId() const;
  Acad::ErrorStatus setCurrentLayoutId(AcDbObjectId layoutId);  // the model layout or a paper layout
  AcDbObjectId currentSpaceId() const;                          // block of the current space
  // Header variables the library does not model, kept for the drawing file
  // (each begins with its code 9 name tag).
  RawTags& unmodelledHeader();
  const RawTags& unmodelledHeader() const;
  AcDb::AcDbDwgVersion originalFileVersion() const;
  void setOriginalFileVersion(AcDb::AcDbDwgVersion v);

  // Objects.
  // Makes an object resident: it gets the next handle and is left open for write.
  Acad::ErrorStatus addAcDbObject(AcDbObjectId& id, AcDbObject* obj);
  // The same with a given handle (drawing-file reader); a handle in use gives eHandleInUse.
  Acad::ErrorStatus addAcDbObjectWithHandle(AcDbObjectId& id, AcDbObject* obj, const AcDbHandle& h);
  // The id of the object with that handle. Without createIfNotFound a handle that names
  // no object gives eUnknownHandle and leaves id as it was.
  Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& h,
                                    Adesk::UInt32 xRefId = 0);
  std::size_t slotCount() const;  // every slot, in order of creation
  AcDbObjectId slotAt(std::size_t i) const;

  // Drawing files (DXF).
  Acad::ErrorStatus readDwgFile(const char* fileName, int shmode = _SH_DENYWR, bool allowCPConversion = false,
                                const char* password = nullptr);
  Acad::ErrorStatus saveAs(const char* fileName);
  // What the last failed read or write said: "file:line: what was wrong".
  const std::string& lastFileError() const;
  void setLastFileError(const std::string& text);
  // Moves every object of `other` into this database, which must be empty of objects
  // (used by the reader: it loads into a side database and keeps this one as it was
  // when the load fails).
  Acad::ErrorStatus takeContentsFrom(AcDbDatabase& other);

  // Copies between databases.
  // Inserts the whole model space of `source` as a new block definition named blockName.
  Acad::ErrorStatus insert(AcDbObjectId& blockId, const char* blockName, AcDbDatabase* source,
                           bool preserveSourceDatabase = true);
  // A full copy of this database (same handles). The caller deletes it.
  Acad::ErrorStatus wblock(AcDbDatabase*& output);

  // Accounting.
  std::vector<AcDbObjectId> openObjects() const;
  const std::vector<std::string>& violations() const;
  void recordViolation(const std::string& what);
  void clearViolations();
  AcDbFaultPlan& faultPlan();

  // Reactors told of appended, modified and erased objects (see database_reactor.h).
  // Adding one twice adds it once; removing one not added does nothing.
  void addReactor(AcDbDatabaseReactor* reactor);
  void removeReactor(AcDbDatabaseReactor* reactor);

  // Internal, called by objects: a write open of a resident entity ended, or it was erased.
  void noteEntityClosed(AcDbEntity* ent);
  void noteEntityErased(AcDbEntity* ent);
  // Internal, called by objects: tells the reactors.
  void notifyModified(const AcDbObject* obj);
  void notifyErased(const AcDbObject* obj, bool erased);

  struct Impl;
  Impl& impl() { return *m; }

 private:
  std::unique_ptr<Impl> m;
};
