/*
 * Supplies fresh sample entities for tests that run over several kinds, and turns an entity's
 * values into text so that a copy can be compared with its source by string equality. The sample
 * table is built once and holds makers, not entities, so each call of a maker gives a new object
 * that the caller owns. The block reference maker is the one that uses the drawing passed to it,
 * and it adds the shared block there on first need. Number output goes through the text helpers or
 * a stream of the same precision, so both sides of a comparison are printed alike.
 */
#include "tests/platform/db/db_entity_samples.h"
#include <cmath>
#include <sstream>
#include "platform/db/arc.h"
#include "platform/db/attribute.h"
#include "platform/db/attribute_definition.h"
#include "platform/db/block_reference.h"
#include "platform/db/symbol_table.h"
#include "platform/db/circle.h"
#include "platform/db/database.h"
#include "platform/db/ellipse.h"
#include "platform/db/line.h"
#include "platform/db/mtext.h"
#include "platform/db/point.h"
#include "platform/db/polyline.h"
#include "platform/db/polyline2d.h"
#include "platform/db/text.h"
#include "platform/ge/extents.h"
#include "tests/fixtures/drawing_builders.h"

namespace {
// Turns degrees into radians, the unit the angle setters take: 30 * kDeg is about 0.5236.
constexpr double kDeg = 3.14159265358979323846 / 180;

// Also used for attributes and attribute definitions, which pass as AcDbText. The string mixes
// ASCII and Chinese characters, so a copy that spoils the encoding shows up as a difference.
void fillText(AcDbText* t) {
  t->setPosition(AcGePoint3d(1, 2, 0));
  t->setTextString("AB中文");
  t->setHeight(3);
  t->setRotation(20 * kDeg);
  t->setWidthFactor(0.8);
  t->setOblique(15 * kDeg);
}

// A block "SAMPLE" of the drawing (made once): a square and a circle off the origin.
AcDbObjectId sampleBlock(AcDbDatabase* db) {
  AcDbObjectId id;
  AcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, AcDb::kForRead) == Acad::eOk) {
    // The answer is not looked at: the code counts on id staying null when the name is missing,
    // and the null test below decides.
    table->getAt("SAMPLE", id);
    // Closed before the block is added, since adding a block has to write to this same table and
    // an open reader would stand in the way.
    table->close();
  }
  if (!id.isNull()) return id;
  id = tzt::addBlock(db, "SAMPLE");
  tzt::addRectangle(id, 0, 0, 4, 3);
  // The circle spans x 4.5 to 7.5 and y -0.5 to 2.5, so it lies clear of the rectangle and widens
  // the block's box to the right and below zero.
  tzt::appendTo(id, new AcDbCircle(AcGePoint3d(6, 1, 0), AcGeVector3d::kZAxis, 1.5));
  return id;
}

// Seventeen significant digits are enough to tell any two different doubles apart, so equal text
// means equal coordinates. The price is noise such as 0.10000000000000001 for 0.1.
std::string text(const AcGePoint3d& p) {
  std::ostringstream o;
  o.precision(17);
  o << "(" << p.x << ", " << p.y << ", " << p.z << ")";
  return o.str();
}
std::string text(const AcGeVector3d& v) { return text(AcGePoint3d(v.x, v.y, v.z)); }
std::string text(const AcGePoint2d& p) { return text(AcGePoint3d(p.x, p.y, 0)); }
}  // namespace

const std::vector<EntitySample>& entitySamples() {
  static const std::vector<EntitySample> samples = {
      {"line",
       [](AcDbDatabase*) -> AcDbEntity* { return new AcDbLine(AcGePoint3d(1, 2, 0), AcGePoint3d(5, 7, 1)); }},
      {"point", [](AcDbDatabase*) -> AcDbEntity* { return new AcDbPoint(AcGePoint3d(3, 4, 0)); }},
      {"circle",
       [](AcDbDatabase*) -> AcDbEntity* { return new AcDbCircle(AcGePoint3d(2, 3, 0), AcGeVector3d::kZAxis, 4); }},
      {"arc",
       [](AcDbDatabase*) -> AcDbEntity* { return new AcDbArc(AcGePoint3d(1, 1, 0), 5, 30 * kDeg, 200 * kDeg); }},
      {"ellipse",
       [](AcDbDatabase*) -> AcDbEntity* {
         // The major axis has length sqrt(40), about 6.32, and the ratio 0.5 makes the minor one
         // about 3.16. Parameters 0.3 to 4.0 leave it open, so both ends have to survive a copy.
         return new AcDbEllipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(6, 2, 0), 0.5, 0.3, 4.0);
       }},
      {"polyline",
       [](AcDbDatabase*) -> AcDbEntity* {
         AcDbPolyline* pl = new AcDbPolyline;
         pl->addVertexAt(0, AcGePoint2d(0, 0));
         // A bulge is the tangent of a quarter of the arc's angle: 0.5 gives about 106 degrees.
         // The vertices after it carry widths 1 to 2 and a bulge of the other sign.
         pl->addVertexAt(1, AcGePoint2d(10, 0), 0.5);
         pl->addVertexAt(2, AcGePoint2d(10, 8), 0, 1, 2);
         pl->addVertexAt(3, AcGePoint2d(0, 8), -0.3);
         pl->setClosed(true);
         return pl;
       }},
      {"polyline2d",
       [](AcDbDatabase*) -> AcDbEntity* {
         AcDb2dPolyline* pl = new AcDb2dPolyline;
         pl->setDefaultStartWidth(0.5);
         Tz2dVertex v;
         v.position.set(0, 0);
         pl->appendVertex(v);
         v.position.set(6, 1);
         v.bulge = 1;
         pl->appendVertex(v);
         v.position.set(3, 5);
         // The same vertex value is reused for all three points, so the bulge of 1, a half circle,
         // has to be put back to 0 here or the last vertex would carry it too.
         v.bulge = 0;
         pl->appendVertex(v);
         pl->makeClosed();
         return pl;
       }},
      {"text",
       [](AcDbDatabase*) -> AcDbEntity* {
         AcDbText* t = new AcDbText;
         fillText(t);
         return t;
       }},
      {"text centred",
       [](AcDbDatabase*) -> AcDbEntity* {
         AcDbText* t = new AcDbText;
         fillText(t);
         t->setHorizontalMode(AcDb::kTextCenter);
         t->setVerticalMode(AcDb::kTextVertMid);
         t->setAlignmentPoint(AcGePoint3d(4, 5, 0));
         return t;
       }},
      {"attribute definition",
       [](AcDbDatabase*) -> AcDbEntity* {
         AcDbAttributeDefinition* d = new AcDbAttributeDefinition;
         fillText(d);
         d->setTag("NAME");
         d->setPrompt("名称");
         d->setConstant(true);
         d->setFieldLength(12);
         return d;
       }},
      {"attribute",
       [](AcDbDatabase*) -> AcDbEntity* {
         AcDbAttribute* a = new AcDbAttribute;
         fillText(a);
         a->setTag("NO");
         a->setPreset(true);
         return a;
       }},
      {"mtext",
       [](AcDbDatabase*) -> AcDbEntity* {
         AcDbMText* m = new AcDbMText;
         m->setLocation(AcGePoint3d(2, 9, 0));
         // In MText \P starts a new paragraph and {\H2x;...} doubles the height inside the braces;
         // the contents must come through with these codes untouched.
         m->setContents("第一行\\P{\\H2x;second} line");
         m->setTextHeight(2);
         m->setWidth(30);
         m->setAttachment(AcDbMText::kMiddleCenter);
         m->setRotation(10 * kDeg);
         return m;
       }},
      {"block reference",
       [](AcDbDatabase* db) -> AcDbEntity* {
         AcDbBlockReference* r = new AcDbBlockReference(AcGePoint3d(20, 10, 0), sampleBlock(db));
         r->setRotation(30 * kDeg);
         r->setScaleFactors(AcGeScale3d(1.5, 1.5, 1.5));
         return r;
       }},
  };
  return samples;
}

// Needs a non-null entity. The kind tests are independent, not an else chain, because an attribute
// is also a text: it prints the text values first and then its own tag and flags. A kind with no
// test here gives just the common part.
std::string describeEntity(const AcDbEntity* ent) {
  std::ostringstream o;
  o.precision(17);
  // The layer is told by its handle, so two entities agree here when the handles agree, whatever
  // the layers are called.
  o << ent->isA()->name() << " layer=" << ent->layerId().handle().toString() << " color=" << ent->colorIndex();
  if (const AcDbLine* l = AcDbLine::cast(ent))
    o << " " << text(l->startPoint()) << text(l->endPoint()) << text(l->normal()) << l->thickness();
  if (const AcDbPoint* p = AcDbPoint::cast(ent))
    o << " " << text(p->position()) << text(p->normal()) << p->thickness();
  if (const AcDbCircle* c = AcDbCircle::cast(ent))
    o << " " << text(c->center()) << c->radius() << text(c->normal()) << c->thickness();
  if (const AcDbArc* a = AcDbArc::cast(ent))
    o << " " << text(a->center()) << a->radius() << " " << a->startAngle() << " " << a->endAngle()
      << text(a->normal());
  if (const AcDbEllipse* e = AcDbEllipse::cast(ent))
    o << " " << text(e->center()) << text(e->majorAxis()) << text(e->normal()) << e->radiusRatio() << " "
      << e->startParam() << " " << e->endParam();
  if (const AcDbPolyline* pl = AcDbPolyline::cast(ent)) {
    o << " closed=" << pl->isClosed() << " elev=" << pl->elevation() << text(pl->normal());
    for (unsigned int i = 0; i < pl->numVerts(); ++i) {
      AcGePoint2d p;
      double b = 0, s = 0, w = 0;
      pl->getPointAt(i, p);
      pl->getBulgeAt(i, b);
      pl->getWidthsAt(i, s, w);
      o << " " << text(p) << b << "/" << s << "/" << w;
    }
  }
  if (const AcDb2dPolyline* pl = AcDb2dPolyline::cast(ent)) {
    o << " closed=" << pl->isClosed() << " type=" << pl->polyType() << " w=" << pl->defaultStartWidth() << "/"
      << pl->defaultEndWidth() << " elev=" << pl->elevation() << text(pl->normal());
    for (int i = 0; i < pl->numVerts(); ++i) {
      Tz2dVertex v;
      pl->getVertexAt(i, v);
      o << " " << text(v.position) << v.bulge << "/" << v.startWidth << "/" << v.endWidth << "/" << v.flags;
    }
  }
  if (const AcDbText* t = AcDbText::cast(ent))
    o << " " << text(t->position()) << text(t->alignmentPoint()) << " '" << t->textStringConst()
      << "' h=" << t->height() << " r=" << t->rotation() << " wf=" << t->widthFactor() << " ob=" << t->oblique()
      << " modes=" << t->horizontalMode() << t->verticalMode() << " mirror=" << t->isMirroredInX()
      << t->isMirroredInY() << text(t->normal());
  if (const AcDbAttributeDefinition* d = AcDbAttributeDefinition::cast(ent))
    o << " tag=" << d->tagConst() << " prompt=" << d->promptConst() << " flags=" << d->isInvisible()
      << d->isConstant() << d->isVerifiable() << d->isPreset() << " len=" << d->fieldLength();
  if (const AcDbAttribute* a = AcDbAttribute::cast(ent))
    o << " tag=" << a->tagConst() << " flags=" << a->isInvisible() << a->isConstant() << a->isVerifiable()
      << a->isPreset() << " len=" << a->fieldLength();
  if (const AcDbMText* m = AcDbMText::cast(ent))
    o << " " << text(m->location()) << " '" << m->contentsConst() << "' h=" << m->textHeight()
      << " w=" << m->width() << " at=" << m->attachment() << " r=" << m->rotation() << text(m->normal());
  if (const AcDbBlockReference* r = AcDbBlockReference::cast(ent)) {
    const AcGeScale3d s = r->scaleFactors();
    o << " block=" << r->blockTableRecord().handle().toString() << text(r->position()) << " r=" << r->rotation()
      << " s=" << s.sx << "," << s.sy << "," << s.sz << text(r->normal());
  }
  return o.str();
}

std::string describeExtents(const AcDbExtents& ext) {
  return "min " + text(ext.minPoint()) + " max " + text(ext.maxPoint());
}

::testing::AssertionResult sameExtents(const AcDbExtents& a, const AcDbExtents& b, double tol) {
  // The tolerance grows with the diagonal of box a but not below size 1: a diagonal of 1000 with
  // 1e-9 allows 1e-6, a diagonal of 0.01 still allows 1e-9. A NaN corner fails the comparison and
  // so gives a failure.
  const double size = std::max(1.0, (a.maxPoint() - a.minPoint()).length());
  if (a.minPoint().distanceTo(b.minPoint()) <= tol * size && a.maxPoint().distanceTo(b.maxPoint()) <= tol * size)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << describeExtents(a) << " vs " << describeExtents(b);
}
