#pragma once

class AcDbDatabase;
class AcDbObject;

// Told what happens to the objects of a database it was added to (addReactor), so a
// layer above can keep what it derives from the drawing current without walking it
// again. Each call comes while the object is still open (for write, or, for an erase,
// as the eraser has it), so the reactor may read it but must not open, close or change
// it. A reactor lives until it is removed or told goodbye; the database never deletes it.
class AcDbDatabaseReactor {
 public:
  virtual ~AcDbDatabaseReactor() = default;
  // The object became resident (appended to a block, set into a dictionary or table, or
  // moved in whole when a drawing file was read into the database).
  virtual void objectAppended(const AcDbDatabase* db, const AcDbObject* obj) {}
  // A write open of the object ended (it may have changed).
  virtual void objectModified(const AcDbDatabase* db, const AcDbObject* obj) {}
  // The object was erased (erased true) or unerased.
  virtual void objectErased(const AcDbDatabase* db, const AcDbObject* obj, bool erased) {}
  // The database is being destroyed; nothing is told after this.
  virtual void goodbye(const AcDbDatabase* db) {}
};
