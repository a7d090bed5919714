#pragma once
#include <string>
#include <vector>

#include "platform/ed/ads_name.h"
#include "platform/ed/command_line.h"
#include "platform/ed/ed_command.h"
#include "platform/ed/editor_fault_plan.h"
#include "platform/ed/find_file.h"
#include "platform/ed/system_variables.h"

// The host's editor: one per process, acting on the working database
// (acdbHostApplicationServices()->workingDatabase()). It runs the commands the library
// issues, keeps the system variables that are not the drawing's, searches files on its
// search path, and holds the command line and the fault plan tests arm.
class TzEditor {
 public:
  TzEditorFaultPlan& faultPlan() { return m_faults; }
  TzCommandLine& commandLine() { return m_commandLine; }
  TzSystemVariables& systemVariables() { return m_variables; }

  // Folders acedFindFile tries after the current folder, in order.
  void setSearchPath(std::vector<std::string> folders) { m_searchPath = std::move(folders); }
  const std::vector<std::string>& searchPath() const { return m_searchPath; }

  // Back to a fresh editor: no armed refusals, empty command line and search path,
  // variables at their defaults (the listener of the command line stays).
  void reset();

 private:
  TzEditorFaultPlan m_faults;
  TzCommandLine m_commandLine;
  TzSystemVariables m_variables;
  std::vector<std::string> m_searchPath;
};

TzEditor& tzEditor();
