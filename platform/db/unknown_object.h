#pragma once
#include <memory>
#include <string>
#include "platform/db/entity.h"
#include "platform/db/symbol_table.h"

// Kinds the platform does not model, as a drawing file had them: the file's name of the
// kind ("SPLINE", "SORTENTSTABLE", ...), its groups (unmodelledTags()) and, for kinds that
// the file declared in its CLASSES section, that declaration. They are written back as
// they were read, so a drawing is never made poorer by passing through.
struct AcDbFileClass {
  std::string dxfName;
  RawTags tags;   // the groups of the CLASS entry after "0 CLASS"
};

class AcDbUnknownObject : public AcDbObject {
  ACRX_DECLARE_MEMBERS(AcDbUnknownObject);

 public:
  AcDbUnknownObject() = default;
  explicit AcDbUnknownObject(const char* dxfName) : m_dxfName(dxfName) {}
  const std::string& dxfName() const { return m_dxfName; }
  void setDxfName(const std::string& name) { m_dxfName = name; }
  const std::shared_ptr<const AcDbFileClass>& fileClass() const { return m_class; }
  void setFileClass(std::shared_ptr<const AcDbFileClass> c) { m_class = std::move(c); }

  TZ_DEFINE_CLONE(AcDbUnknownObject)

 private:
  AcDbUnknownObject(const AcDbUnknownObject&) = default;
  std::string m_dxfName;
  std::shared_ptr<const AcDbFileClass> m_class;
};

class AcDbUnknownEntity : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbUnknownEntity);

 public:
  AcDbUnknownEntity() = default;
  explicit AcDbUnknownEntity(const char* dxfName) : m_dxfName(dxfName) {}
  const std::string& dxfName() const { return m_dxfName; }
  void setDxfName(const std::string& name) { m_dxfName = name; }
  const std::shared_ptr<const AcDbFileClass>& fileClass() const { return m_class; }
  void setFileClass(std::shared_ptr<const AcDbFileClass> c) { m_class = std::move(c); }

  TZ_DEFINE_CLONE(AcDbUnknownEntity)

 private:
  AcDbUnknownEntity(const AcDbUnknownEntity&) = default;
  std::string m_dxfName;
  std::shared_ptr<const AcDbFileClass> m_class;
};

// A record of a table the platform keeps only for files (VPORT, VIEW, UCS, APPID,
// DIMSTYLE): its name and flags, the rest as the file had it.
class AcDbUnknownTableRecord : public AcDbSymbolTableRecord {
  ACRX_DECLARE_MEMBERS(AcDbUnknownTableRecord);

 public:
  AcDbUnknownTableRecord() = default;
  explicit AcDbUnknownTableRecord(const char* dxfName) : m_dxfName(dxfName) {}
  const std::string& dxfName() const { return m_dxfName; }
  void setDxfName(const std::string& name) { m_dxfName = name; }

  TZ_DEFINE_CLONE(AcDbUnknownTableRecord)

 private:
  AcDbUnknownTableRecord(const AcDbUnknownTableRecord&) = default;
  std::string m_dxfName;
};
