#pragma once
// The remark texts of a template drawing file: the model-space single-line texts that
// begin with "[" and end with "]", read into remarks ("[RM=" field remarks, "[ORM="
// plain remarks) from a separate database that lives for the read alone.
#include <vector>

#include "platform/mfc/cstring.h"
#include "template/remark.h"

class CErrInfo;

struct FieldRemarkText {
  CString text;  // the text, trimmed
  CRemark remark;
  int items = 0;                // how many items the text has
  bool skipped = false;         // a field remark with fewer than 6 items
  std::vector<int> notNumbers;  // 1-based items meant as numbers that are none (read as 0)
};

// The path a template file is read from: a relative path is joined to the install folder
// (GetInstallPath, which ends with a separator) with exactly one separator between.
CString TemplateFilePath(const CString& templatePath);

// Reads the remark texts of the template file, in model-space order. 1 when the file was
// read. 0 on failure: with err set for an empty path (3, 1026), a missing file (3, 1034)
// and a file that is no drawing (3, "图和cad版本不兼容！"); with err clear when the file
// has no model space or a plain remark has other than 3 items (texts before it stay in
// out). Clears err first; the separate database is always destroyed.
int ReadFieldRemarkTexts(const CString& templatePath, std::vector<FieldRemarkText>& out, CErrInfo& err);
