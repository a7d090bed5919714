#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>
#include "platform/db/database.h"
#include "platform/db/fault_plan.h"
#include "platform/db/handle_index.h"
#include "platform/db/stub.h"
#include "platform/ge/ge_point3d.h"

// The state of a database, visible to the platform's own sources (copying between
// databases, the drawing-file reader), never to the layers above.
struct AcDbDatabase::Impl {
  AcDbDatabase* self = nullptr;
  std::deque<AcDbStub> slots;  // a deque: slot addresses never move
  TzHandleIndex byHandle;
  std::uint64_t seed = 1;       // next handle to give
  std::uint64_t maxHandle = 0;  // largest handle in use
  // While a drawing file is read, parts without a handle of their own (a vertex, a SEQEND)
  // are not given one: a handle later in the file could be the same. The reader gives
  // them theirs once every handle of the file is known.
  bool deferPartHandles = false;

  AcDbObjectId blockTable, layerTable, styleTable, linetypeTable;
  std::vector<std::pair<std::string, AcDbObjectId>> otherTables;  // in the order set
  AcDbObjectId namedObjects;

  AcDbObjectId clayer, textstyle, celtype;
  bool tilemode = true;
  AcDbObjectId currentLayout;
  mutable AcDbObjectId modelSpace, paperSpace;  // looked up by name, then kept
  mutable AcDbObjectId layerZero, byLayer, byBlock, continuous, standardStyle;

  // Model-space extents; recomputed when dirty.
  mutable AcGePoint3d extMin{1e20, 1e20, 1e20};
  mutable AcGePoint3d extMax{-1e20, -1e20, -1e20};
  mutable bool extDirty = false;
  // The box as it was before the last entity that grew it, kept while nothing else reaches
  // beyond it: erasing that entity again (a temporary outline) puts the box back without a
  // walk over model space. Null when there is nothing to put back.
  mutable AcDbObjectId extGrower;
  mutable AcGePoint3d extBeforeMin, extBeforeMax;
  // Entities with a handle above this one have not been measured into the box yet: only
  // such a new entity can be taken out again by putting the earlier box back.
  mutable std::uint64_t extSeenHandle = 0;

  RawTags unmodelledHeader;
  AcDb::AcDbDwgVersion version = AcDb::kDHL_1018;

  std::vector<std::string> violations;
  AcDbFaultPlan faults;
  std::string lastFileError;
  std::vector<AcDbDatabaseReactor*> reactors;  // stay with the database, never swapped
  void notifyAppended(const AcDbObject* obj);

  AcDbStub* newSlot(std::uint64_t handle);
  void recomputeExtents() const;
  // A standard record, looked up by name once and kept while it lives.
  AcDbObjectId standardRecord(AcDbObjectId& cache, AcDbObjectId table, const char* name) const;
  // Everything that moves with the objects when one database takes another's contents.
  void swapContents(Impl& other);
};

// "handle 1F (AcDbLine)": how violations name an object.
std::string tzDescribeSlot(const AcDbStub* stub);
// Records a violation on the object's database, or on the working database for an
// object that is not resident.
void tzRecordViolation(const AcDbStub* stub, const std::string& what);
