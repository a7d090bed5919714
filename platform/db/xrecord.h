#pragma once
#include "platform/db/object.h"
#include "platform/db/resbuf.h"

// An object holding a chain of typed values under group codes.
class AcDbXrecord : public AcDbObject {
  ACRX_DECLARE_MEMBERS(AcDbXrecord);

 public:
  AcDbXrecord();
  ~AcDbXrecord() override;
  // A new copy of the chain (caller frees it with acutRelRb); an empty record gives null.
  Acad::ErrorStatus rbChain(resbuf** chain, AcDbDatabase* auxDb = nullptr) const;
  // Replaces the data with a copy of the chain; a type code that no group code allows
  // (RTNONE, RTLB, ...) gives eInvalidDxfCode and leaves the data as it was.
  Acad::ErrorStatus setFromRbChain(const resbuf& chain, AcDbDatabase* auxDb = nullptr);
  Acad::ErrorStatus clearData();  // an empty record
  int itemCount() const;
  int mergeStyle() const;
  void setMergeStyle(int style);

  TZ_DEFINE_CLONE(AcDbXrecord)
  void remapIds(const AcDbIdMapping& mapping) override;

  // The items as the record holds them (drawing files read and write these).
  struct Item {
    int code;
    RbValueKind kind;
    std::string text;             // strings, handles (hex) and binary chunks (raw bytes)
    double point[3] = {0, 0, 0};  // reals use point[0]
    Adesk::Int64 integer = 0;     // shorts, 32- and 64-bit integers
    AcDbObjectId id;              // object ids
  };
  const std::vector<Item>& items() const;
  Acad::ErrorStatus setItems(std::vector<Item> items);

 private:
  std::vector<Item> m_items;
  int m_mergeStyle = 1;
};
