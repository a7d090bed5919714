/*
 * Answers lookups of GIS layers, their standard CAD layers and label text styles for a drawing.
 * Layer lookups go through GetGisCatalogue, which makes a database's CatalogueCache on first use;
 * the cache watches that database as a reactor, marks itself stale on a change and reads again
 * only when next asked. Text styles bypass the cache and are looked up in the drawing's own table
 * on each call.
 */
#include "services/gis_core.h"

#include <map>
#include <memory>

#include "platform/db/database.h"
#include "platform/db/database_reactor.h"
#include "platform/db/dictionary.h"
#include "platform/db/host_services.h"
#include "platform/db/symbol_table.h"
#include "platform/db/symbol_table_pointer.h"
#include "platform/db/text_style_table_record.h"
#include "platform/db/xrecord.h"
#include "platform/mbcs/mbcs.h"

namespace {

// The catalogue read from one database, kept until the drawing changes a dictionary or an
// Xrecord.
class CatalogueCache : public AcDbDatabaseReactor {
 public:
  explicit CatalogueCache(AcDbDatabase* db) : m_db(db) { db->addReactor(this); }
  ~CatalogueCache() override {
    if (m_db != nullptr) m_db->removeReactor(this);
  }

  const CGISCatalogue* get() {
    if (m_stale) {
      // Cleared before the read, so a drawing without a catalogue is not read again on each call:
      // the null answer stands until touch() sees a dictionary or an Xrecord.
      m_stale = false;
      auto fresh = std::make_unique<CGISCatalogue>();
      const bool has = ReadGisCatalogue(m_db, *fresh) == Acad::eOk;
      if (!has) {
        m_current = nullptr;
      } else if (m_current == nullptr || !(*m_current == *fresh)) {
        // Reached only when the content differs from the current catalogue or there is none; an
        // equal reread is thrown away and callers keep getting the same pointer.
        m_kept.push_back(std::move(fresh));  // earlier ones stay: callers may hold their layers
        m_current = m_kept.back().get();
      }
    }
    return m_current;
  }

  void objectAppended(const AcDbDatabase*, const AcDbObject* obj) override { touch(obj); }
  void objectModified(const AcDbDatabase*, const AcDbObject* obj) override { touch(obj); }
  void objectErased(const AcDbDatabase*, const AcDbObject* obj, bool) override { touch(obj); }
  void goodbye(const AcDbDatabase* db) override;

 private:
  // The catalogue is dictionaries and Xrecords; nothing else can change it.
  void touch(const AcDbObject* obj) {
    if (AcDbDictionary::cast(obj) != nullptr || AcDbXrecord::cast(obj) != nullptr) m_stale = true;
  }

  AcDbDatabase* m_db;
  bool m_stale = true;
  CGISCatalogue* m_current = nullptr;
  std::vector<std::unique_ptr<CGISCatalogue>> m_kept;
};

// Never destroyed: a database that lives to the end of the process says goodbye after the
// statics are gone.
std::map<const AcDbDatabase*, std::unique_ptr<CatalogueCache>>& caches() {
  static auto* c = new std::map<const AcDbDatabase*, std::unique_ptr<CatalogueCache>>;
  return *c;
}

void CatalogueCache::goodbye(const AcDbDatabase* db) {
  // Must come before the erase: the destructor it runs would otherwise call removeReactor on a
  // database that is going away.
  m_db = nullptr;
  caches().erase(db);  // deletes this
}

AcDbDatabase* orWorking(AcDbDatabase* db) {
  return db != nullptr ? db : acdbHostApplicationServices()->workingDatabase();
}

}  // namespace

const CGISCatalogue* GetGisCatalogue(AcDbDatabase* db) {
  db = orWorking(db);
  if (db == nullptr) return nullptr;
  std::unique_ptr<CatalogueCache>& cache = caches()[db];
  if (cache == nullptr) cache = std::make_unique<CatalogueCache>(db);
  return cache->get();
}

CGHGISLayer* getLayer(long layerId, int, AcDbDatabase* db, int) {
  const CGISCatalogue* cat = GetGisCatalogue(db);
  // A long may be wider than 32 bits, and the cast below would then cut it: 4294967497 would turn
  // into 201 and could find an unrelated layer.
  if (cat == nullptr || layerId < 0 || layerId > INT32_MAX) return nullptr;
  // The cache owns the catalogue; layers are handed out for the callers' reading.
  return const_cast<CGHGISLayer*>(cat->FindLayer(static_cast<Adesk::Int32>(layerId)));
}

int GetGISGroupStandardLayers(const CArray<long, long>& layerIds, CString& filter, AcDbDatabase* db) {
  filter.Empty();
  std::vector<CString> names;
  // Set by a found layer even if it has no standard layers, so 1 can come with an empty filter.
  bool any = false;
  for (INT_PTR i = 0; i < layerIds.GetSize(); ++i) {
    const CGHGISLayer* layer = getLayer(layerIds[i], 0, db, 0);
    if (layer == nullptr) continue;
    any = true;
    for (const CString& n : layer->m_standLayers) {
      bool seen = false;
      // Case is ignored and the first spelling wins: a layer with A and B followed by one with b
      // and C gives "A,B,C".
      for (const CString& s : names) seen = seen || _mbsicmp(s.GetString(), n.GetString()) == 0;
      if (seen) continue;
      names.push_back(n);
      if (!filter.IsEmpty()) filter += ",";
      filter += n;
    }
  }
  return any ? 1 : 0;
}

AcDbObjectId GetCADLayerTextStyleId(const CCADLayerInfo* textLayer, AcDbDatabase* db) {
  db = orWorking(db);
  if (textLayer == nullptr || db == nullptr || textLayer->m_textStyle.IsEmpty()) return AcDbObjectId::kNull;
  AcDbTextStyleTablePointer table(db, AcDb::kForRead);
  AcDbObjectId id;
  if (table.openStatus() != Acad::eOk || table->getAt(textLayer->m_textStyle.GetString(), id) != Acad::eOk)
    id.setNull();
  return id;
}
