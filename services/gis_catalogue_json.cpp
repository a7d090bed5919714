/*
 * Turns a layer catalogue into JSON text and back. Reading parses the text, then walks it from
 * catalogueFrom down through layerFrom and fieldFrom, each handing its own path to the helpers
 * below it. The first value that cannot be taken is thrown as Bad and becomes a single message at
 * the top, so the caller's catalogue is replaced only when the whole text is accepted. Names and
 * other catalogue texts are UTF-8 in JSON and GBK in memory, so they are converted on the way in
 * and out. The key names are spelled out once for each direction and must stay in step.
 */
#include "services/gis_catalogue_json.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/mbcs/code_page.h"
#include "platform/mbcs/mbcs.h"

namespace {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

// Indexed by m_geometryType, so the order is fixed: 0 point, 1 line, 2 area.
const char* const kKinds[] = {"point", "line", "area"};

// A value that cannot be taken: the error names its path.
struct Bad {
  // Grows on the way down, for instance $.layers[0].cad_layers[1] for the second CAD layer of the
  // first layer.
  std::string path;
  std::string what;
};

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

const json* member(const json& obj, const char* key) {
  // An absent key gives null, while a key holding JSON null gives a pointer to that value; callers
  // that treat the two alike test is_null themselves. The pointer leads into the parsed document
  // and lives no longer than it.
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

// Both bounds are inclusive. hi must not be negative, because it is cast to unsigned for the first
// comparison.
std::int64_t integerAt(const json& v, const std::string& path, std::int64_t lo, std::int64_t hi) {
  if (!v.is_number_integer()) throw Bad{path, "an integer was expected"};
  std::int64_t n = 0;
  if (v.is_number_unsigned()) {
    const std::uint64_t u = v.get<std::uint64_t>();
    // Compared before the cast: 18446744073709551615 would otherwise turn into -1 and pass where
    // lo is -1, as it is for summary_layer.
    if (u > static_cast<std::uint64_t>(hi))
      throw Bad{path, "out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")"};
    n = static_cast<std::int64_t>(u);
  } else {
    n = v.get<std::int64_t>();
  }
  if (n < lo || n > hi) throw Bad{path, "out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")"};
  return n;
}

double realAt(const json& v, const std::string& path) {
  if (!v.is_number()) throw Bad{path, "a number was expected"};
  const double d = v.get<double>();
  if (!std::isfinite(d)) throw Bad{path, "a finite number was expected"};
  return d;
}

// Text in the drawing's code page.
CString textAt(const json& v, const std::string& path) {
  if (!v.is_string()) throw Bad{path, "a string was expected"};
  std::string gbk;
  // A valid string can still fail here: an emoji, for example, has no GBK code.
  if (!tzConvert(v.get<std::string>(), "UTF-8", "GBK", gbk))
    throw Bad{path, "holds a character the drawing's code page (936) cannot hold"};
  return CString(gbk.c_str());
}

int intMember(const json& obj, const char* key, const std::string& path, int dflt, std::int64_t lo,
              std::int64_t hi) {
  const json* v = member(obj, key);
  // Only an absent key gives dflt. A JSON null goes on to integerAt and is refused, unlike in
  // textMember, where it also means the default.
  return v == nullptr ? dflt : static_cast<int>(integerAt(*v, path + "." + key, lo, hi));
}
CString textMember(const json& obj, const char* key, const std::string& path, const CString& dflt) {
  const json* v = member(obj, key);
  return v == nullptr || v->is_null() ? dflt : textAt(*v, path + "." + key);
}

// Ignores case, so ROAD and Road count as the same layer or field.
bool sameName(const CString& a, const CString& b) { return _mbsicmp(a.GetString(), b.GetString()) == 0; }

CGISFieldInfo fieldFrom(const json& f, const std::string& path) {
  if (!f.is_object()) throw Bad{path, "an object was expected"};
  CGISFieldInfo info;
  const json* name = member(f, "name");
  if (name == nullptr) throw Bad{path + ".name", "missing"};
  info.m_fieldName = textAt(*name, path + ".name");
  if (info.m_fieldName.IsEmpty()) throw Bad{path + ".name", "a field needs a name"};
  const json* type = member(f, "type");
  if (type == nullptr) throw Bad{path + ".type", "missing"};
  info.m_fieldType = static_cast<int>(integerAt(*type, path + ".type", INT32_MIN, INT32_MAX));
  if (!IsGisFieldType(info.m_fieldType))
    throw Bad{path + ".type",
              "type " + std::to_string(info.m_fieldType) +
                  " cannot be held by feature attributes (1 text, 2 integer, 3 rounded real, 4 real)"};
  info.m_decimals = intMember(f, "decimals", path, 0, 0, 15);
  info.m_precision = intMember(f, "precision", path, 0, 0, 15);
  return info;
}

CGHGISLayer layerFrom(const json& j, const std::string& path) {
  if (!j.is_object()) throw Bad{path, "an object was expected"};
  CGHGISLayer l;
  const json* id = member(j, "id");
  if (id == nullptr) throw Bad{path + ".id", "missing"};
  // Ids start at 0, which keeps -1 free to mean no summary layer.
  l.m_layerId = static_cast<Adesk::Int32>(integerAt(*id, path + ".id", 0, INT32_MAX));
  const json* name = member(j, "name");
  if (name == nullptr) throw Bad{path + ".name", "missing"};
  l.m_layerName = textAt(*name, path + ".name");
  if (l.m_layerName.IsEmpty()) throw Bad{path + ".name", "a layer needs a name"};
  const json* kind = member(j, "kind");
  if (kind == nullptr) throw Bad{path + ".kind", "missing"};
  if (!kind->is_string()) throw Bad{path + ".kind", "a string was expected"};
  // Stays -1 when no name matches, which the check after the loop turns into an error. The
  // comparison is exact, so "Point" is an unknown kind.
  l.m_geometryType = -1;
  for (int k = 0; k < 3; ++k)
    if (kind->get<std::string>() == kKinds[k]) l.m_geometryType = k;
  if (l.m_geometryType < 0)
    throw Bad{path + ".kind", "unknown kind " + quoted(kind->get<std::string>()) + " (point, line or area)"};
  const json* cad = member(j, "cad_layers");
  if (cad == nullptr) throw Bad{path + ".cad_layers", "missing"};
  if (!cad->is_array() || cad->empty())
    throw Bad{path + ".cad_layers", "a list of one or more layer names was expected"};
  for (std::size_t i = 0; i < cad->size(); ++i) {
    const std::string p = path + ".cad_layers[" + std::to_string(i) + "]";
    CString n = textAt((*cad)[i], p);
    // Trimmed before the tests, so " A " and "A" count as one layer and a name made of blanks is
    // refused.
    n.Trim();
    if (n.IsEmpty() || n.FindOneOf("<>/\\\":;?*|,=`") >= 0) throw Bad{p, "not a valid CAD layer name"};
    for (const CString& other : l.m_standLayers)
      if (sameName(other, n)) throw Bad{p, "the layer is listed twice"};
    l.m_standLayers.push_back(n);
  }
  CCADLayerInfo& look = l.m_cadLayerInfo;
  look.m_caption = textMember(j, "caption", path, l.m_layerName);
  look.m_styleText = textMember(j, "style", path, "");
  look.m_colorIndex = intMember(j, "colour", path, 7, -256, 256);
  // Without a width the look keeps the default it was constructed with; a JSON null is not a
  // number and is refused.
  if (const json* w = member(j, "width")) look.m_lineWidth = realAt(*w, path + ".width");
  look.m_hatchPattern = textMember(j, "hatch", path, "");
  look.m_textStyle = textMember(j, "text_style", path, "");
  if (const json* s = member(j, "label_symbol"); s != nullptr && !s->is_null()) {
    const std::string p = path + ".label_symbol";
    if (!s->is_object()) throw Bad{p, "an object or null was expected"};
    const json* block = member(*s, "block");
    if (block == nullptr) throw Bad{p + ".block", "missing"};
    l.m_labelSymbol.m_blockName = textAt(*block, p + ".block");
    if (l.m_labelSymbol.m_blockName.IsEmpty()) throw Bad{p + ".block", "a block name was expected"};
    if (const json* sc = member(*s, "scale")) {
      if (!sc->is_array() || sc->size() != 3) throw Bad{p + ".scale", "three numbers were expected"};
      double f[3];
      for (int k = 0; k < 3; ++k) f[k] = realAt((*sc)[k], p + ".scale[" + std::to_string(k) + "]");
      l.m_labelSymbol.m_scaleX = f[0];
      l.m_labelSymbol.m_scaleY = f[1];
      l.m_labelSymbol.m_scaleZ = f[2];
    }
    if (const json* pos = member(*s, "position")) {
      if (!pos->is_array() || pos->size() < 2 || pos->size() > 3)
        throw Bad{p + ".position", "[x, y] or [x, y, z] was expected"};
      // z stays 0 when only two coordinates are given: [5, 6] becomes (5, 6, 0).
      double c[3] = {0, 0, 0};
      for (std::size_t k = 0; k < pos->size(); ++k)
        c[k] = realAt((*pos)[k], p + ".position[" + std::to_string(k) + "]");
      l.m_labelSymbol.m_position = AcGePoint3d(c[0], c[1], c[2]);
    }
    l.m_hasLabelSymbol = true;
  }
  if (const json* fields = member(j, "fields"); fields != nullptr && !fields->is_null()) {
    if (!fields->is_array()) throw Bad{path + ".fields", "a list was expected"};
    for (std::size_t i = 0; i < fields->size(); ++i) {
      const std::string p = path + ".fields[" + std::to_string(i) + "]";
      CGISFieldInfo f = fieldFrom((*fields)[i], p);
      // Names must differ because getFieldIndex looks fields up by name, ignoring case, and would
      // reach only the first of two.
      for (const CGISFieldInfo& other : l.m_fields)
        if (sameName(other.m_fieldName, f.m_fieldName)) throw Bad{p + ".name", "the field is listed twice"};
      l.m_fields.push_back(f);
    }
  }
  if (const json* legend = member(j, "legend"); legend != nullptr && !legend->is_null()) {
    const std::string p = path + ".legend";
    if (!legend->is_object()) throw Bad{p, "an object was expected"};
    // These defaults apply to keys left out of a legend that is present. With no legend at all,
    // the style keeps the values it was constructed with.
    l.m_legendStyle.m_drawFrame = intMember(*legend, "frame", p, 1, INT32_MIN, INT32_MAX);
    l.m_legendStyle.m_drawSymbol = intMember(*legend, "symbol", p, 0, INT32_MIN, INT32_MAX);
    l.m_legendStyle.m_selected = intMember(*legend, "selected", p, 1, INT32_MIN, INT32_MAX);
    l.m_legendStyle.m_fillMode = intMember(*legend, "fill", p, 0, INT32_MIN, INT32_MAX);
  }
  // The text layer is a copy of the look, so this has to follow the last change to it.
  // layerFromItems derives the same pair.
  l.m_figureLayer.m_hasTextLayer = !look.m_textStyle.IsEmpty();
  l.m_figureLayer.m_textLayer = look;
  return l;
}

CGISCatalogue catalogueFrom(const json& root) {
  if (!root.is_object()) throw Bad{"$", "an object was expected"};
  CGISCatalogue cat;
  const json* layers = member(root, "layers");
  if (layers == nullptr) throw Bad{"$.layers", "missing"};
  if (!layers->is_array()) throw Bad{"$.layers", "a list was expected"};
  for (std::size_t i = 0; i < layers->size(); ++i) {
    const std::string p = "$.layers[" + std::to_string(i) + "]";
    CGHGISLayer l = layerFrom((*layers)[i], p);
    // Checked against the layers already taken, so the later of two equal ids is the one reported.
    if (cat.FindLayer(l.m_layerId) != nullptr) throw Bad{p + ".id", "duplicate id " + std::to_string(l.m_layerId)};
    // A CAD layer in two GIS layers would leave its features' layer in doubt.
    for (std::size_t k = 0; k < l.m_standLayers.size(); ++k)
      for (const CGHGISLayer& other : cat.m_layers)
        if (other.HasStandLayer(l.m_standLayers[k].GetString()))
          throw Bad{p + ".cad_layers[" + std::to_string(k) + "]",
                    "the CAD layer already belongs to layer " + std::to_string(other.m_layerId)};
    cat.m_layers.push_back(std::move(l));
  }
  if (const json* s = member(root, "summary_layer"); s != nullptr && !s->is_null()) {
    // Read after the layers, so it may name any of them. -1 is accepted and means the same as null
    // or an absent key.
    cat.m_summaryLayerId = static_cast<Adesk::Int32>(integerAt(*s, "$.summary_layer", -1, INT32_MAX));
    if (cat.m_summaryLayerId >= 0 && cat.FindLayer(cat.m_summaryLayerId) == nullptr)
      throw Bad{"$.summary_layer", "layer " + std::to_string(cat.m_summaryLayerId) + " is not in the catalogue"};
  }
  return cat;
}

// "line:column" of the byte at offset (1-based, as the parser counts), columns in characters.
std::string lineColumn(const std::string& text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  // Walks the bytes before offset. For a brace, a line feed, a blank and an x, offset 4 gives 2:2,
  // the place of the x.
  for (std::size_t i = 0; i + 1 < offset && i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++line;
      column = 1;
    } else if ((c & 0xC0) != 0x80) {
      // UTF-8 continuation bytes (10xxxxxx) are not counted, so a three-byte Chinese character
      // moves the column by one.
      ++column;
    }
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

// The parser's own words, without its prefix and its position.
std::string parseMessage(const std::string& what) {
  std::string m = what;
  const std::size_t bracket = m.find("] ");
  if (bracket != std::string::npos) m = m.substr(bracket + 2);
  const std::size_t colon = m.find(": ");
  if (m.rfind("parse error", 0) == 0 && colon != std::string::npos) m = m.substr(colon + 2);
  return m;
}

std::string utf8(const CString& gbk) { return gbkToUtf8(gbk.GetString()); }

}  // namespace

bool GisCatalogueFromJson(const std::string& text, CGISCatalogue& cat, std::string& error) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    error = lineColumn(text, e.byte) + ": " + parseMessage(e.what());
    return false;
  }
  try {
    // Assigned only when catalogueFrom returns, so cat keeps its old content when a value is
    // refused.
    cat = catalogueFrom(root);
  } catch (const Bad& bad) {
    error = bad.path + ": " + bad.what;
    return false;
  } catch (const json::exception& e) {  // a value of the wrong type deep inside
    error = std::string("$: ") + e.what();
    return false;
  }
  return true;
}

std::string GisCatalogueToJson(const CGISCatalogue& cat) {
  // An ordered object keeps its keys as inserted; plain json would sort them by name.
  ojson root = ojson::object();
  // A negative id is written as null, which catalogueFrom reads back as -1.
  root["summary_layer"] = cat.m_summaryLayerId >= 0 ? ojson(cat.m_summaryLayerId) : ojson(nullptr);
  ojson layers = ojson::array();
  for (const CGHGISLayer& l : cat.m_layers) {
    ojson j = ojson::object();
    j["id"] = l.m_layerId;
    j["name"] = utf8(l.m_layerName);
    // A kind outside 0 to 2 is written as area, which keeps the index inside kKinds.
    j["kind"] = kKinds[l.m_geometryType >= 0 && l.m_geometryType <= 2 ? l.m_geometryType : 2];
    ojson cad = ojson::array();
    for (const CString& n : l.m_standLayers) cad.push_back(utf8(n));
    j["cad_layers"] = cad;
    const CCADLayerInfo& look = l.m_cadLayerInfo;
    j["caption"] = utf8(look.m_caption);
    j["style"] = utf8(look.m_styleText);
    j["colour"] = look.m_colorIndex;
    j["width"] = look.m_lineWidth;
    j["hatch"] = utf8(look.m_hatchPattern);
    j["text_style"] = utf8(look.m_textStyle);
    if (l.m_hasLabelSymbol) {
      const _S_BlockCfg& s = l.m_labelSymbol;
      // A list of pairs that each begin with a string becomes an object, while a list of three
      // numbers becomes an array.
      j["label_symbol"] = {{"block", utf8(s.m_blockName)},
                           {"scale", {s.m_scaleX, s.m_scaleY, s.m_scaleZ}},
                           {"position", {s.m_position.x, s.m_position.y, s.m_position.z}}};
    } else {
      // Written as null instead of being left out; layerFrom takes both as no symbol.
      j["label_symbol"] = nullptr;
    }
    // Made an array from the start, so a layer without fields gives [] and not null.
    ojson fields = ojson::array();
    for (const CGISFieldInfo& f : l.m_fields)
      fields.push_back({{"name", utf8(f.m_fieldName)},
                        {"type", f.m_fieldType},
                        {"decimals", f.m_decimals},
                        {"precision", f.m_precision}});
    j["fields"] = fields;
    j["legend"] = {{"frame", l.m_legendStyle.m_drawFrame},
                   {"symbol", l.m_legendStyle.m_drawSymbol},
                   {"selected", l.m_legendStyle.m_selected},
                   {"fill", l.m_legendStyle.m_fillMode}};
    // m_figureLayer is not written, since layerFrom derives it again from the look.
    layers.push_back(j);
  }
  root["layers"] = layers;
  return root.dump(2) + "\n";
}
