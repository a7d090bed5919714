#pragma once
#include <vector>
#include "platform/db/object.h"
#include "platform/mfc/cstring.h"

// A named set of entities, kept in the "ACAD_GROUP" dictionary. The group refers to its
// entities; it does not own them.
class AcDbGroup : public AcDbObject {
  ACRX_DECLARE_MEMBERS(AcDbGroup);

 public:
  AcDbGroup();
  explicit AcDbGroup(const char* description, bool selectable = true);
  ~AcDbGroup() override;

  // The name is the group's key in the group dictionary.
  const CString& name() const;
  Acad::ErrorStatus setName(const char* name);
  const CString& description() const;
  Acad::ErrorStatus setDescription(const char* text);
  bool isSelectable() const;
  Acad::ErrorStatus setSelectable(bool selectable);
  bool isAnonymous() const;  // an unnamed group ("*A..."), flag 70 of the file
  void setAnonymous(bool anonymous);

  // An entity in the group already gives eDuplicateKey, a null id eNullObjectId.
  Acad::ErrorStatus append(AcDbObjectId id);
  Acad::ErrorStatus remove(AcDbObjectId id);  // eKeyNotFound when not in the group
  Acad::ErrorStatus clear();
  // The entities that are not erased, in group order.
  Adesk::UInt32 allEntityIds(AcDbObjectIdArray& ids) const;
  Adesk::UInt32 numEntities() const;
  bool has(AcDbObjectId id) const;
  const std::vector<AcDbObjectId>& entityIds() const;  // all, erased included (file writer)

  TZ_DEFINE_CLONE(AcDbGroup)
  void remapIds(const AcDbIdMapping& mapping) override;

 private:
  AcDbGroup(const AcDbGroup&) = default;

  CString m_name, m_description;
  bool m_selectable = true;
  bool m_anonymous = false;
  std::vector<AcDbObjectId> m_entities;
};
