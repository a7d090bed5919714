/*
 * Converts between a feature record and the extended data tags on an entity, with the GIS
 * catalogue deciding which fields a layer has and which group code each takes. findGroup locates
 * the application's tags for reading, replacing and the presence test. Both directions work on a
 * local copy and hand it over at the end, so a failure halfway leaves no partly filled record or
 * partly written entity. The overloads taking an id open the entity and pass it on.
 */
#include "services/entity_property.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <strings.h>

#include "platform/db/database.h"
#include "platform/db/entity.h"
#include "platform/db/host_services.h"
#include "platform/db/object_pointer.h"
#include "services/gis_core.h"

namespace {

bool isOurs(const RawTag& t) { return t.code == 1001 && strcasecmp(t.value.c_str(), kGisAppName) == 0; }

// [begin, end) of the tags of our application's group (after its 1001), begin == end == npos
// when there is none.
void findGroup(const RawTags& x, std::size_t& begin, std::size_t& end) {
  begin = end = std::string::npos;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (!isOurs(x[i])) continue;
    // For 1001 other, 1000, 1001 TZGIS, 1071, 1000, 1001 other, begin is 3 and end is 5. Only the
    // first such group is used.
    begin = i + 1;
    end = begin;
    while (end < x.size() && x[end].code != 1001) ++end;
    return;
  }
}

bool readInt32(const std::string& s, Adesk::Int32& out) {
  const char* b = s.c_str();
  while (*b == ' ') ++b;
  const char* e = s.c_str() + s.size();
  while (e > b && e[-1] == ' ') --e;
  long long v = 0;
  const auto r = std::from_chars(b, e, v);
  // Parsing into 64 bits lets values beyond 32 bits be refused instead of wrapped; r.ptr must
  // reach e, so "12a" fails. out is then unchanged.
  if (r.ec != std::errc() || r.ptr != e || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<Adesk::Int32>(v);
  return true;
}

bool readReal(const std::string& s, double& out) {
  const char* b = s.c_str();
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(b, &end);
  while (end != nullptr && *end == ' ') ++end;
  if (end == b || end == nullptr || *end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}

std::string realText(double v) {
  char buf[32];
  // Gives the shortest text that reads back as the same double, which fits in 32 characters.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

AcDbDatabase* dbOf(const AcDbEntity* ent) {
  // An entity not yet added to a drawing has no database, so the working one supplies the
  // catalogue.
  AcDbDatabase* db = ent->database();
  return db != nullptr ? db : acdbHostApplicationServices()->workingDatabase();
}

}  // namespace

bool HasGisAttributes(const AcDbEntity* ent) {
  if (ent == nullptr) return false;
  std::size_t b, e;
  findGroup(ent->xdata(), b, e);
  return b != std::string::npos;
}

int ReadEntityProperty(const AcDbEntity* ent, CFigureInfo& info, int) {
  info.Clear();
  if (ent == nullptr) return 0;
  const RawTags& x = ent->xdata();
  std::size_t b, e;
  findGroup(x, b, e);
  // The empty-group test must come before x[b] is read.
  if (b == std::string::npos || b == e || x[b].code != 1071) return 0;
  Adesk::Int32 layerId = -1;
  if (!readInt32(x[b].value, layerId)) return 0;
  const CGHGISLayer* layer = getLayer(layerId, 0, dbOf(ent), 0);
  if (layer == nullptr) return 0;
  CFigureInfo read;
  read.SetLayer(layer);
  // The layer id takes the first tag: with b 3 and e 5 there is one value.
  const std::size_t count = e - b - 1;
  if (count > layer->m_fields.size()) return 0;
  for (std::size_t i = 0; i < count; ++i) {
    const RawTag& t = x[b + 1 + i];
    const CGISFieldInfo& f = layer->m_fields[i];
    if (t.code != GisFieldGroupCode(f.m_fieldType)) return 0;
    COleVariant v;
    if (t.code == 1000) {
      if (!COleVariant::fromGbk(CString(t.value.c_str()), v)) return 0;
    } else if (t.code == 1071) {
      Adesk::Int32 n = 0;
      if (!readInt32(t.value, n)) return 0;
      v = COleVariant(static_cast<int>(n));
    } else {
      double d = 0;
      if (!readReal(t.value, d)) return 0;
      v = COleVariant(d);
    }
    if (!read.putValue(static_cast<int>(i), v)) return 0;
  }
  // The CAD layer comes from the entity itself, as it is not part of the stored tags.
  read.SetCADLayerName(ent->layer());
  info = read;
  return 1;
}

int ReadEntityProperty(const AcDbObjectId& id, CFigureInfo& info, int reserved) {
  info.Clear();
  AcDbEntityPointer ent(id, AcDb::kForRead);
  return ent.openStatus() == Acad::eOk ? ReadEntityProperty(ent.object(), info, reserved) : 0;
}

int WriteEntityProperty(AcDbEntity* ent, const CFigureInfo& info, int) {
  if (ent == nullptr || !ent->isWriteEnabled()) return 0;
  const CGHGISLayer* layer = getLayer(info.GetLayerId(), 0, dbOf(ent), 0);
  // Values are stored by position without field names, so a record with other fields would put
  // them under the wrong ones.
  if (layer == nullptr || !(layer->m_fields == info.fields())) return 0;
  RawTags group;
  group.push_back({1001, kGisAppName});
  group.push_back({1071, std::to_string(info.GetLayerId())});
  std::size_t last = 0;  // values written: up to the last that holds one
  for (std::size_t i = 0; i < info.values().size(); ++i)
    if (info.values()[i].vt != VT_EMPTY) last = i + 1;
  for (std::size_t i = 0; i < last; ++i) {
    const CGISFieldInfo& f = info.fields()[i];
    const COleVariant& v = info.values()[i];
    const int code = GisFieldGroupCode(f.m_fieldType);
    std::string text;
    if (code == 1000) {
      CString gbk;
      if (v.vt == VT_BSTR && !v.textAsGbk(gbk)) return 0;
      text = gbk.GetString();
    } else if (code == 1071) {
      text = std::to_string(v.vt == VT_I4 ? static_cast<int>(v.lVal) : 0);
    } else {
      text = realText(v.vt == VT_R8 ? v.dblVal : 0.0);
    }
    group.push_back({code, text});
  }
  RawTags x = ent->xdata();
  std::size_t b, e;
  findGroup(x, b, e);
  // b - 1 takes the group's own 1001 tag along. The new group can go at the very end because its
  // 1001 closes whatever group stands before it.
  if (b != std::string::npos) x.erase(x.begin() + static_cast<long>(b - 1), x.begin() + static_cast<long>(e));
  x.insert(x.end(), group.begin(), group.end());
  // The whole list is set at once, which is why the tags of other applications were copied into x.
  ent->setXData(x);
  return 1;
}

int WriteEntityProperty(const AcDbObjectId& id, const CFigureInfo& info, int reserved) {
  AcDbEntityPointer ent(id, AcDb::kForWrite);
  return ent.openStatus() == Acad::eOk ? WriteEntityProperty(ent.object(), info, reserved) : 0;
}
