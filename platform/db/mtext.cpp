/*
 * Holds multiline text as a raw formatted string with its placement, and derives the box and
 * direction from these on demand. Setters check the open state, then the value, and store only
 * what passes. For extents the contents are split into plain lines, measured in the style's font,
 * and laid out in the plane given by the normal and rotation. Transforms go through a plane map
 * that yields the new scale, angle and normal together.
 */
#include "platform/db/mtext.h"
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include "platform/db/entity_checks.h"
#include "platform/db/mtext_lines.h"
#include "platform/db/object_peek.h"
#include "platform/db/plane_frame.h"
#include "platform/db/text_metrics.h"
#include "platform/db/text_style_font.h"
#include "platform/db/text_style_table_record.h"
#include "platform/ge/extents.h"

ACRX_DEFINE_MEMBERS(AcDbMText, AcDbEntity, "MTEXT")

namespace {
constexpr double kLinePitch = 5.0 / 3.0;  // the default line spacing, in text heights
}

AcDbMText::AcDbMText() = default;
AcDbMText::~AcDbMText() = default;

AcGePoint3d AcDbMText::location() const {
  assertReadEnabled();
  return m_location;
}

Acad::ErrorStatus AcDbMText::setLocation(const AcGePoint3d& p) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(p)) return Acad::eInvalidInput;
  m_location = p;
  return Acad::eOk;
}

CString AcDbMText::contents() const {
  assertReadEnabled();
  return m_contents;
}

const char* AcDbMText::contentsConst() const {
  assertReadEnabled();
  return m_contents.GetString();
}

Acad::ErrorStatus AcDbMText::setContents(const char* text) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (text == nullptr) return Acad::eInvalidInput;
  m_contents = text;
  return Acad::eOk;
}

double AcDbMText::textHeight() const {
  assertReadEnabled();
  return m_height;
}

Acad::ErrorStatus AcDbMText::setTextHeight(double h) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(h) || !(h > 0)) return Acad::eInvalidInput;
  m_height = h;
  return Acad::eOk;
}

double AcDbMText::width() const {
  assertReadEnabled();
  return m_width;
}

Acad::ErrorStatus AcDbMText::setWidth(double w) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(w) || w < 0) return Acad::eInvalidInput;
  m_width = w;
  return Acad::eOk;
}

AcDbMText::AttachmentPoint AcDbMText::attachment() const {
  assertReadEnabled();
  return static_cast<AttachmentPoint>(m_attachment);
}

Acad::ErrorStatus AcDbMText::setAttachment(AttachmentPoint a) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // The extents code splits this number into a row and a column, which works only for 1 to 9.
  if (a < kTopLeft || a > kBottomRight) return Acad::eInvalidInput;
  m_attachment = static_cast<unsigned char>(a);
  return Acad::eOk;
}

double AcDbMText::rotation() const {
  assertReadEnabled();
  return m_rotation;
}

Acad::ErrorStatus AcDbMText::setRotation(double angle) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(angle)) return Acad::eInvalidInput;
  m_rotation = angle;
  return Acad::eOk;
}

AcDbObjectId AcDbMText::textStyle() const {
  assertReadEnabled();
  return m_style;
}

Acad::ErrorStatus AcDbMText::setTextStyle(AcDbObjectId style) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // A null style skips the tests. Otherwise the class is tested before the erased flag, so an
  // erased object of another class reports eWrongObjectType.
  if (!style.isNull()) {
    if (!style.isValid()) return Acad::eInvalidInput;
    if (!AcDbTextStyleTableRecord::cast(tzPeekObject(style))) return Acad::eWrongObjectType;
    if (style.isErased()) return Acad::eWasErased;
    // A text that is not yet in a database has none to compare with, so the style's database is
    // checked only for a resident text.
    if (isDatabaseResident() && style.database() != database()) return Acad::eWrongDatabase;
  }
  m_style = style;
  return Acad::eOk;
}

AcGeVector3d AcDbMText::normal() const {
  assertReadEnabled();
  return m_normal;
}

Acad::ErrorStatus AcDbMText::setNormal(const AcGeVector3d& n) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzValidNormal(n)) return Acad::eInvalidInput;
  m_normal = n.normal();
  return Acad::eOk;
}

AcGeVector3d AcDbMText::direction() const {
  assertReadEnabled();
  // The rotation is an angle within the plane of the normal, so both are needed to get a world
  // direction.
  return TzPlaneAxes(m_normal).dir(m_rotation);
}

Acad::ErrorStatus AcDbMText::getGeomExtents(AcDbExtents& ext) const {
  assertReadEnabled();
  // The list holds at least one line even for empty contents, which keeps lines.size() - 1 below
  // from wrapping around.
  const std::vector<CString> lines = tzMTextPlainLines(m_contents);
  const TextStyleFont font = tzTextStyleFont(m_style, database());
  double boxWidth = 0;
  bool anyText = false;
  for (const CString& line : lines) {
    double w = 0, asc = 0, desc = 0;
    // Empty or unmeasurable lines add nothing to the width but still count in the height through
    // lines.size().
    if (!line.IsEmpty() && tzMeasureText(line, font, m_height, 1.0, w, asc, desc)) {
      boxWidth = std::max(boxWidth, w);
      anyText = true;
    }
  }
  // Text with nothing to measure has no box, and the caller's extents stay untouched.
  if (!anyText) return Acad::eInvalidExtents;
  // From the top of the first line's capitals to the bottom of the last line's descent.
  const double boxHeight = m_height * (1 + kLinePitch * (lines.size() - 1)) + 0.2 * m_height;
  // Attachment 8 (bottom center) gives column 1 and row 2, so left is minus half the width and top
  // lies one full box height above the location.
  const int column = (m_attachment - 1) % 3, row = (m_attachment - 1) / 3;
  const double left = -boxWidth * column / 2.0;
  const double top = boxHeight * row / 2.0;
  const TzPlaneAxes plane(m_normal);
  const AcGeVector3d xdir = plane.dir(m_rotation);
  // The normal and xdir are perpendicular unit vectors, so their cross product is the unit
  // direction up the text.
  const AcGeVector3d ydir = m_normal.crossProduct(xdir);
  AcDbExtents box;
  // All four corners are needed: under a rotation, two opposite corners alone would not span the
  // world-aligned box.
  for (double dx : {left, left + boxWidth})
    for (double dy : {top, top - boxHeight}) box.addPoint(m_location + xdir * dx + ydir * dy);
  ext = box;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::transformBy(const AcGeMatrix3d& xform) {
  const Acad::ErrorStatus allowed = checkTransform(xform);
  if (allowed != Acad::eOk) return allowed;
  TzPlaneMap map;
  // The plane is given by its normal and its distance along it: location (1, 2, 5) with normal (0,
  // 0, 1) gives 5. The refusals come before the first assignment, so a refused transform leaves
  // the text whole.
  if (!tzMapPlane(xform, m_normal, m_location.asVector().dotProduct(m_normal), map) || !map.similar ||
      map.reversed)
    return Acad::eNotApplicable;
  m_location = xform * m_location;
  m_height *= map.scale;
  // A width of 0 stays 0, so text without a defined width keeps none.
  m_width *= map.scale;
  // The angle is relative to axes derived from the normal, so it must change together with the
  // normal.
  m_rotation = map.mapAngle(m_rotation);
  m_normal = map.normal;
  return Acad::eOk;
}

void AcDbMText::remapIds(const AcDbIdMapping& mapping) {
  AcDbEntity::remapIds(mapping);
  // A null style has a meaning of its own and is kept without asking the mapping.
  if (!m_style.isNull()) m_style = mapping.map(m_style);
}
