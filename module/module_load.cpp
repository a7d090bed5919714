/*
 * Uses the result of joining or leaving the chain as the gate for load and unload, so a repeated
 * call returns 0 before it touches the strings or the core data.
 */
#include "module/module_load.h"

#include "module/constant_strings.h"
#include "module/extension_module.h"
#include "services/core_data.h"

namespace {

CCoreData*& coreData() {
  static CCoreData* data = nullptr;
  return data;
}

}  // namespace

int tzModuleLoad() {
  if (!tzExtensionModule().Join()) return 0;
  tzBuildConstStrings();
  coreData() = GetCoreData();
  return 1;
}

int tzModuleUnload() {
  if (!tzExtensionModule().Leave()) return 0;
  coreData() = nullptr;
  tzReleaseConstStrings();
  return 1;
}

bool tzModuleIsLoaded() { return tzExtensionModule().IsJoined(); }

CCoreData* tzModuleCoreData() { return coreData(); }
