#include "legend/qn_text_manager.h"

#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/symbol_table.h"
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
  AcDbLayerTable* table = nullptr;
  Acad::ErrorStatus es = db->getLayerTable(table, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  AcDbObjectId layerId;
  es = table->getAt(name, layerId);
  table->close();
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
  if (vert == AcDb::kTextTop)
    y = p.y - height;
  else if (vert == AcDb::kTextBottom)
    y = p.y;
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
  AcDbBlockTable* table = nullptr;
  Acad::ErrorStatus es = db->getBlockTable(table, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  AcDbBlockTableRecord* space = nullptr;
  es = table->getAt(toPaperSpace != 0 ? ACDB_PAPER_SPACE : ACDB_MODEL_SPACE, space, AcDb::kForWrite);
  if (es != Acad::eOk) {
    table->close();
    return es;
  }
  es = space->appendAcDbEntity(id, ent);
  if (es == Acad::eOk) ent->close();  // a refused entity is not resident: nothing to close
  space->close();
  table->close();
  return es;
}

AcDbObjectId CQNTextManager::CreateAcDbText(CString text, CString layer, long colorIndex, AcGePoint3d position,
                                            double height, double rotation, double widthFactor,
                                            AcDbObjectId styleId, AcDbDatabase* db) {
  if (text.IsEmpty()) return AcDbObjectId::kNull;
  AcDbText* ent = new AcDbText;
  bool ok = ent->setTextString(text) == Acad::eOk && ent->setTextStyle(styleId) == Acad::eOk &&
            ent->setHeight(height) == Acad::eOk && ent->setRotation(rotation) == Acad::eOk;
  if (ok && !layer.IsEmpty()) ok = SetLayerOfDrawing(ent, layer, db) == Acad::eOk;
  if (ok) ok = SetColorIndex(ent, colorIndex) == Acad::eOk;
  if (ok && widthFactor > 0) ok = ent->setWidthFactor(widthFactor) == Acad::eOk;
  if (ok) ok = ent->setPosition(position) == Acad::eOk;
  AcDbObjectId id;
  if (!ok || appendToPaperOrModelSpace(ent, 0, id, db) != Acad::eOk) {
    delete ent;
    return AcDbObjectId::kNull;
  }
  // The layer again, by name in the text's own drawing; its outcome does not count.
  AcDbText* made = nullptr;
  if (acdbOpenObject(made, id, AcDb::kForWrite) == Acad::eOk) {
    made->setLayer(layer);
    made->close();
  }
  return id;
}

AcDbObjectId CQNTextManager::CreateAcDbTextAndPos(CString text, CString layer, long colorIndex,
                                                  AcGePoint3d position, double height, double rotation,
                                                  double widthFactor, AcDbObjectId styleId, AcDbDatabase* db,
                                                  AcDb::TextHorzMode horzMode, AcDb::TextVertMode vertMode) {
  AcDbText* ent = new AcDbText;
  bool ok = ent->setTextString(text) == Acad::eOk && ent->setTextStyle(styleId) == Acad::eOk &&
            ent->setHeight(height) == Acad::eOk && ent->setRotation(rotation) == Acad::eOk;
  if (ok && widthFactor > 0) ok = ent->setWidthFactor(widthFactor) == Acad::eOk;
  ok = ok && SetLayerOfDrawing(ent, layer, db) == Acad::eOk && SetColorIndex(ent, colorIndex) == Acad::eOk &&
       ent->setHorizontalMode(horzMode) == Acad::eOk && ent->setVerticalMode(vertMode) == Acad::eOk;
  if (ok) {
    if (horzMode == AcDb::kTextCenter || horzMode == AcDb::kTextMid) {
      ok = ent->setPosition(CentredPosition(ent, position, horzMode, vertMode)) == Acad::eOk &&
           ent->setAlignmentPoint(position) == Acad::eOk;
    } else {
      ok = ent->setPosition(position) == Acad::eOk;
    }
  }
  AcDbObjectId id;
  if (!ok || appendToPaperOrModelSpace(ent, 0, id, db) != Acad::eOk) {
    delete ent;
    return AcDbObjectId::kNull;
  }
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
  AcDbEntity* ent = nullptr;
  if (acdbOpenAcDbEntity(ent, textId, AcDb::kForWrite) != Acad::eOk) return 0;
  AcDbText* text = AcDbText::cast(ent);
  const bool done = text != nullptr && text->setWidthFactor(widthFactor) == Acad::eOk;
  ent->close();
  return done ? 1 : 0;
}

int CQNTextManager::SetTextHorzMode(const AcDbObjectId& textId, AcDb::TextHorzMode& mode) {
  if (textId.isNull()) return 0;
  AcDbEntity* ent = nullptr;
  if (acdbOpenAcDbEntity(ent, textId, AcDb::kForWrite) != Acad::eOk) return 0;
  AcDbText* text = AcDbText::cast(ent);
  const bool done = text != nullptr && text->setHorizontalMode(mode) == Acad::eOk;
  ent->close();
  return done ? 1 : 0;
}
