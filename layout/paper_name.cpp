/*
 * Looks the local name up in the device's paper list and swaps it for the normal name of the first
 * entry that matches.
 */
#include "layout/paper_name.h"

#include "platform/mbcs/mbcs.h"
#include "services/print_device_mgr.h"

int ToNormalPaperName(CString deviceName, CString& paperName) {
  CArray<CPaperConfig, CPaperConfig&> papers;
  CAcadPrintDeviceMgr().GetLocalPrintPaper(deviceName, papers);
  for (INT_PTR i = 0; i < papers.GetSize(); ++i) {
    if (_mbsicmp(static_cast<LPCTSTR>(papers[i].m_localName), static_cast<LPCTSTR>(paperName)) == 0) {
      paperName = papers[i].m_normalName;
      return 1;
    }
  }
  return 0;
}
