/*
 * Builds per-layout layer names from fixed patterns: layout "A1" gives "QN-NOTPRINT-A1" and
 * "Z-A1-QNPRINTHATCH".
 */
#include "records/system_names.h"

CString tzNotPrintLayerName(const CString& layoutName) {
  CString name;
  name.Format(kNotPrintLayerFormat, static_cast<LPCTSTR>(layoutName));
  return name;
}

CString tzPrintHatchLayerName(const CString& layoutName) {
  CString name;
  name.Format(kPrintHatchLayerFormat, static_cast<LPCTSTR>(layoutName));
  return name;
}
