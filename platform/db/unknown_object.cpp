/*
 * Defines the run-time classes of objects that carry their own DXF name.
 */
#include "platform/db/unknown_object.h"

ACRX_DEFINE_MEMBERS(AcDbUnknownObject, AcDbObject, nullptr)
ACRX_DEFINE_MEMBERS(AcDbUnknownEntity, AcDbEntity, nullptr)
ACRX_DEFINE_MEMBERS(AcDbUnknownTableRecord, AcDbSymbolTableRecord, nullptr)
