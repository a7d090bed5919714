#pragma once
// Feature attributes: the extended data of a feature entity under the application "TZGIS":
//   1001 "TZGIS", 1071 the GIS layer id, then one value per field of that layer, in field
//   order: 1000 text, 1071 integer, 1040 real (as the field's type asks).
// Fewer values than fields leave the rest empty. Extended data of other applications on the
// entity is kept as it is.
#include "platform/db/object_id.h"
#include "services/figure_info.h"

class AcDbDatabase;
class AcDbEntity;

constexpr const char* kGisAppName = "TZGIS";

// Fills info from the entity's attributes (the entity open for read or write, or its id,
// which is opened for read and closed). Non-zero with info filled; 0 with info cleared when
// the entity has no attributes, names a layer its drawing's catalogue lacks, or carries
// attributes that do not fit the layer (a missing layer id, a value under another group
// code than its field's type, more values than fields, a number that does not read): such
// an entity is no feature. reserved: pass 0.
int ReadEntityProperty(const AcDbEntity* ent, CFigureInfo& info, int reserved = 0);
int ReadEntityProperty(const AcDbObjectId& id, CFigureInfo& info, int reserved = 0);

// Stores info as the attributes of the entity (open for write, or by id: opened for write and
// closed), replacing any it had. Values are written for every field up to the last one that
// holds a value; an empty value before it is written as "" or 0. Non-zero when stored; 0 and
// the entity unchanged when the record's layer is not in the drawing's catalogue or its
// fields are not that layer's fields (a record read before the catalogue changed).
// reserved: pass 1.
int WriteEntityProperty(AcDbEntity* ent, const CFigureInfo& info, int reserved = 1);
int WriteEntityProperty(const AcDbObjectId& id, const CFigureInfo& info, int reserved = 1);

// Whether the entity carries an attribute group at all (well formed or not).
bool HasGisAttributes(const AcDbEntity* ent);
