/*
 * Keeps the values of a text and guards every change to them. A setter refuses without write
 * access, then judges its value if there is anything to judge, and stores last, so a refused call
 * leaves the old value standing. Nothing derived is cached: getGeomExtents has tzTextFrame work
 * out the placement anew from the stored values, and transformBy rewrites those values so that
 * later placements follow the matrix.
 */
#include "platform/db/text.h"
#include <cmath>
#include <initializer_list>
#include "platform/db/entity_checks.h"
#include "platform/db/object_peek.h"
#include "platform/db/plane_frame.h"
#include "platform/db/text_frame.h"
#include "platform/db/text_style_table_record.h"
#include "platform/ge/extents.h"

ACRX_DEFINE_MEMBERS(AcDbText, AcDbEntity, "TEXT")

namespace {
constexpr double kPi = 3.14159265358979323846;
// The extra 1e-9 lets exactly 85 degrees through after the rounding of the conversion to radians
// and of the folding in setOblique.
const double kMaxOblique = 85.0 * kPi / 180.0 + 1e-9;

// A style id is acceptable when null or a live text style of the text's own drawing.
Acad::ErrorStatus checkStyle(const AcDbObject* owner, AcDbObjectId id) {
  if (id.isNull()) return Acad::eOk;
  if (!id.isValid()) return Acad::eInvalidInput;
  if (!AcDbTextStyleTableRecord::cast(tzPeekObject(id))) return Acad::eWrongObjectType;
  if (id.isErased()) return Acad::eWasErased;
  // A text that is not resident has no drawing to compare with yet, so a live style of any drawing
  // passes.
  if (owner->isDatabaseResident() && id.database() != owner->database()) return Acad::eWrongDatabase;
  return Acad::eOk;
}
}  // namespace

AcDbText::AcDbText() = default;

// The statuses of the setters are dropped, so a refused argument leaves the member's default: a
// height of 0 gives 2.5, a null text an empty string.
AcDbText::AcDbText(const AcGePoint3d& position, const char* text, AcDbObjectId style, double height,
                   double rotation) {
  setPosition(position);
  setTextString(text);
  setTextStyle(style);
  setHeight(height);
  setRotation(rotation);
}

AcDbText::~AcDbText() = default;

AcGePoint3d AcDbText::position() const {
  assertReadEnabled();
  return m_position;
}

Acad::ErrorStatus AcDbText::setPosition(const AcGePoint3d& p) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(p)) return Acad::eInvalidInput;
  m_position = p;
  return Acad::eOk;
}

AcGePoint3d AcDbText::alignmentPoint() const {
  assertReadEnabled();
  return m_alignment;
}

Acad::ErrorStatus AcDbText::setAlignmentPoint(const AcGePoint3d& p) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(p)) return Acad::eInvalidInput;
  m_alignment = p;
  return Acad::eOk;
}

bool AcDbText::isDefaultAlignment() const {
  assertReadEnabled();
  return m_hmode == AcDb::kTextLeft && m_vmode == AcDb::kTextBase;
}

CString AcDbText::textString() const {
  assertReadEnabled();
  return m_text;
}

const char* AcDbText::textStringConst() const {
  assertReadEnabled();
  return m_text.GetString();
}

// An empty string is accepted, but such a text has no frame and getGeomExtents answers
// eInvalidExtents for it.
Acad::ErrorStatus AcDbText::setTextString(const char* text) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (text == nullptr) return Acad::eInvalidInput;
  m_text = text;
  return Acad::eOk;
}

double AcDbText::height() const {
  assertReadEnabled();
  return m_height;
}

Acad::ErrorStatus AcDbText::setHeight(double h) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(h) || !(h > 0)) return Acad::eInvalidInput;
  m_height = h;
  return Acad::eOk;
}

double AcDbText::rotation() const {
  assertReadEnabled();
  return m_rotation;
}

Acad::ErrorStatus AcDbText::setRotation(double angle) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(angle)) return Acad::eInvalidInput;
  // Kept as given, without folding: 3 pi reads back as 3 pi.
  m_rotation = angle;
  return Acad::eOk;
}

double AcDbText::widthFactor() const {
  assertReadEnabled();
  return m_widthFactor;
}

Acad::ErrorStatus AcDbText::setWidthFactor(double f) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(f) || !(f > 0)) return Acad::eInvalidInput;
  m_widthFactor = f;
  return Acad::eOk;
}

double AcDbText::oblique() const {
  assertReadEnabled();
  return m_oblique;
}

Acad::ErrorStatus AcDbText::setOblique(double angle) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(angle)) return Acad::eInvalidInput;
  // Drawing files keep 345 degrees for -15: judge the angle folded into (-pi, pi].
  const double folded = std::remainder(angle, 2 * kPi);
  // 345 degrees folds to -15 and passes, 275 folds to -85 and just passes, 180 is refused. Near 90
  // degrees the tangent used for the slant would grow without bound.
  if (std::fabs(folded) > kMaxOblique) return Acad::eInvalidInput;
  // The unfolded angle is stored, so 345 reads back as 345; its tangent equals that of -15, so the
  // slant is the same.
  m_oblique = angle;
  return Acad::eOk;
}

AcDbObjectId AcDbText::textStyle() const {
  assertReadEnabled();
  return m_style;
}

Acad::ErrorStatus AcDbText::setTextStyle(AcDbObjectId style) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  Acad::ErrorStatus es = checkStyle(this, style);
  if (es != Acad::eOk) return es;
  m_style = style;
  return Acad::eOk;
}

AcDb::TextHorzMode AcDbText::horizontalMode() const {
  assertReadEnabled();
  return static_cast<AcDb::TextHorzMode>(m_hmode);
}

Acad::ErrorStatus AcDbText::setHorizontalMode(AcDb::TextHorzMode mode) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // The range is checked before the narrowing to a byte, which would turn 256 into 0. The points
  // are not touched: once the mode is no longer left, placement goes by whatever alignment point
  // is stored.
  if (mode < AcDb::kTextLeft || mode > AcDb::kTextFit) return Acad::eInvalidInput;
  m_hmode = static_cast<unsigned char>(mode);
  return Acad::eOk;
}

AcDb::TextVertMode AcDbText::verticalMode() const {
  assertReadEnabled();
  return static_cast<AcDb::TextVertMode>(m_vmode);
}

Acad::ErrorStatus AcDbText::setVerticalMode(AcDb::TextVertMode mode) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (mode < AcDb::kTextBase || mode > AcDb::kTextTop) return Acad::eInvalidInput;
  m_vmode = static_cast<unsigned char>(mode);
  return Acad::eOk;
}

bool AcDbText::isMirroredInX() const {
  assertReadEnabled();
  return m_mirrorX;
}

Acad::ErrorStatus AcDbText::mirrorInX(bool mirrored) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_mirrorX = mirrored;
  return Acad::eOk;
}

bool AcDbText::isMirroredInY() const {
  assertReadEnabled();
  return m_mirrorY;
}

Acad::ErrorStatus AcDbText::mirrorInY(bool mirrored) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_mirrorY = mirrored;
  return Acad::eOk;
}

AcGeVector3d AcDbText::normal() const {
  assertReadEnabled();
  return m_normal;
}

Acad::ErrorStatus AcDbText::setNormal(const AcGeVector3d& n) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzValidNormal(n)) return Acad::eInvalidInput;
  // transformBy relies on the unit length, both for the distance of the text's plane from the
  // origin and for the length of the extrusion. The rotation is not adjusted and counts from the
  // axes of the new plane.
  m_normal = n.normal();
  return Acad::eOk;
}

double AcDbText::thickness() const {
  assertReadEnabled();
  return m_thickness;
}

Acad::ErrorStatus AcDbText::setThickness(double t) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(t)) return Acad::eInvalidInput;
  m_thickness = t;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::getGeomExtents(AcDbExtents& ext) const {
  assertReadEnabled();
  TzTextFrame f;
  if (!tzTextFrame(*this, f)) return Acad::eInvalidExtents;
  AcDbExtents box;
  // Corners of the slanted box, from below the baseline to above it. With width 10, ascent 2,
  // descent 1 and shear 0.5 the lower corners lie at -0.5 and 9.5 along the baseline, the upper
  // ones at 1 and 11. The frame's axes carry the mirror signs, so mirrored text needs no case of
  // its own.
  for (double gy : {-f.descent, f.ascent})
    for (double gx : {0.0, f.width}) box.addPoint(f.origin + f.xAxis * (gx + gy * f.shear) + f.yAxis * gy);
  tzAddThickness(box, m_normal, m_thickness);
  ext = box;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::transformBy(const AcGeMatrix3d& xform) {
  const Acad::ErrorStatus allowed = checkTransform(xform);
  if (allowed != Acad::eOk) return allowed;
  TzPlaneMap map;
  // One height and one rotation cannot describe text stretched unevenly, hence the demand for a
  // similar map. This is the last refusal and comes before the first change, so a refused matrix
  // leaves the text whole.
  if (!tzMapPlane(xform, m_normal, m_position.asVector().dotProduct(m_normal), map) || !map.similar)
    return Acad::eNotApplicable;
  // Must be taken while m_normal is still the old one. Projected on the new normal below, it gives
  // the signed thickness: a uniform scaling by 2 turns 3 into 6.
  const AcGeVector3d extrusion = xform * (m_normal * m_thickness);
  m_position = xform * m_position;
  m_alignment = xform * m_alignment;
  // The width factor is a ratio to the height and stays as it is.
  m_height *= map.scale;
  // A mirror keeps the normal and draws the glyphs backwards instead.
  m_rotation = map.mapAngle(m_rotation);
  // The half turn makes up for the flipped glyph direction: a mapped angle of pi becomes 2 pi,
  // which fmod brings to 0, and the mirror flag then points the glyphs the other way while they
  // stay upright. A second mirror clears the flag again.
  if (map.reversed) {
    m_mirrorX = !m_mirrorX;
    m_rotation = std::fmod(m_rotation + kPi, 2 * kPi);
  }
  m_normal = map.normal;
  m_thickness = extrusion.dotProduct(m_normal);
  return Acad::eOk;
}

// Without write access nothing is copied and no status tells of it. A data member added to the
// class must be added here too, whereas the defaulted copy constructor picks it up by itself.
void AcDbText::copyTextDataFrom(const AcDbText& other) {
  if (!writeAllowed()) return;
  other.assertReadEnabled();
  m_position = other.m_position;
  m_alignment = other.m_alignment;
  m_normal = other.m_normal;
  m_text = other.m_text;
  m_height = other.m_height;
  m_rotation = other.m_rotation;
  m_widthFactor = other.m_widthFactor;
  m_oblique = other.m_oblique;
  m_thickness = other.m_thickness;
  m_style = other.m_style;
  m_hmode = other.m_hmode;
  m_vmode = other.m_vmode;
  m_mirrorX = other.m_mirrorX;
  m_mirrorY = other.m_mirrorY;
}

void AcDbText::remapIds(const AcDbIdMapping& mapping) {
  AcDbEntity::remapIds(mapping);
  // A null style stands for the current one and must stay null, so it is not put through the
  // mapping.
  if (!m_style.isNull()) m_style = mapping.map(m_style);
}
