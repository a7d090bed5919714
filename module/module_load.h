#pragma once

class CCoreData;

// The library's load and unload, as the host calls them.
//
// Loading joins the host's chain of extension modules, builds the constant strings and
// fetches the GIS core's core data once. Loading again while loaded changes nothing.
// Unloading leaves the chain and releases what the load built. Both answer 1 when they
// did their work, 0 when there was nothing to do (already loaded / not loaded).
int tzModuleLoad();
int tzModuleUnload();
bool tzModuleIsLoaded();

// The core data fetched at load; null when the library is not loaded.
CCoreData* tzModuleCoreData();
