#include "legend/qn_text_manager.h"

#include <memory>

#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/object_pointer.h"
#include "platform/db/symbol_table_pointer.h"
#include "platform/db/text.h"
#include "platform/ge/extents.h"

namespace {

// A colour index the entity can take (0 by block .. 256 by layer); anything else would
// wrap into an unrelated index when narrowed.
Acad::ErrorStatus SetColorIndex(AcDbText* text, long colorIndex) {
  if (colorIndex < 0 || colorIndex > 256) return Acad::eInvalidInput;
  return text->setColorIndex(static_cast<Adesk::UInt16>(colorIndex));
}

// Sets the layer of that name in the drawing the text is going to. A text that is not
// in a drawing yet would look the name up in the working drawing, which need not be
// the one it is made for, and a layer of another drawing cannot go with it.
Acad::ErrorStatus SetLayerOfDrawing(AcDbText* text, const CString& name, AcDbDatabase* db) {
  if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return Acad::eNoDatabase;
  AcDbObjectId layerId;
  Acad::ErrorStatus es = Acad::eOk;
  {
    AcDbLayerTablePointer table(db, AcDb::kForRead);
    if (table.openStatus() != Acad::eOk) return table.openStatus();
    es = table->getAt(name, layerId);
  }
  return es == Acad::eOk ? text->setLayer(layerId) : es;
}

// Where a text centred about p (horizontal mode 1 or 4) begins, from its own extents: x
// half its width to the left; y at p for centre, half its height below for middle, then
// its height below for top and p itself for bottom alignment.
AcGePoint3d CentredPosition(const AcDbText* text, const AcGePoint3d& p, AcDb::TextHorzMode horz,
                            AcDb::TextVertMode vert) {
  double width = 0, height = 0;
  AcDbExtents ext;
  if (text->getGeomExtents(ext) == Acad::eOk) {  // an empty text has none: placed at p
    width = ext.maxPoint().x - ext.minPoint().x;
    height = ext.maxPoint().y - ext.minPoint().y;
  }
  double y = horz == AcDb::kTextCenter ? p.y : p.y - height * 0.5;
  if (vert == AcDb::kTextTop) y = p.y - height;
  else if (vert == AcDb::kTextBottom) y = p.y;
  return AcGePoint3d(p.x - width * 0.5, y, 0);
}

}  // namespace

CQNTextManager::CQNTextManager() = default;

CQNTextManager::CQNTextManager(const CQNTextManager& other) = default;

CQNTextManager& CQNTextManager::operator=(const CQNTextManager& other) = default;

CQNTextManager::~CQNTextManager() = default;

void CQNTextManager::SetInsertPt(const AcGePoint3d& pt) { m_insertPt.set(pt.x, pt.y, 0); }

Acad::ErrorStatus CQNTextManager::appendToPaperOrModelSpace(AcDbEntity* ent, int toPaperSpace, AcDbObjectId& id,
                                                            AcDbDatabase* db) {
  if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return Acad::eNoDatabase;
  if (ent == nullptr) return Acad::eNullEntityPointer;
  AcDbBlockTablePointer table(db, AcDb::kForRead);
  if (table.openStatus() != Acad::eOk) return table.openStatus();
  AcDbBlockTableRecord* raw = nullptr;
  Acad::ErrorStatus es =
      table->getAt(toPaperSpace != 0 ? ACDB_PAPER_SPACE : ACDB_MODEL_SPACE, raw, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  AcDbBlockTableRecordPointer space;
  space.acquire(raw);
  es = space->appendAcDbEntity(id, ent);
  // The appended entity is closed; a refused one is not resident and stays the caller's.
  if (es == Acad::eOk) AcDbEntityPointer().acquire(ent);
  return es;
}

AcDbObjectId CQNTextManager::CreateAcDbText(CString text, CString layer, long colorIndex, AcGePoint3d position,
                                            double height, double rotation, double widthFactor,
                                            AcDbObjectId styleId, AcDbDatabase* db) {
  if (text.IsEmpty()) return AcDbObjectId::kNull;
  std::unique_ptr<AcDbText> ent(new AcDbText);  // ours until appended (which closes it)
  bool ok = ent->setTextString(text) == Acad::eOk && ent->setTextStyle(styleId) == Acad::eOk &&
            ent->setHeight(height) == Acad::eOk && ent->setRotation(rotation) == Acad::eOk;
  if (ok && !layer.IsEmpty()) ok = SetLayerOfDrawing(ent.get(), layer, db) == Acad::eOk;
  if (ok) ok = SetColorIndex(ent.get(), colorIndex) == Acad::eOk;
  if (ok && widthFactor > 0) ok = ent->setWidthFactor(widthFactor) == Acad::eOk;
  if (ok) ok = ent->setPosition(position) == Acad::eOk;
  AcDbObjectId id;
  if (!ok || appendToPaperOrModelSpace(ent.get(), 0, id, db) != Acad::eOk) return AcDbObjectId::kNull;
  ent.release();
  // The layer again, by name in the text's own drawing; its outcome does not count.
  AcDbObjectPointer<AcDbText> made(id, AcDb::kForWrite);
  if (made.openStatus() == Acad::eOk) made->setLayer(layer);
  return id;
}

AcDbObjectId CQNTextManager::CreateAcDbTextAndPos(CString text, CString layer, long colorIndex,
                                                  AcGePoint3d position, double height, double rotation,
                                                  double widthFactor, AcDbObjectId styleId, AcDbDatabase* db,
                                                  AcDb::TextHorzMode horzMode, AcDb::TextVertMode vertMode) {
  std::unique_ptr<AcDbText> ent(new AcDbText);  // ours until appended (which closes it)
  bool ok = ent->setTextString(text) == Acad::eOk && ent->setTextStyle(styleId) == Acad::eOk &&
            ent->setHeight(height) == Acad::eOk && ent->setRotation(rotation) == Acad::eOk;
  if (ok && widthFactor > 0) ok = ent->setWidthFactor(widthFactor) == Acad::eOk;
  ok = ok && SetLayerOfDrawing(ent.get(), layer, db) == Acad::eOk &&
       SetColorIndex(ent.get(), colorIndex) == Acad::eOk && ent->setHorizontalMode(horzMode) == Acad::eOk &&
       ent->setVerticalMode(vertMode) == Acad::eOk;
  if (ok) {
    if (horzMode == AcDb::kTextCenter || horzMode == AcDb::kTextMid) {
      ok = ent->setPosition(CentredPosition(ent.get(), position, horzMode, vertMode)) == Acad::eOk &&
           ent->setAlignmentPoint(position) == Acad::eOk;
    } else {
      ok = ent->setPosition(position) == Acad::eOk;
    }
  }
  AcDbObjectId id;
  if (!ok || appendToPaperOrModelSpace(ent.get(), 0, id, db) != Acad::eOk) return AcDbObjectId::kNull;
  ent.release();
  return id;
}

int CQNTextManager::ExecuteAppendAcDbText(CAcadAcDbText& t, AcDbObjectId& id) {
  id = CreateAcDbText(t.m_textString, t.m_layerName, t.m_colorIndex, t.m_position, t.m_height, t.m_rotation,
                      t.m_widthFactor, t.m_styleId, nullptr);
  return id.isNull() ? 0 : 1;
}

int CQNTextManager::ExecuteAppendAcDbTextAndAdjustPos(CAcadAcDbText& t, AcDbObjectId& id) {
  id = CreateAcDbTextAndPos(t.m_textString, t.m_layerName, t.m_colorIndex, t.m_position, t.m_height, t.m_rotation,
                            t.m_widthFactor, t.m_styleId, nullptr, t.m_horzMode, t.m_vertMode);
  return id.isNull() ? 0 : 1;
}

int CQNTextManager::SetDimAcDbTextArr() {
  if (m_dimTexts == nullptr || m_dimTexts->IsEmpty()) return 0;
  for (INT_PTR i = 0; i < m_dimTexts->GetSize(); ++i) {
    const CAcadAcDbText& t = m_dimTexts->GetAt(i);
    const AcGePoint3d at(m_insertPt.x, m_insertPt.y + static_cast<double>(i) * m_yOffset, 0);
    CreateAcDbText(t.m_textString, t.m_layerName, t.m_colorIndex, at, t.m_height, t.m_rotation, t.m_widthFactor,
                   m_styleId, nullptr);
  }
  return 1;
}

int CQNTextManager::AdjustWidthFactor(AcDbObjectId& textId, double& widthFactor) {
  if (textId.isNull()) return 0;
  AcDbObjectPointer<AcDbText> text(textId, AcDb::kForWrite);
  return text.openStatus() == Acad::eOk && text->setWidthFactor(widthFactor) == Acad::eOk ? 1 : 0;
}

int CQNTextManager::SetTextHorzMode(const AcDbObjectId& textId, AcDb::TextHorzMode& mode) {
  if (textId.isNull()) return 0;
  AcDbObjectPointer<AcDbText> text(textId, AcDb::kForWrite);
  return text.openStatus() == Acad::eOk && text->setHorizontalMode(mode) == Acad::eOk ? 1 : 0;
}
