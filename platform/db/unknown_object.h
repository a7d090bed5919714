#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "platform/db/entity.h"
#include "platform/db/symbol_table.h"

// Kinds the platform does not model, as a drawing file had them: the file's name of the
// kind ("SPLINE", "SORTENTSTABLE", ...), its groups (unmodelledTags()) and, for kinds that
// the file declared in its CLASSES section, that declaration. They are written back as
// they were read, so a drawing is never made poorer by passing through.
struct AcDbFileClass {
  std::string dxfName;
  RawTags tags;  // the groups of the CLASS entry after "0 CLASS"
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

  // The sub-entities that followed it in the file (the VERTEX entities of a 3D polyline
  // or a mesh), each with its own groups, and the handle of the SEQEND that closed them.
  std::vector<RawTags>& runForWrite() { return m_run; }
  const std::vector<RawTags>& run() const { return m_run; }
  std::uint64_t seqendHandle() const { return m_seqend; }
  void setSeqendHandle(std::uint64_t h) { m_seqend = h; }

  TZ_DEFINE_CLONE(AcDbUnknownEntity)

 private:
  AcDbUnknownEntity(const AcDbUnknownEntity&) = default;
  std::string m_dxfName;
  std::shared_ptr<const AcDbFileClass> m_class;
  std::vector<RawTags> m_run;
  std::uint64_t m_seqend = 0;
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
