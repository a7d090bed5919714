/*
 * Holds three lists of layer names and answers whether a name is in one of them. The three lookups
 * share one linear search, and copying goes through the assignment operator, so a new member has
 * to be added there to be copied.
 */
#include "layout/border_print_xml.h"

#include "platform/mbcs/mbcs.h"

namespace {

int findIn(const CStringArray& names, const CString& name) {
  for (INT_PTR i = 0; i < names.GetSize(); ++i)
    if (_mbsicmp(static_cast<LPCTSTR>(names[i]), static_cast<LPCTSTR>(name)) == 0) return 1;
  return 0;
}

void copyInto(CStringArray& to, const CStringArray& from) { to.Copy(from); }

}  // namespace

CBorderPrintXml::CBorderPrintXml() : m_reservedWord(0) {}
CBorderPrintXml::~CBorderPrintXml() = default;

// Delegating first gives the reserved word a value before the assignment runs.
CBorderPrintXml::CBorderPrintXml(const CBorderPrintXml& other) : CBorderPrintXml() { *this = other; }

CBorderPrintXml& CBorderPrintXml::operator=(const CBorderPrintXml& other) {
  if (this == &other) return *this;
  m_reservedWord = other.m_reservedWord;
  // Copy replaces what the list held, so no old names remain.
  copyInto(m_frontLayers, other.m_frontLayers);
  copyInto(m_backLayers, other.m_backLayers);
  copyInto(m_positionLayers, other.m_positionLayers);
  return *this;
}

int CBorderPrintXml::FindFrontLayer(const CString& name) const { return findIn(m_frontLayers, name); }
int CBorderPrintXml::FindBackLayer(const CString& name) const { return findIn(m_backLayers, name); }
int CBorderPrintXml::FindPositionLayer(const CString& name) const { return findIn(m_positionLayers, name); }
