#pragma once
#include "platform/db/symbol_table.h"
#include "platform/ge/ge_point3d.h"

class AcDbEntity;
class AcDbBlockTableRecordIterator;

// A block definition: an ordered list of entities it owns. "*Model_Space" and the
// "*Paper_Space..." blocks of layouts are block records too.
class AcDbBlockTableRecord : public AcDbSymbolTableRecord {
  ACRX_DECLARE_MEMBERS(AcDbBlockTableRecord);

 public:
  AcDbBlockTableRecord();
  ~AcDbBlockTableRecord() override;

  // Appends an entity (made resident, owned by this block, left open for write;
  // the caller closes it). Needs the block open for write. An entity without a
  // layer takes the database's current layer, without a linetype ByLayer.
  Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& id, AcDbEntity* ent);
  Acad::ErrorStatus appendAcDbEntity(AcDbEntity* ent);
  // Iterates the entities in block order, skipping erased ones unless asked not to.
  Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& it, bool atBeginning = true,
                                bool skipDeleted = true) const;

  AcGePoint3d origin() const;
  Acad::ErrorStatus setOrigin(const AcGePoint3d& p);
  bool isLayout() const;  // a layout's block (model space included)
  AcDbObjectId getLayoutId() const;
  Acad::ErrorStatus setLayoutId(AcDbObjectId layoutId);
  bool isAnonymous() const;  // name begins with '*'
  bool hasAttributeDefinitions() const;
  const CString& comments() const;
  Acad::ErrorStatus setComments(const char* text);
  int blockFlags() const { return m_blockFlags; }  // group code 70 of the BLOCK entity
  void setBlockFlags(int f) { m_blockFlags = f; }

  const std::vector<AcDbObjectId>& entityIds() const;  // all, erased included
  // Adds an entity that is already resident (reader's link pass), setting its owner.
  Acad::ErrorStatus appendResident(AcDbObjectId id);
  // The drawing-file reader: the block's entities in file order, owners already set.
  void setEntityIdsFromFile(std::vector<AcDbObjectId> ids);
  // Raw tags of the BLOCK and ENDBLK entities of the file, kept for the writer.
  RawTags& blockBeginTags() { return m_beginTags; }
  RawTags& blockEndTags() { return m_endTags; }
  AcDbHandle blockBeginHandle() const { return m_beginHandle; }
  AcDbHandle blockEndHandle() const { return m_endHandle; }
  void setBlockBeginEndHandles(AcDbHandle b, AcDbHandle e) {
    m_beginHandle = b;
    m_endHandle = e;
  }

  AcDbObject* clone() const override;  // the definition's data without its entities
  void remapIds(const AcDbIdMapping& mapping) override;

 private:
  std::vector<AcDbObjectId> m_entities;
  AcGePoint3d m_origin;
  AcDbObjectId m_layoutId;
  CString m_comments;
  int m_blockFlags = 0;
  RawTags m_beginTags, m_endTags;
  AcDbHandle m_beginHandle, m_endHandle;
};

class AcDbBlockTableRecordIterator {
 public:
  AcDbBlockTableRecordIterator(std::vector<AcDbObjectId> ids, bool atBeginning, bool skipDeleted);
  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  Acad::ErrorStatus getEntityId(AcDbObjectId& id) const;
  Acad::ErrorStatus getEntity(AcDbEntity*& ent, AcDb::OpenMode mode, bool openErased = false) const;
  Acad::ErrorStatus seek(AcDbObjectId id);

 private:
  void skip(bool forward);
  std::vector<AcDbObjectId> m_ids;  // a snapshot: entities appended while iterating are not visited
  long m_pos = 0;
  bool m_skipDeleted = true;
};
