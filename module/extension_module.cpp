/*
 * Holds one process-wide membership flag whose changes succeed only when they alter it, so
 * repeated calls report false.
 */
#include "module/extension_module.h"

bool CTzExtensionModule::Join() {
  if (m_joined) return false;
  m_joined = true;
  return true;
}

bool CTzExtensionModule::Leave() {
  if (!m_joined) return false;
  m_joined = false;
  return true;
}

CTzExtensionModule& tzExtensionModule() {
  static CTzExtensionModule module;
  return module;
}
