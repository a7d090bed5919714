/*
 * Creates the process's single editor on first use and restores its defaults.
 */
#include "platform/ed/editor.h"

void TzEditor::reset() {
  m_faults.clear();
  m_commandLine.clear();
  m_variables.reset();
  m_searchPath.clear();
}

TzEditor& tzEditor() {
  static TzEditor editor;
  return editor;
}
