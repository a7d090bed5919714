/*
 * Keeps the database's list of reactors and tells each one when an object is appended, modified or
 * erased. The list holds pointers it does not own and takes each reactor once. Calls go out in the
 * order the reactors were added.
 */
#include <algorithm>
#include "platform/db/database.h"
#include "platform/db/database_impl.h"
#include "platform/db/database_reactor.h"

void AcDbDatabase::addReactor(AcDbDatabaseReactor* reactor) {
  if (reactor == nullptr) return;
  if (std::find(m->reactors.begin(), m->reactors.end(), reactor) == m->reactors.end())
    m->reactors.push_back(reactor);
}

void AcDbDatabase::removeReactor(AcDbDatabaseReactor* reactor) {
  m->reactors.erase(std::remove(m->reactors.begin(), m->reactors.end(), reactor), m->reactors.end());
}

// Each walks a copy: a reactor may remove itself (or another) while it is told.
void AcDbDatabase::Impl::notifyAppended(const AcDbObject* obj) {
  if (reactors.empty()) return;
  // The copy is fixed here, so a reactor added during the round is first told at the next event.
  const std::vector<AcDbDatabaseReactor*> told = reactors;
  for (AcDbDatabaseReactor* r : told) r->objectAppended(self, obj);
}

void AcDbDatabase::notifyModified(const AcDbObject* obj) {
  if (m->reactors.empty()) return;
  const std::vector<AcDbDatabaseReactor*> told = m->reactors;
  for (AcDbDatabaseReactor* r : told) r->objectModified(this, obj);
}

void AcDbDatabase::notifyErased(const AcDbObject* obj, bool erased) {
  if (m->reactors.empty()) return;
  const std::vector<AcDbDatabaseReactor*> told = m->reactors;
  for (AcDbDatabaseReactor* r : told) r->objectErased(this, obj, erased);
}
