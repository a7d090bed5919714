/*
 * Starts column widths empty, growing by 8, and presets font names.
 */
#include "template/template_param.h"

CTemplateParam::CTemplateParam() : m_columnWidths(0, 8), m_fontKind("TTF"), m_textStyleName("BGYHZ") {}

CTemplateParam::~CTemplateParam() = default;
