/*
 * Holds a layer's properties behind the access checks of its base class. Getters assert read
 * access. Setters first ask writeAllowed(), then test the value where there is a rule for it, and
 * store it last, so a refused call leaves the layer as it was. Ids of other objects are held as
 * plain ids, which remapIds redirects when the layer is copied.
 */
#include "platform/db/layer_table_record.h"
#include "platform/db/id_argument.h"
#include "platform/db/line_weight.h"
#include "platform/db/linetype_table_record.h"
#include "platform/db/object_peek.h"

ACRX_DEFINE_MEMBERS(AcDbLayerTableRecord, AcDbSymbolTableRecord, "LAYER")

AcDbLayerTableRecord::AcDbLayerTableRecord() {
  m_color.setColorIndex(7);  // a layer has a colour of its own, never ByLayer
}
AcDbLayerTableRecord::~AcDbLayerTableRecord() = default;

AcCmColor AcDbLayerTableRecord::color() const {
  assertReadEnabled();
  return m_color;
}

// A refusal gives the caller no sign, since nothing is returned: the old colour simply stays.
// Setting ByLayer on a layer of colour 7 leaves it 7.
void AcDbLayerTableRecord::setColor(const AcCmColor& c) {
  if (!writeAllowed()) return;
  // A layer is what ByLayer refers to; by layer or by block it would have no colour.
  if (c.isByLayer() || c.isByBlock()) return;
  m_color = c;
}

AcDbObjectId AcDbLayerTableRecord::linetypeObjectId() const {
  assertReadEnabled();
  return m_linetype;
}

// A null id is refused with eNullObjectId, so a linetype once set can be replaced here but not
// cleared.
Acad::ErrorStatus AcDbLayerTableRecord::setLinetypeObjectId(AcDbObjectId id) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // While database() is null the test for the right drawing is skipped, but the id must still name
  // a live linetype. An object of another class answers eInvalidLinetype.
  const Acad::ErrorStatus es =
      tzCheckIdArgument(id, AcDbLinetypeTableRecord::desc(), database(), Acad::eInvalidLinetype);
  if (es != Acad::eOk) return es;
  m_linetype = id;
  return Acad::eOk;
}

AcDb::LineWeight AcDbLayerTableRecord::lineWeight() const {
  assertReadEnabled();
  return m_lineWeight;
}

Acad::ErrorStatus AcDbLayerTableRecord::setLineWeight(AcDb::LineWeight w) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // A layer is what ByLayer refers to: it cannot itself be ByLayer or ByBlock.
  if (w == AcDb::kLnWtByLayer || w == AcDb::kLnWtByBlock || !tzIsValidLineWeight(w)) return Acad::eInvalidInput;
  m_lineWeight = w;
  return Acad::eOk;
}

bool AcDbLayerTableRecord::isFrozen() const {
  assertReadEnabled();
  return m_frozen;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsFrozen(bool frozen) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_frozen = frozen;
  return Acad::eOk;
}

bool AcDbLayerTableRecord::isOff() const {
  assertReadEnabled();
  return m_off;
}

void AcDbLayerTableRecord::setIsOff(bool off) {
  if (!writeAllowed()) return;
  m_off = off;
}

bool AcDbLayerTableRecord::isLocked() const {
  assertReadEnabled();
  return m_locked;
}

void AcDbLayerTableRecord::setIsLocked(bool locked) {
  if (!writeAllowed()) return;
  m_locked = locked;
}

bool AcDbLayerTableRecord::isPlottable() const {
  assertReadEnabled();
  return m_plottable;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsPlottable(bool plot) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_plottable = plot;
  return Acad::eOk;
}

bool AcDbLayerTableRecord::VPDFLT() const {
  assertReadEnabled();
  return m_vpdflt;
}

void AcDbLayerTableRecord::setVPDFLT(bool frozen) {
  if (!writeAllowed()) return;
  m_vpdflt = frozen;
}

bool AcDbLayerTableRecord::isHidden() const {
  assertReadEnabled();
  return false;  // no layer is hidden from the layer list here
}

AcDbObjectId AcDbLayerTableRecord::plotStyleNameId() const {
  assertReadEnabled();
  return m_plotStyle;
}

// The id is stored as given, null included, with no test of its class or drawing.
void AcDbLayerTableRecord::setPlotStyleNameId(AcDbObjectId id) {
  if (!writeAllowed()) return;
  m_plotStyle = id;
}

// The base class redirects its own ids first. Null ids are left alone, as they refer to nothing.
// With an AcDbIdMap, a linetype that was not copied keeps its id if it already belongs to the
// destination, and otherwise becomes null unless the map keeps unmapped ids.
void AcDbLayerTableRecord::remapIds(const AcDbIdMapping& mapping) {
  AcDbSymbolTableRecord::remapIds(mapping);
  if (!m_linetype.isNull()) m_linetype = mapping.map(m_linetype);
  if (!m_plotStyle.isNull()) m_plotStyle = mapping.map(m_plotStyle);
}
