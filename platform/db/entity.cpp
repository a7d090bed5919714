/*
 * Keeps the properties common to drawn objects and guards each change to them. Getters assert read
 * access; setters check write access, then the value, and only then assign, so a refused call
 * leaves the entity as it was. Layer and linetype are stored as record ids: names are turned into
 * ids when set and read back from the record when asked for. Geometry is left to derived classes,
 * which override the extents and transform methods and call checkTransform before moving anything.
 * On closing, a resident entity reports to its database.
 */
#include "platform/db/entity.h"
#include <cmath>
#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/line_weight.h"
#include "platform/db/linetype_table_record.h"
#include "platform/db/object_peek.h"
#include "platform/db/symbol_table.h"

ACRX_DEFINE_MEMBERS(AcDbEntity, AcDbObject, nullptr)

AcDbEntity::AcDbEntity() = default;
AcDbEntity::~AcDbEntity() = default;

namespace {
// The database names are looked up in: the entity's own, or the working one.
AcDbDatabase* lookupDatabase(const AcDbEntity* ent) {
  // The result can still be null when there is no working database either, so callers test it.
  AcDbDatabase* db = ent->database();
  return db != nullptr ? db : acdbHostApplicationServices()->workingDatabase();
}

// An id for which no record name is found reads as an empty string.
CString recordName(AcDbObjectId id) {
  const CString* name = AcDbSymbolTableRecord::nameOfRecord(id);
  return name == nullptr ? CString() : *name;
}

// Checks an id given as layer or linetype: a live record of that class, of the entity's
// database when it has one.
template <class Record>
Acad::ErrorStatus checkRecordId(const AcDbEntity* ent, AcDbObjectId id, Acad::ErrorStatus wrongKind) {
  if (id.isNull()) return Acad::eNullObjectId;
  // The class is tested before the erased flag, so an id of the wrong class reports wrongKind even
  // when it is erased too.
  if (!Record::cast(tzPeekObject(id))) return wrongKind;
  if (id.isErased()) return Acad::eWasErased;
  // An entity outside a database has nothing to compare with, so it accepts a record of whichever
  // database.
  if (ent->isDatabaseResident() && id.database() != ent->database()) return Acad::eWrongDatabase;
  return Acad::eOk;
}
}  // namespace

CString AcDbEntity::layer() const {
  assertReadEnabled();
  return recordName(m_layer);
}

AcDbObjectId AcDbEntity::layerId() const {
  assertReadEnabled();
  return m_layer;
}

Acad::ErrorStatus AcDbEntity::setLayer(const char* layerName, bool doSubents) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (layerName == nullptr) return Acad::eInvalidInput;
  AcDbDatabase* db = lookupDatabase(this);
  if (db == nullptr) return Acad::eNoDatabase;
  AcDbObjectId id = AcDbSymbolTable::lookupRecord(db->layerTableId(), layerName);
  if (id.isNull()) return Acad::eKeyNotFound;
  // The id comes straight from the layer table of the lookup database, so it skips the checks that
  // the overload taking an id makes.
  m_layer = id;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId layerId, bool doSubents) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  Acad::ErrorStatus es = checkRecordId<AcDbLayerTableRecord>(this, layerId, Acad::eInvalidLayer);
  if (es != Acad::eOk) return es;
  m_layer = layerId;
  return Acad::eOk;
}

AcCmColor AcDbEntity::color() const {
  assertReadEnabled();
  return m_color;
}

Acad::ErrorStatus AcDbEntity::setColor(const AcCmColor& c, bool doSubents) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_color = c;
  return Acad::eOk;
}

Adesk::UInt16 AcDbEntity::colorIndex() const {
  assertReadEnabled();
  return m_color.colorIndex();
}

Acad::ErrorStatus AcDbEntity::setColorIndex(Adesk::UInt16 index, bool doSubents) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (index > 256) return Acad::eOutOfRange;
  m_color.setColorIndex(index);
  return Acad::eOk;
}

CString AcDbEntity::linetype() const {
  assertReadEnabled();
  return recordName(m_linetype);
}

AcDbObjectId AcDbEntity::linetypeId() const {
  assertReadEnabled();
  return m_linetype;
}

Acad::ErrorStatus AcDbEntity::setLinetype(const char* name, bool doSubents) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (name == nullptr) return Acad::eInvalidInput;
  AcDbDatabase* db = lookupDatabase(this);
  if (db == nullptr) return Acad::eNoDatabase;
  AcDbObjectId id = AcDbSymbolTable::lookupRecord(db->linetypeTableId(), name);
  if (id.isNull()) return Acad::eKeyNotFound;
  m_linetype = id;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLinetype(AcDbObjectId id, bool doSubents) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  Acad::ErrorStatus es = checkRecordId<AcDbLinetypeTableRecord>(this, id, Acad::eInvalidLinetype);
  if (es != Acad::eOk) return es;
  m_linetype = id;
  return Acad::eOk;
}

double AcDbEntity::linetypeScale() const {
  assertReadEnabled();
  return m_ltScale;
}

Acad::ErrorStatus AcDbEntity::setLinetypeScale(double scale, bool doSubents) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // Written as a negated comparison so that NaN, which compares false with everything, is refused
  // along with zero and negative scales.
  if (!(scale > 0) || !std::isfinite(scale)) return Acad::eOutOfRange;
  m_ltScale = scale;
  return Acad::eOk;
}

AcDb::LineWeight AcDbEntity::lineWeight() const {
  assertReadEnabled();
  return m_lineWeight;
}

Acad::ErrorStatus AcDbEntity::setLineWeight(AcDb::LineWeight w, bool doSubents) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzIsValidLineWeight(w)) return Acad::eOutOfRange;
  m_lineWeight = w;
  return Acad::eOk;
}

AcDb::Visibility AcDbEntity::visibility() const {
  assertReadEnabled();
  return m_visibility;
}

Acad::ErrorStatus AcDbEntity::setVisibility(AcDb::Visibility v, bool doSubents) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // An enum variable can hold a cast integer that matches no enumerator, so both accepted values
  // are named.
  if (v != AcDb::kVisible && v != AcDb::kInvisible) return Acad::eInvalidInput;
  m_visibility = v;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setPropertiesFrom(const AcDbEntity* other, bool doSubents) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (other == nullptr) return Acad::eNullEntityPointer;
  other->assertReadEnabled();
  // Ids of another drawing would dangle when it goes.
  if (isDatabaseResident() && other->isDatabaseResident() && other->database() != database())
    return Acad::eWrongDatabase;
  // The ids are copied without checkRecordId. The database comparison above applies only when both
  // entities are resident; a null layer or linetype is copied as null.
  m_layer = other->m_layer;
  m_linetype = other->m_linetype;
  m_color = other->m_color;
  m_ltScale = other->m_ltScale;
  m_lineWeight = other->m_lineWeight;
  m_visibility = other->m_visibility;
  return Acad::eOk;
}

void AcDbEntity::setDatabaseDefaults(AcDbDatabase* db) {
  // There is no status to return, so without write access, or with no database to be found, the
  // properties silently stay as they were.
  if (!writeAllowed()) return;
  if (db == nullptr) db = lookupDatabase(this);
  if (db == nullptr) return;
  m_layer = db->clayer();
  // The current linetype of the database is preferred; its ByLayer record steps in only when no
  // current one is set.
  m_linetype = db->celtype().isNull() ? db->byLayerLinetype() : db->celtype();
  m_color.setByLayer();
  m_ltScale = 1.0;
  m_lineWeight = AcDb::kLnWtByLayer;
  m_visibility = AcDb::kVisible;
}

Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents& ext) const {
  assertReadEnabled();
  // The base class knows no geometry, so it leaves ext untouched and reports that there is no box.
  return Acad::eInvalidExtents;
}

Acad::ErrorStatus AcDbEntity::checkTransform(const AcGeMatrix3d& xform) const {
  // Write access is tested before the matrix, so a call that fails both tests reports
  // eNotOpenForWrite.
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (!std::isfinite(xform.entry[r][c])) return Acad::eInvalidInput;
  // Entities map points by the upper three rows; a projective last row would be ignored.
  if (xform.entry[3][0] != 0 || xform.entry[3][1] != 0 || xform.entry[3][2] != 0 || xform.entry[3][3] != 1)
    return Acad::eNotApplicable;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d& xform) {
  // Even a class without its own transform reports missing write access or a bad matrix first; a
  // valid matrix then gets eNotApplicable.
  const Acad::ErrorStatus allowed = checkTransform(xform);
  if (allowed != Acad::eOk) return allowed;
  return Acad::eNotApplicable;
}

void AcDbEntity::remapIds(const AcDbIdMapping& mapping) {
  AcDbObject::remapIds(mapping);
  // Null ids are not looked up in the mapping, so a layer or linetype that was not set yet remains
  // unset after remapping.
  if (!m_layer.isNull()) m_layer = mapping.map(m_layer);
  if (!m_linetype.isNull()) m_linetype = mapping.map(m_linetype);
}

void AcDbEntity::subClose() {
  AcDbDatabase* db = database();
  // An entity that belongs to no database has nobody to tell, so closing it does nothing here.
  if (db != nullptr) db->noteEntityClosed(this);
}

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& ent, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  return acdbOpenObject(ent, id, mode, openErased);
}
