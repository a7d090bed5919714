/*
 * Holds a hatch's loops, seed points and pattern lines in the coordinates of its own plane, and
 * computes the drawn segments on request. The setters check their input before storing it and keep
 * m_defs in step with the pattern's angle, scale and spacing. Edits that alter the drawn result
 * call changed(), which drops m_lines, so evaluateHatch has to run again before the segments can
 * be read. transformBy instead carries loops, seeds, pattern and segments along together. The
 * normal and elevation place the plane in space and matter when entities are read, extents are
 * taken or a transform is applied.
 */
#include "platform/db/hatch.h"

#include <cmath>
#include <string>
#include "platform/db/database.h"
#include "platform/db/fault_plan.h"
#include "platform/db/hatch_loop_builder.h"
#include "platform/db/host_services.h"
#include "platform/db/arc_extents.h"
#include "platform/db/entity_checks.h"
#include "platform/db/plane_frame.h"

ACRX_DEFINE_MEMBERS(AcDbHatch, AcDbEntity, "HATCH")

namespace {

const double kHalfPi = 1.57079632679489661923;

// The fault plan of the hatch's database, or of the working one for a hatch not yet added.
AcDbFaultPlan* faultPlanOf(const AcDbObject* obj) {
  AcDbDatabase* db = obj->database();
  // With neither an own nor a working database the result is null, and callers then skip the fault
  // check.
  if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
  return db == nullptr ? nullptr : &db->faultPlan();
}

// The sign is tested before the cast, so the unsigned comparison sees no negative index.
bool validIndex(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

// Compares without regard to ASCII case. Both strings must end together: "solid" matches, while
// "SOL" and "SOLIDS" do not.
bool isSolidName(const char* name) {
  const char* solid = "SOLID";
  for (; *name != '\0' && *solid != '\0'; ++name, ++solid)
    if ((*name >= 'a' && *name <= 'z' ? *name - 'a' + 'A' : *name) != *solid) return false;
  return *name == '\0' && *solid == '\0';
}

// Turns one pattern line about the plane's origin, so its base point moves as well as its
// direction and offset. Dashes are lengths along the line and need no change.
void rotateDefinition(TzHatchPatternLine& def, double delta) {
  const double c = std::cos(delta), s = std::sin(delta);
  // The old values are copied first because baseX and offsetX are overwritten before baseY and
  // offsetY are computed from them. A quarter turn takes the base (1, 0) to (0, 1).
  const double bx = def.baseX, by = def.baseY, ox = def.offsetX, oy = def.offsetY;
  def.angle = tzNormalizeAngle(def.angle + delta);
  def.baseX = bx * c - by * s;
  def.baseY = bx * s + by * c;
  def.offsetX = ox * c - oy * s;
  def.offsetY = ox * s + oy * c;
}

}  // namespace

// The body runs after the member defaults are in place, so angle 0 and spacing 1 give a new hatch
// one horizontal family with offset (0, 1).
AcDbHatch::AcDbHatch() : m_normal(AcGeVector3d::kZAxis), m_patternName("_USER") { buildUserDefinitions(); }

// A memberwise copy takes the evaluated segments and their flag too, so a copy of an evaluated
// hatch need not be evaluated again.
AcDbHatch::AcDbHatch(const AcDbHatch&) = default;

AcDbHatch::~AcDbHatch() = default;

void AcDbHatch::changed() {
  m_lines.clear();
  // clear() alone keeps the capacity; this asks for the memory back, as a dense pattern can hold a
  // great many segments.
  m_lines.shrink_to_fit();
  m_evaluated = false;
}

AcGeVector3d AcDbHatch::normal() const {
  assertReadEnabled();
  return m_normal;
}

Acad::ErrorStatus AcDbHatch::setNormal(const AcGeVector3d& n) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(n.x) || !tzFinite(n.y) || !tzFinite(n.z) || n.isZeroLength()) return Acad::eInvalidInput;
  // Stored at unit length: (0, 0, 5) becomes (0, 0, 1). Loops and segments are plane coordinates,
  // so they keep their numbers and changed() is not called.
  m_normal = n.normal();
  return Acad::eOk;
}

double AcDbHatch::elevation() const {
  assertReadEnabled();
  return m_elevation;
}

Acad::ErrorStatus AcDbHatch::setElevation(double e) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(e)) return Acad::eInvalidInput;
  m_elevation = e;
  return Acad::eOk;
}

bool AcDbHatch::associative() const {
  assertReadEnabled();
  return m_associative;
}

Acad::ErrorStatus AcDbHatch::setAssociative(bool on) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_associative = on;
  return Acad::eOk;
}

AcDbHatch::HatchStyle AcDbHatch::hatchStyle() const {
  assertReadEnabled();
  return m_style;
}

Acad::ErrorStatus AcDbHatch::setHatchStyle(HatchStyle style) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (style != kNormal && style != kOuter && style != kIgnore) return Acad::eInvalidInput;
  // Setting the style it already has keeps the evaluated segments.
  if (style != m_style) changed();
  m_style = style;
  return Acad::eOk;
}

// ---- pattern

void AcDbHatch::buildUserDefinitions() {
  m_defs.clear();
  for (int k = 0; k < (m_double ? 2 : 1); ++k) {
    TzHatchPatternLine def;
    def.angle = tzNormalizeAngle(m_angle + k * kHalfPi);
    // The offset is the line direction turned by 90 degrees and stretched to the spacing. At angle
    // 0 and spacing 2 the first family steps by (0, 2), and the crosswise one of a double pattern
    // by (-2, 0).
    def.offsetX = -std::sin(def.angle) * m_space;
    def.offsetY = std::cos(def.angle) * m_space;
    m_defs.push_back(def);
  }
}

void AcDbHatch::turnDefinitions(double delta) {
  for (TzHatchPatternLine& def : m_defs) rotateDefinition(def, delta);
}

// Scales about the plane's origin: base points, offsets and dash lengths grow by the same factor,
// while angles stay.
void AcDbHatch::scaleDefinitions(double factor) {
  for (TzHatchPatternLine& def : m_defs) {
    def.baseX *= factor;
    def.baseY *= factor;
    def.offsetX *= factor;
    def.offsetY *= factor;
    for (double& dash : def.dashes) dash *= factor;
  }
}

// The refusals come before the first assignment, so a failed call leaves the old pattern and its
// evaluated segments in place. An armed fault is reported ahead of a name the catalogue does not
// know.
Acad::ErrorStatus AcDbHatch::setPattern(HatchPatternType type, const char* name) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (type != kUserDefined && type != kPreDefined && type != kCustomDefined) return Acad::eInvalidInput;
  if (type != kUserDefined && (name == nullptr || *name == '\0')) return Acad::eInvalidInput;
  const char* given = (name == nullptr || *name == '\0') ? "_USER" : name;
  // User-defined names are not looked up, so a null pattern means an unknown name only for the
  // other two types.
  const TzHatchPattern* pattern = type == kUserDefined ? nullptr : tzHatchPatternCatalogue().find(given);
  if (AcDbFaultPlan* plan = faultPlanOf(this)) {
    // Armed by the name as given or as the catalogue spells it.
    Acad::ErrorStatus es = plan->check(AcDbFaultPlan::kHatchPattern, std::string(given));
    if (es == Acad::eOk && pattern != nullptr && pattern->name != given)
      es = plan->check(AcDbFaultPlan::kHatchPattern, pattern->name);
    if (es != Acad::eOk) return es;
  }
  if (type == kUserDefined) {
    m_patternType = type;
    m_patternName = given;
    // Clears the flag a former solid fill may have left; otherwise the rebuilt lines would stay
    // hidden and evaluateHatch would draw none.
    m_solid = false;
    buildUserDefinitions();
    changed();
    return Acad::eOk;
  }
  if (pattern == nullptr) return Acad::eInvalidInput;
  m_patternType = type;
  m_patternName = pattern->name.c_str();
  m_solid = isSolidName(pattern->name.c_str());
  // A solid fill leaves this list empty, so later angle and scale changes find no lines to alter
  // but are still remembered for the next pattern.
  m_defs.clear();
  if (!m_solid) {
    // The catalogue's lines in degrees and in each line's own frame become radians and
    // plane vectors, then take this hatch's scale and angle.
    for (const TzHatchPatternLine& line : pattern->lines) {
      TzHatchPatternLine def = line;
      // The factor is pi / 180, so 45 degrees becomes about 0.785 radians.
      def.angle = tzNormalizeAngle(line.angle * (kHalfPi / 90.0));
      const double c = std::cos(def.angle), s = std::sin(def.angle);
      // The offset is given along and across its line, so it is turned by the line's own angle.
      // For a line at 90 degrees, (0, 1) becomes (-1, 0) in the plane.
      def.offsetX = line.offsetX * c - line.offsetY * s;
      def.offsetY = line.offsetX * s + line.offsetY * c;
      m_defs.push_back(def);
    }
    // Catalogue lines start at scale 1 and angle 0, so the hatch's full scale and angle are
    // applied here. The later setters apply only the change.
    scaleDefinitions(m_scale);
    turnDefinitions(m_angle);
  }
  changed();
  return Acad::eOk;
}

AcDbHatch::HatchPatternType AcDbHatch::patternType() const {
  assertReadEnabled();
  return m_patternType;
}

const char* AcDbHatch::patternName() const {
  assertReadEnabled();
  return m_patternName.GetString();
}

bool AcDbHatch::isSolidFill() const {
  assertReadEnabled();
  return m_solid;
}

// A user-defined pattern is rebuilt from the new angle. Catalogue and file lines have no such
// source, so their stored lines are turned.
Acad::ErrorStatus AcDbHatch::setPatternAngle(double radians) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(radians)) return Acad::eInvalidInput;
  if (AcDbFaultPlan* plan = faultPlanOf(this)) {
    Acad::ErrorStatus es = plan->check(AcDbFaultPlan::kHatchAngle);
    if (es != Acad::eOk) return es;
  }
  const double angle = tzNormalizeAngle(radians);
  if (m_patternType == kUserDefined) {
    m_angle = angle;
    buildUserDefinitions();
  } else {
    // Only the difference is applied, since the lines already carry the old angle: going from 0.5
    // to 0.75 turns them by 0.25. m_angle must therefore be updated afterwards.
    turnDefinitions(angle - m_angle);
    m_angle = angle;
  }
  changed();
  return Acad::eOk;
}

double AcDbHatch::patternAngle() const {
  assertReadEnabled();
  return m_angle;
}

Acad::ErrorStatus AcDbHatch::setPatternScale(double scale) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // Zero is refused because the next scale change divides by the stored value.
  if (!tzFinite(scale) || !(scale > 0.0)) return Acad::eInvalidInput;
  if (AcDbFaultPlan* plan = faultPlanOf(this)) {
    Acad::ErrorStatus es = plan->check(AcDbFaultPlan::kHatchScale);
    if (es != Acad::eOk) return es;
  }
  // A user-defined pattern is spaced by its spacing alone.
  if (m_patternType != kUserDefined) scaleDefinitions(scale / m_scale);
  m_scale = scale;
  changed();
  return Acad::eOk;
}

double AcDbHatch::patternScale() const {
  assertReadEnabled();
  return m_scale;
}

Acad::ErrorStatus AcDbHatch::setPatternSpace(double space) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(space) || !(space > 0.0)) return Acad::eInvalidInput;
  m_space = space;
  // Under another pattern type the spacing is merely stored. It takes effect when setPattern
  // switches to a user-defined pattern, and the evaluated segments stay valid until then.
  if (m_patternType == kUserDefined) {
    buildUserDefinitions();
    changed();
  }
  return Acad::eOk;
}

double AcDbHatch::patternSpace() const {
  assertReadEnabled();
  return m_space;
}

Acad::ErrorStatus AcDbHatch::setPatternDouble(bool isDouble) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_double = isDouble;
  // As with the spacing, the flag shapes the lines of a user-defined pattern only; for other types
  // it is just stored.
  if (m_patternType == kUserDefined) {
    buildUserDefinitions();
    changed();
  }
  return Acad::eOk;
}

bool AcDbHatch::patternDouble() const {
  assertReadEnabled();
  return m_double;
}

int AcDbHatch::numPatternDefinitions() const {
  assertReadEnabled();
  // setPatternData can store lines together with the solid flag, so the flag is tested rather than
  // relying on an empty list.
  return m_solid ? 0 : static_cast<int>(m_defs.size());
}

Acad::ErrorStatus AcDbHatch::getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY,
                                                    double& offsetX, double& offsetY,
                                                    AcGeDoubleArray& dashes) const {
  assertReadEnabled();
  // Tested before any output is written, so a bad index leaves the caller's variables and dashes
  // untouched.
  if (m_solid || !validIndex(index, m_defs.size())) return Acad::eInvalidIndex;
  const TzHatchPatternLine& def = m_defs[static_cast<std::size_t>(index)];
  angle = def.angle;
  baseX = def.baseX;
  baseY = def.baseY;
  offsetX = def.offsetX;
  offsetY = def.offsetY;
  dashes.removeAll();
  for (double d : def.dashes) dashes.append(d);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::setPatternData(HatchPatternType type, const char* name, double angle, double scale,
                                            double space, bool isDouble, bool solid,
                                            const std::vector<TzHatchPatternLine>& definitions) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (type != kUserDefined && type != kPreDefined && type != kCustomDefined) return Acad::eInvalidInput;
  if (!tzFinite(angle) || !tzFinite(scale) || !(scale > 0.0) || !tzFinite(space) || !(space > 0.0))
    return Acad::eInvalidInput;
  // The lines are checked in full before the first member is assigned, so one bad number refuses
  // the whole pattern and keeps the old one.
  for (const TzHatchPatternLine& def : definitions) {
    if (!tzFinite(def.angle) || !tzFinite(def.baseX) || !tzFinite(def.baseY) || !tzFinite(def.offsetX) ||
        !tzFinite(def.offsetY))
      return Acad::eInvalidInput;
    for (double d : def.dashes)
      if (!tzFinite(d)) return Acad::eInvalidInput;
  }
  m_patternType = type;
  m_patternName = (name == nullptr || *name == '\0') ? (type == kUserDefined ? "_USER" : "") : name;
  m_angle = tzNormalizeAngle(angle);
  m_scale = scale;
  m_space = space;
  m_double = isDouble;
  m_solid = solid;
  // The lines are taken as already scaled and rotated. Angle and scale are recorded beside them
  // without being applied again, and later setters work from these values.
  m_defs = definitions;
  for (TzHatchPatternLine& def : m_defs) def.angle = tzNormalizeAngle(def.angle);
  changed();
  return Acad::eOk;
}

// ---- loops

int AcDbHatch::numLoops() const {
  assertReadEnabled();
  return static_cast<int>(m_loops.size());
}

Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 loopType, const AcDbObjectIdArray& ids) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (ids.isEmpty()) return Acad::eInvalidInput;
  // The loop is built in a local object, so a failure part way adds nothing to m_loops.
  TzHatchLoop loop;
  Acad::ErrorStatus es = tzBuildHatchLoop(ids, TzPlaneAxes(m_normal), loop);
  if (es != Acad::eOk) return es;
  // The given bits are kept and the polyline bit added: kExternal (1) is stored as 3.
  loop.type = loopType | kPolyline;
  m_loops.push_back(std::move(loop));
  changed();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                                        const AcGeDoubleArray& bulges) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  const int n = vertices.length();
  // Bulges may be left out entirely, but a list of another length than the vertices is refused.
  if (n < 2 || (!bulges.isEmpty() && bulges.length() != n)) return Acad::eInvalidInput;
  TzHatchLoop loop;
  loop.type = loopType | kPolyline;
  loop.vertices.reserve(static_cast<std::size_t>(n));
  loop.bulges.reserve(static_cast<std::size_t>(n));
  bool curved = false;
  for (int i = 0; i < n; ++i) {
    const AcGePoint2d& p = vertices[i];
    // Missing bulges are stored as zeros, so the loop has one bulge per vertex. getLoopAt reads
    // both lists with the same index and depends on this.
    const double b = bulges.isEmpty() ? 0.0 : bulges[i];
    if (!tzFinite(p.x) || !tzFinite(p.y) || !tzFinite(b)) return Acad::eInvalidInput;
    curved = curved || b != 0.0;
    loop.vertices.push_back(p);
    loop.bulges.push_back(b);
  }
  // Two vertices enclose nothing unless an arc joins them.
  if (n == 2 && !curved) return Acad::eInvalidInput;
  m_loops.push_back(std::move(loop));
  changed();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getLoopAt(int index, Adesk::Int32& loopType, AcGePoint2dArray& vertices,
                                       AcGeDoubleArray& bulges) const {
  assertReadEnabled();
  if (!validIndex(index, m_loops.size())) return Acad::eInvalidIndex;
  const TzHatchLoop& loop = m_loops[static_cast<std::size_t>(index)];
  loopType = loop.type;
  vertices.removeAll();
  bulges.removeAll();
  for (std::size_t i = 0; i < loop.vertices.size(); ++i) {
    vertices.append(loop.vertices[i]);
    bulges.append(loop.bulges[i]);
  }
  return Acad::eOk;
}

Adesk::Int32 AcDbHatch::loopTypeAt(int index) const {
  assertReadEnabled();
  return validIndex(index, m_loops.size()) ? m_loops[static_cast<std::size_t>(index)].type : 0;
}

Acad::ErrorStatus AcDbHatch::removeLoopAt(int index) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!validIndex(index, m_loops.size())) return Acad::eInvalidIndex;
  // Later loops move down by one, so indices the caller holds beyond this one no longer name the
  // same loops.
  m_loops.erase(m_loops.begin() + index);
  changed();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getAssocObjIdsAt(int loopIndex, AcDbObjectIdArray& ids) const {
  assertReadEnabled();
  if (!validIndex(loopIndex, m_loops.size())) return Acad::eInvalidIndex;
  ids.removeAll();
  for (const AcDbObjectId& id : m_loops[static_cast<std::size_t>(loopIndex)].sources) ids.append(id);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getAssocObjIds(AcDbObjectIdArray& ids) const {
  assertReadEnabled();
  ids.removeAll();
  // Ids come out loop by loop without merging, so an entity named by two loops appears twice.
  for (const TzHatchLoop& loop : m_loops)
    for (const AcDbObjectId& id : loop.sources) ids.append(id);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::setAssocObjIdsAt(int loopIndex, const AcDbObjectIdArray& ids) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!validIndex(loopIndex, m_loops.size())) return Acad::eInvalidIndex;
  std::vector<AcDbObjectId>& sources = m_loops[static_cast<std::size_t>(loopIndex)].sources;
  // Replaces the loop's list and leaves out null ids, so fewer may be stored than were given. The
  // loop's geometry is its own copy and does not change, hence no call to changed().
  sources.clear();
  for (int i = 0; i < ids.length(); ++i)
    if (!ids[i].isNull()) sources.push_back(ids[i]);
  return Acad::eOk;
}

// ---- seed points

int AcDbHatch::numSeedPoints() const {
  assertReadEnabled();
  return static_cast<int>(m_seeds.size());
}

Acad::ErrorStatus AcDbHatch::getSeedPointAt(int index, AcGePoint2d& point) const {
  assertReadEnabled();
  if (!validIndex(index, m_seeds.size())) return Acad::eInvalidIndex;
  point = m_seeds[static_cast<std::size_t>(index)];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::appendSeedPoint(const AcGePoint2d& point) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(point.x) || !tzFinite(point.y)) return Acad::eInvalidInput;
  m_seeds.push_back(point);
  return Acad::eOk;
}

// ---- evaluation

Acad::ErrorStatus AcDbHatch::evaluateHatch(bool underEstimateNumLines) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // Old segments go first, so a failed evaluation cannot leave the former result marked as
  // current.
  changed();
  if (m_solid || m_loops.empty()) {
    // Nothing to draw still counts as evaluated: isEvaluated() answers true with zero lines.
    m_evaluated = true;
    return Acad::eOk;
  }
  // The style decides which loops take part in the fill; the pattern lines are then cut against
  // those loops.
  Acad::ErrorStatus es = tzComputeHatchFill(tzFillLoops(m_loops, m_style), m_defs, m_lines);
  m_evaluated = es == Acad::eOk;
  return es;
}

bool AcDbHatch::isEvaluated() const {
  assertReadEnabled();
  return m_evaluated;
}

int AcDbHatch::numHatchLines() const {
  assertReadEnabled();
  return static_cast<int>(m_lines.size());
}

Acad::ErrorStatus AcDbHatch::getHatchLineDataAt(int index, AcGePoint2d& start, AcGePoint2d& end) const {
  assertReadEnabled();
  if (!validIndex(index, m_lines.size())) return Acad::eInvalidIndex;
  start = m_lines[static_cast<std::size_t>(index)].start;
  end = m_lines[static_cast<std::size_t>(index)].end;
  return Acad::eOk;
}

// ---- geometry

Acad::ErrorStatus AcDbHatch::getGeomExtents(AcDbExtents& ext) const {
  assertReadEnabled();
  bool any = false;
  AcGePoint2d lo, hi;
  for (const TzHatchLoop& loop : m_loops) {
    AcGePoint2d l, h;
    // A loop that yields no box is passed over; if none yields one, the answer is eInvalidExtents
    // and ext is not touched.
    if (!tzLoopBox(loop, l, h)) continue;
    if (!any) {
      lo = l;
      hi = h;
      any = true;
    } else {
      lo.set(std::fmin(lo.x, l.x), std::fmin(lo.y, l.y));
      hi.set(std::fmax(hi.x, h.x), std::fmax(hi.y, h.y));
    }
  }
  if (!any) return Acad::eInvalidExtents;
  const TzPlaneAxes axes(m_normal);
  AcDbExtents box;
  // All four corners are needed because the plane may be tilted or turned against the world axes.
  // Two opposite corners alone could then give a box that is too small.
  box.addPoint(axes.toWorld(lo.x, lo.y, m_elevation));
  box.addPoint(axes.toWorld(hi.x, lo.y, m_elevation));
  box.addPoint(axes.toWorld(hi.x, hi.y, m_elevation));
  box.addPoint(axes.toWorld(lo.x, hi.y, m_elevation));
  ext = box;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::transformBy(const AcGeMatrix3d& xform) {
  const Acad::ErrorStatus allowed = checkTransform(xform);
  if (allowed != Acad::eOk) return allowed;
  // Only a similarity in the plane keeps arcs circular and the pattern a pattern.
  TzPlaneMap map;
  if (!tzMapPlane(xform, m_normal, m_elevation, map) || !map.similar) return Acad::eNotApplicable;
  // A negative determinant means the map reverses orientation: a = -1, b = c = 0, d = 1 gives -1.
  const bool mirrored = map.a * map.d - map.b * map.c < 0.0;
  for (TzHatchLoop& loop : m_loops) {
    for (AcGePoint2d& p : loop.vertices) p = map.apply(p);
    if (mirrored)
      for (double& b : loop.bulges) b = -b;
  }
  for (AcGePoint2d& p : m_seeds) p = map.apply(p);
  // The segments are moved with the hatch rather than dropped, so an evaluated hatch stays
  // evaluated.
  for (TzHatchSegment& seg : m_lines) {
    seg.start = map.apply(seg.start);
    seg.end = map.apply(seg.end);
  }
  // The map was computed from the old normal and elevation, so these are replaced only after it
  // exists.
  m_normal = map.normal;
  m_elevation = map.elevation;
  m_angle = map.mapAngle(m_angle);
  m_space *= map.scale;
  m_scale *= map.scale;
  if (m_patternType == kUserDefined) {
    // Angle and spacing were mapped just above, and the rebuild reads them, so it has to come
    // after.
    buildUserDefinitions();
  } else {
    for (TzHatchPatternLine& def : m_defs) {
      def.angle = map.mapAngle(def.angle);
      const AcGePoint2d base = map.apply(AcGePoint2d(def.baseX, def.baseY));
      // An offset is a vector, so only the linear part of the map applies. The base is a point and
      // goes through the full map, translation included.
      const double ox = map.a * def.offsetX + map.b * def.offsetY;
      const double oy = map.c * def.offsetX + map.d * def.offsetY;
      def.baseX = base.x;
      def.baseY = base.y;
      def.offsetX = ox;
      def.offsetY = oy;
      for (double& dash : def.dashes) dash *= map.scale;
    }
  }
  return Acad::eOk;
}

void AcDbHatch::remapIds(const AcDbIdMapping& mapping) {
  AcDbEntity::remapIds(mapping);
  // The loops' source entities are the ids this class adds to those of the base class, so they are
  // mapped here, loop by loop.
  for (TzHatchLoop& loop : m_loops) mapping.mapList(loop.sources);
}
