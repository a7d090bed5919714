/*
 * Keeps a group's name, description, flags and ordered list of entity ids. Setters first ask
 * writeAllowed() and leave the group as it was when refused, while queries assert read access.
 * Erasing an entity does not take its id out of m_entities, so the counting and listing queries
 * filter erased ids on each call, and entityIds() shows the raw list.
 */
#include "platform/db/group.h"
#include <algorithm>
#include "platform/db/entity.h"
#include "platform/db/id_argument.h"

ACRX_DEFINE_MEMBERS(AcDbGroup, AcDbObject, "GROUP")

AcDbGroup::AcDbGroup() = default;
AcDbGroup::AcDbGroup(const char* description, bool selectable)
    : m_description(description), m_selectable(selectable) {}
AcDbGroup::~AcDbGroup() = default;

const CString& AcDbGroup::name() const {
  assertReadEnabled();
  return m_name;
}

Acad::ErrorStatus AcDbGroup::setName(const char* name) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // The write check comes first, so a group not open for write answers eNotOpenForWrite even when
  // the name is also bad.
  if (name == nullptr || name[0] == '\0') return Acad::eInvalidInput;
  m_name = name;
  return Acad::eOk;
}

const CString& AcDbGroup::description() const {
  assertReadEnabled();
  return m_description;
}

Acad::ErrorStatus AcDbGroup::setDescription(const char* text) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_description = text;
  return Acad::eOk;
}

bool AcDbGroup::isSelectable() const {
  assertReadEnabled();
  return m_selectable;
}

Acad::ErrorStatus AcDbGroup::setSelectable(bool selectable) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_selectable = selectable;
  return Acad::eOk;
}

bool AcDbGroup::isAnonymous() const {
  assertReadEnabled();
  return m_anonymous;
}

void AcDbGroup::setAnonymous(bool anonymous) {
  // With no status to return, a refused call leaves the flag unchanged silently.
  if (!writeAllowed()) return;
  m_anonymous = anonymous;
}

Acad::ErrorStatus AcDbGroup::append(AcDbObjectId id) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // A group gathers live entities of its own drawing.
  const Acad::ErrorStatus es = tzCheckIdArgument(id, AcDbEntity::desc(), database());
  if (es != Acad::eOk) return es;
  // Refusing an id already listed keeps ids unique here, which lets remove() stop at the first
  // match.
  if (std::find(m_entities.begin(), m_entities.end(), id) != m_entities.end()) return Acad::eDuplicateKey;
  m_entities.push_back(id);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbGroup::remove(AcDbObjectId id) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // The search covers the raw list, so the id of an erased entity can still be removed.
  auto it = std::find(m_entities.begin(), m_entities.end(), id);
  if (it == m_entities.end()) return Acad::eKeyNotFound;
  m_entities.erase(it);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbGroup::clear() {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_entities.clear();
  return Acad::eOk;
}

Adesk::UInt32 AcDbGroup::allEntityIds(AcDbObjectIdArray& ids) const {
  assertReadEnabled();
  // The caller's array is emptied first. With three ids listed and the second erased, it ends up
  // holding the first and third, and 2 is returned.
  ids.setLogicalLength(0);
  for (const AcDbObjectId& id : m_entities)
    if (!id.isErased()) ids.append(id);
  return static_cast<Adesk::UInt32>(ids.length());
}

Adesk::UInt32 AcDbGroup::numEntities() const {
  assertReadEnabled();
  Adesk::UInt32 n = 0;
  for (const AcDbObjectId& id : m_entities)
    if (!id.isErased()) ++n;
  return n;
}

bool AcDbGroup::has(AcDbObjectId id) const {
  assertReadEnabled();
  // An erased entity counts as absent although its id may still be in m_entities, in line with
  // numEntities().
  if (id.isNull() || id.isErased()) return false;
  return std::find(m_entities.begin(), m_entities.end(), id) != m_entities.end();
}

const std::vector<AcDbObjectId>& AcDbGroup::entityIds() const {
  assertReadEnabled();
  return m_entities;
}

void AcDbGroup::remapIds(const AcDbIdMapping& mapping) {
  AcDbObject::remapIds(mapping);
  mapping.mapList(m_entities);
}
