/*
 * Copies are memberwise; the record holds plain values and ids, never open objects.
 */
#include "legend/acad_acdb_text.h"

CAcadAcDbText::CAcadAcDbText() = default;

CAcadAcDbText::CAcadAcDbText(const CAcadAcDbText& other) = default;

CAcadAcDbText& CAcadAcDbText::operator=(const CAcadAcDbText& other) = default;

CAcadAcDbText::~CAcadAcDbText() = default;
