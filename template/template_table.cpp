/*
 * Starts the column widths empty, with a growth step of 8.
 */
#include "template/template_table.h"

CTemplateTable::CTemplateTable() : m_columnWidths(0, 8) {}

CTemplateTable::~CTemplateTable() = default;
