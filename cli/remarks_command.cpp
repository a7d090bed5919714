/*
 * Reads the field remarks of a template drawing against the features of a loaded drawing, and
 * either prints them or stores new values in those features. tzRunRemarks checks the options, sets
 * the install folder, loads the drawing, lets CheckTemplate refuse an unusable template and then
 * needs a GIS catalogue. ReadFieldRemark fills one stuNormalPreviewRemark that the rest passes
 * along: Print shows it, ApplySettings puts new texts into it and WriteFieldRemark stores them.
 * The output is saved before the values are read back and printed; a failure at any earlier step
 * returns without saving.
 */
#include "cli/remarks_command.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "cli/arg_values.h"
#include "cli/cli_messages.h"
#include "cli/drawing_session.h"
#include "platform/mbcs/mbcs.h"
#include "platform/mfc/ole_variant.h"
#include "records/border_config_mgr.h"
#include "records/field_remark_texts.h"
#include "records/field_value_text.h"
#include "services/entity_property.h"
#include "services/err_info.h"
#include "services/gis_core.h"
#include "services/gis_layer.h"
#include "services/install_path.h"

namespace {

const char* TypeName(int type) {
  switch (type) {
    case kGisFieldText: return "text";
    case kGisFieldInteger: return "integer";
    case kGisFieldRoundedReal: return "rounded real";
    case kGisFieldReal: return "real";
  }
  return "unknown";
}

// "maps/a.dxf" gives "maps/", with the slash kept so that "/a.dxf" gives "/" and not an empty
// string; a bare "a.dxf" gives ".".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// Device and inode are compared, not the text of the paths, so "a.dxf", "./a.dxf" and a link to it
// count as the same file. A path that cannot be examined gives false, which lets a missing
// template go on to the read in CheckTemplate.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// The template's remark texts, checked: false with the message to fail with.
bool CheckTemplate(const CString& templatePath, const std::string& drawing, std::string& error) {
  const CString path = TemplateFilePath(templatePath);
  const std::string shown = "template file " + tzQuote(path);
  struct stat st;
  if (::stat(path, &st) == 0 && S_ISDIR(st.st_mode)) {
    error = shown + " is a directory, not a drawing";
    return false;
  }
  if (SameFile(path.str(), drawing)) {
    error = shown + " is the drawing itself; the field remarks are in a template drawing of their own";
    return false;
  }
  std::vector<FieldRemarkText> texts;
  CErrInfo err;
  if (!ReadFieldRemarkTexts(templatePath, texts, err)) {
    if (!err.IsNull()) error = shown + ": " + tzUtf8(err.m_prompt.m_text);
    else
      error = shown +
              ": a plain remark (\"[ORM=\") does not have exactly 3 numbers, or the drawing has no model space";
    return false;
  }
  for (const FieldRemarkText& t : texts) {
    // A skipped remark costs a warning and the check goes on, while the first remark with an item
    // that is not a number ends it. Items 2 and 5 are joined as "2, 5".
    if (t.skipped) tzWarn(shown + ": " + tzQuote(t.text) + " has fewer than 6 items; skipped");
    if (t.notNumbers.empty()) continue;
    std::string items;
    for (int n : t.notNumbers) items += (items.empty() ? "" : ", ") + std::to_string(n);
    error = shown + ": " + tzQuote(t.text) + ": item " + items + " is not a number";
    return false;
  }
  return true;
}

struct Shown {
  std::string handle;
  long layerId = -1;
  CString layerName;
};

// The layer id stays -1 when the feature's attributes cannot be read, and the name stays empty
// when getLayer finds no layer for the id; both are still shown.
Shown FeatureOf(const AcDbObjectId& id) {
  Shown s;
  s.handle = tzHandleText(id);
  CFigureInfo info;
  if (ReadEntityProperty(id, info, 0)) {
    s.layerId = info.GetLayerId();
    if (const CGHGISLayer* layer = getLayer(s.layerId, 0, nullptr, 0)) s.layerName = layer->GetLayerName();
  }
  return s;
}

void Print(const stuNormalPreviewRemark& remark, int hasPlain, const CString& templatePath, bool json) {
  if (json) {
    nlohmann::ordered_json out;
    out["template"] = tzUtf8(TemplateFilePath(templatePath));
    out["plain_remarks"] = hasPlain != 0;
    out["fields"] = nlohmann::ordered_json::array();
    for (const CRemarkFieldInfo& f : remark.m_fields) {
      const Shown s = FeatureOf(f.m_featureId);
      out["fields"].push_back({{"field", tzUtf8(f.m_fieldName)},
                               {"index", f.m_fieldIndex},
                               {"text", tzUtf8(f.m_valueText)},
                               {"feature", s.handle},
                               {"gis_layer", s.layerId},
                               {"gis_layer_name", tzUtf8(s.layerName)}});
    }
    // nlohmann's dump throws on text that is not UTF-8, which is why the code page texts go
    // through tzUtf8 above.
    std::printf("%s\n", out.dump(2).c_str());
    return;
  }
  if (remark.m_fields.IsEmpty()) std::printf("no field remark shows a value\n");
  for (const CRemarkFieldInfo& f : remark.m_fields) {
    const Shown s = FeatureOf(f.m_featureId);
    std::printf("%s = %s    (feature %s, GIS layer %ld %s)\n", tzEscapeControls(tzUtf8(f.m_fieldName)).c_str(),
                tzEscapeControls(tzUtf8(f.m_valueText)).c_str(), s.handle.c_str(), s.layerId,
                tzEscapeControls(tzUtf8(s.layerName)).c_str());
  }
  std::printf(hasPlain ? "the template also holds plain remarks\n" : "the template holds no plain remarks\n");
}

// The values of --set put into the read remarks; false with the message when a name is
// shown by no remark or a value does not fit its field.
bool ApplySettings(const RemarksOptions& o, stuNormalPreviewRemark& remark, std::string& error) {
  // A setting goes into each field that bears its name, so two features showing the same field
  // both get the value, and of two settings for one name the later wins. On false some texts may
  // already be changed; the caller then stops before WriteFieldRemark.
  for (const std::string& s : o.settings) {
    CString name, value;
    tzReadAssignment(s, name, value);  // checked before the drawing was read
    bool found = false;
    for (CRemarkFieldInfo& f : remark.m_fields) {
      if (_mbsicmp(f.m_fieldName, name) != 0) continue;
      found = true;
      CFigureInfo info;
      if (!ReadEntityProperty(f.m_featureId, info, 0)) {
        error = "feature " + tzHandleText(f.m_featureId) + ": its attributes cannot be read";
        return false;
      }
      const CGISFieldInfo* field = info.GetFieldInfo(f.m_fieldIndex);
      // putValue is tried on a CFigureInfo local to the loop to learn whether the field takes the
      // value; what goes on to WriteFieldRemark is m_valueText. A null field is tested first and
      // also leads into the message, where 0 is passed as its type.
      if (field == nullptr || !info.putValue(f.m_fieldIndex, COleVariant(value))) {
        error = "--set " + tzQuote(s) + ": field " + tzQuote(f.m_fieldName) + " of feature " +
                tzHandleText(f.m_featureId) + " is of type " + TypeName(field ? field->m_fieldType : 0) +
                " and cannot hold " + tzQuote(value);
        return false;
      }
      f.m_valueText = value;
    }
    if (!found) {
      error = "--set: no field remark of the template shows a field named " + tzQuote(name);
      return false;
    }
  }
  return true;
}

}  // namespace

int tzRunRemarks(const RemarksOptions& o) {
  if (!o.settings.empty() && o.output.empty()) return tzUsage("--set writes the values: give -o OUT.dxf");
  if (o.settings.empty() && !o.output.empty())
    return tzUsage("-o writes the values of --set: give --set FIELD=VALUE");
  // Read here just to refuse a bad setting before the drawing is loaded; ApplySettings reads each
  // one again and relies on this check.
  for (const std::string& s : o.settings) {
    CString name, value;
    if (!tzReadAssignment(s, name, value))
      return tzUsage("--set: " + tzQuote(s) + " is not FIELD=VALUE (a field name, then \"=\", in code page 936)");
  }
  CString templatePath;
  if (!tzGbkFromUtf8(o.templateFile, templatePath))
    return tzUsage("--template-file: " + tzQuote(o.templateFile) + " has no form in code page 936");
  std::string folder = o.installPath;
  if (folder.empty())
    if (const char* env = std::getenv("TZPRINT_INSTALL_PATH")) folder = env;
  // An environment variable that is set but empty also ends here, since folder is then still
  // empty.
  if (folder.empty()) folder = FolderOf(o.drawing);
  CString gbkFolder;
  if (!tzGbkFromUtf8(folder, gbkFolder))
    return tzUsage("install folder " + tzQuote(folder) + " has no form in code page 936");
  SetInstallPath(gbkFolder);

  DrawingSession drawing;
  std::string error;
  if (!drawing.load(o.drawing, error)) return tzFail(error);
  if (!CheckTemplate(templatePath, o.drawing, error)) return tzFail(error);
  // Tested before the remarks are read, so that a missing catalogue gets a message naming the
  // command that brings one in, not the one for code 102.
  if (GetGisCatalogue() == nullptr)
    return tzFail(o.drawing + ": the drawing has no GIS catalogue (bring one in with 'tzprint catalogue import')");

  stuNormalPreviewRemark remark;
  int hasPlain = 0;
  CErrInfo err;
  if (!CBorderConfigMgr().ReadFieldRemark(templatePath, remark, hasPlain, err)) {
    if (err.m_prompt.m_code == 102)
      return tzFail("template file " + tzQuote(TemplateFilePath(templatePath)) +
                    ": a field remark names a GIS layer the drawing's catalogue does not have");
    return tzFail("template file " + tzQuote(TemplateFilePath(templatePath)) + ": " +
                  (err.IsNull() ? std::string("cannot be read") : tzUtf8(err.m_prompt.m_text)));
  }
  if (o.settings.empty()) {
    Print(remark, hasPlain, templatePath, o.json);
    return kExitOk;
  }
  if (!ApplySettings(o, remark, error)) return tzFail(error);
  if (!CBorderConfigMgr().WriteFieldRemark(remark, err))
    return tzFail(o.drawing + ": the values cannot be written: " + tzUtf8(err.m_prompt.m_text));
  if (!drawing.save(o.output, error)) return tzFail(error);
  // What is stored now, shown as a sheet shows it.
  for (CRemarkFieldInfo& f : remark.m_fields) {
    CFigureInfo info;
    // The text typed for --set gives way to the display text of the stored value; a feature that
    // cannot be read keeps the typed one.
    if (ReadEntityProperty(f.m_featureId, info, 0)) f.m_valueText = FieldValueText(info, f.m_fieldIndex);
  }
  Print(remark, hasPlain, templatePath, o.json);
  tzInfo("wrote " + o.output);
  return kExitOk;
}
