/*
 * Reads and sets system variables by name, from two sources. The editor's own variables live in a
 * table with types and limits; the drawing's variables are read from and written to the working
 * database. acedGetVar and acedSetVar both ask the fault plan first, then look in the editor's
 * table, then among the drawing names, so the editor's variables work even with no working
 * database. Values travel in a resbuf whose restype says which member of resval is valid, and a
 * value of the wrong type or out of range is refused with RTERROR.
 */
#include "platform/ed/system_variables.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/layout_manager.h"
#include "platform/db/resbuf.h"
#include "platform/db/symbol_table.h"
#include "platform/ed/editor.h"
#include "platform/mbcs/mbcs.h"

void TzSystemVariables::reset() {
  const double big = std::numeric_limits<double>::max();
  // Each row is name, type, the short, real and string defaults, then the lowest and highest value
  // accepted. Only the default that matches the type is used. A lower limit of 1e-12 keeps zero
  // out: LTSCALE 0 is refused, while DIMSCALE 0 is accepted.
  m_vars = {
      {"CMDECHO", kShort, 1, 0, "", 0, 1},         {"OSMODE", kShort, 4133, 0, "", 0, 32767},
      {"DIMSCALE", kReal, 0, 1.0, "", 0, big},     {"LTSCALE", kReal, 0, 1.0, "", 1e-12, big},
      {"TEXTSIZE", kReal, 0, 2.5, "", 1e-12, big}, {"PLINEWID", kReal, 0, 0.0, "", 0, big},
      {"FILEDIA", kShort, 1, 0, "", 0, 1},         {"ATTREQ", kShort, 1, 0, "", 0, 1},
      {"ATTDIA", kShort, 0, 0, "", 0, 1},          {"PICKFIRST", kShort, 1, 0, "", 0, 1},
      {"HIGHLIGHT", kShort, 1, 0, "", 0, 1},       {"ORTHOMODE", kShort, 0, 0, "", 0, 1},
      {"MIRRTEXT", kShort, 0, 0, "", 0, 1},        {"EXPERT", kShort, 0, 0, "", 0, 5},
      {"PDMODE", kShort, 0, 0, "", 0, 100},        {"PDSIZE", kReal, 0, 0.0, "", -big, big},
      {"MEASUREMENT", kShort, 1, 0, "", 0, 1},     {"INSUNITS", kShort, 4, 0, "", 0, 24},
      {"CECOLOR", kString, 0, 0, "BYLAYER", 0, 0},
  };
}

// Ignores case. The pointer leads into m_vars, so do not keep it across reset(), which refills the
// table. acedGetVar and acedSetVar rule out a null name before calling.
TzSystemVariables::Var* TzSystemVariables::find(const char* name) {
  for (Var& v : m_vars)
    if (_mbsicmp(v.name, name) == 0) return &v;
  return nullptr;
}

namespace {

// The drawing variables.
enum DbVar { kNotDb, kClayer, kTextStyle, kCeltype, kTilemode, kCtab, kExtmin, kExtmax };

DbVar dbVarOf(const char* name) {
  static const struct {
    const char* name;
    DbVar var;
  } table[] = {{"CLAYER", kClayer}, {"TEXTSTYLE", kTextStyle}, {"CELTYPE", kCeltype}, {"TILEMODE", kTilemode},
               {"CTAB", kCtab},     {"EXTMIN", kExtmin},       {"EXTMAX", kExtmax}};
  for (const auto& e : table)
    if (_mbsicmp(e.name, name) == 0) return e.var;
  return kNotDb;
}

// The copy comes from malloc and is not freed here: it passes to the caller of acedGetVar inside
// the result.
char* dupString(const char* s) {
  const std::size_t n = std::strlen(s);
  char* copy = static_cast<char*>(std::malloc(n + 1));
  if (copy != nullptr) std::memcpy(copy, s, n + 1);
  return copy;
}

int answerString(resbuf* result, const char* text) {
  // Copied before result is filled, so running out of memory leaves its type and value as they
  // were.
  char* copy = dupString(text);
  if (copy == nullptr) return RTERROR;
  result->restype = RTSTR;
  result->resval.rstring = copy;
  return RTNORM;
}

int answerPoint(resbuf* result, const AcGePoint3d& p) {
  result->restype = RT3DPOINT;
  result->resval.rpoint[0] = p.x;
  result->resval.rpoint[1] = p.y;
  result->resval.rpoint[2] = p.z;
  return RTNORM;
}

// The name of a symbol table record, read without opening it.
int answerRecordName(resbuf* result, AcDbObjectId id) {
  const CString* name = AcDbSymbolTableRecord::nameOfRecord(id);
  // A record whose name cannot be had reads as an empty string with RTNORM, not as an error.
  return answerString(result, name != nullptr ? name->GetString() : "");
}

int getDbVar(DbVar var, AcDbDatabase* db, resbuf* result) {
  switch (var) {
    case kClayer: return answerRecordName(result, db->clayer());
    case kTextStyle: return answerRecordName(result, db->textstyle());
    case kCeltype: return answerRecordName(result, db->celtype());
    case kTilemode:
      result->restype = RTSHORT;
      result->resval.rint = db->tilemode() ? 1 : 0;
      return RTNORM;
    case kCtab: {
      CString name;
      AcDbLayoutManager* lm = acdbHostApplicationServices()->layoutManager();
      if (lm == nullptr || lm->getActiveLayoutName(name, true, db) != Acad::eOk) return RTERROR;
      return answerString(result, name);
    }
    case kExtmin: return answerPoint(result, db->extmin());
    case kExtmax: return answerPoint(result, db->extmax());
    case kNotDb: break;
  }
  return RTERROR;
}

// Accepts both integer codes, so a caller may pass RTSHORT or RTLONG for the same variable. On
// false, out is left as it was.
bool isInteger(const resbuf* v, long& out) {
  if (v->restype == RTSHORT) {
    out = v->resval.rint;
    return true;
  }
  if (v->restype == RTLONG) {
    out = v->resval.rlong;
    return true;
  }
  return false;
}

int setRecordVar(AcDbObjectId tableId, const resbuf* value, AcDbDatabase* db, DbVar var) {
  if (value->restype != RTSTR || value->resval.rstring == nullptr) return RTERROR;
  const AcDbObjectId id = AcDbSymbolTable::lookupRecord(tableId, value->resval.rstring);
  // A name the lookup does not find is refused; no record is added for it.
  if (id.isNull()) return RTERROR;
  // Stays in force if var is none of the three handled below, which then gives RTERROR.
  Acad::ErrorStatus es = Acad::eInvalidInput;
  if (var == kClayer) {
    // A frozen layer cannot be current: what is drawn on it would not show.
    AcDbLayerTableRecord* layer = nullptr;
    if (acdbOpenObject(layer, id, AcDb::kForRead) != Acad::eOk) return RTERROR;
    const bool frozen = layer->isFrozen();
    // Closed before the test, so the frozen exit does not leave the layer open.
    layer->close();
    if (frozen) return RTERROR;
    es = db->setClayer(id);
  } else if (var == kTextStyle) es = db->setTextstyle(id);
  else if (var == kCeltype) es = db->setCeltype(id);
  return es == Acad::eOk ? RTNORM : RTERROR;
}

int setDbVar(DbVar var, AcDbDatabase* db, const resbuf* value) {
  switch (var) {
    case kClayer: return setRecordVar(db->layerTableId(), value, db, var);
    case kTextStyle: return setRecordVar(db->textStyleTableId(), value, db, var);
    case kCeltype: return setRecordVar(db->linetypeTableId(), value, db, var);
    case kTilemode: {
      long v = 0;
      // Only 0 and 1 count: 2 is refused, not taken as true.
      if (!isInteger(value, v) || (v != 0 && v != 1)) return RTERROR;
      return db->setTilemode(v == 1) == Acad::eOk ? RTNORM : RTERROR;
    }
    case kCtab: {
      if (value->restype != RTSTR || value->resval.rstring == nullptr) return RTERROR;
      AcDbLayoutManager* lm = acdbHostApplicationServices()->layoutManager();
      if (lm == nullptr) return RTERROR;
      AcDbObjectId layoutId;
      if (lm->findLayoutNamed(value->resval.rstring, layoutId, db) != Acad::eOk) return RTERROR;
      return lm->setCurrentLayoutId(layoutId) == Acad::eOk ? RTNORM : RTERROR;
    }
    case kExtmin:
    case kExtmax:  // follow what model space holds
    case kNotDb: break;
  }
  return RTERROR;
}

int getEditorVar(const TzSystemVariables::Var& v, resbuf* result) {
  switch (v.type) {
    case TzSystemVariables::kShort:
      result->restype = RTSHORT;
      result->resval.rint = v.shortValue;
      return RTNORM;
    case TzSystemVariables::kReal:
      result->restype = RTREAL;
      result->resval.rreal = v.realValue;
      return RTNORM;
    case TzSystemVariables::kString: return answerString(result, v.stringValue.c_str());
  }
  return RTERROR;
}

int setEditorVar(TzSystemVariables::Var& v, const resbuf* value) {
  long i = 0;
  switch (v.type) {
    case TzSystemVariables::kShort:
      // The range is checked on the long, before narrowing: 70000 for OSMODE is over 32767 and is
      // refused instead of being changed by the cast. A real value is refused even if whole, such
      // as 1.0.
      if (!isInteger(value, i) || i < v.minValue || i > v.maxValue) return RTERROR;
      v.shortValue = static_cast<short>(i);
      return RTNORM;
    case TzSystemVariables::kReal: {
      double r = 0;
      // Integers are widened, so LTSCALE set with an RTSHORT of 2 stores 2.0.
      if (value->restype == RTREAL || value->restype == RTANG) r = value->resval.rreal;
      else if (isInteger(value, i)) r = static_cast<double>(i);
      else return RTERROR;
      // NaN compares false with both limits and would pass them, hence the separate isfinite test.
      if (!std::isfinite(r) || r < v.minValue || r > v.maxValue) return RTERROR;
      v.realValue = r;
      return RTNORM;
    }
    // The limits are not consulted for strings, and an empty one is accepted.
    case TzSystemVariables::kString:
      if (value->restype != RTSTR || value->resval.rstring == nullptr) return RTERROR;
      v.stringValue = value->resval.rstring;
      return RTNORM;
  }
  return RTERROR;
}

}  // namespace

int acedGetVar(const char* name, resbuf* result) {
  if (name == nullptr || result == nullptr) return RTERROR;
  const int refused = tzEditor().faultPlan().check(TzEditorFaultPlan::kGetVar, name);
  if (refused != RTNORM) return refused;
  // Makes the answer a chain of one buffer. It comes after the refusal test, so a refused call
  // leaves result untouched.
  result->rbnext = nullptr;
  if (TzSystemVariables::Var* v = tzEditor().systemVariables().find(name)) return getEditorVar(*v, result);
  const DbVar var = dbVarOf(name);
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (var == kNotDb || db == nullptr) return RTERROR;
  return getDbVar(var, db, result);
}

// Reads only the first buffer of value; its rbnext is not followed.
int acedSetVar(const char* name, const resbuf* value) {
  if (name == nullptr || value == nullptr) return RTERROR;
  const int refused = tzEditor().faultPlan().check(TzEditorFaultPlan::kSetVar, name);
  if (refused != RTNORM) return refused;
  if (TzSystemVariables::Var* v = tzEditor().systemVariables().find(name)) return setEditorVar(*v, value);
  const DbVar var = dbVarOf(name);
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (var == kNotDb || db == nullptr) return RTERROR;
  return setDbVar(var, db, value);
}
