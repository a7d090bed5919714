#pragma once
class AcDbDatabase;
class AcDbLayoutManager;

// The host's application services: which database is the working one.
class AcDbHostApplicationServices {
 public:
  AcDbDatabase* workingDatabase() const { return m_working; }
  void setWorkingDatabase(AcDbDatabase* db) { m_working = db; }
  // The process-wide layout manager (it acts on the working database unless given one).
  AcDbLayoutManager* layoutManager() const;

 private:
  AcDbDatabase* m_working = nullptr;
};

AcDbHostApplicationServices* acdbHostApplicationServices();
