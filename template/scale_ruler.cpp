/*
 * Sets the default font name; other defaults stand in the class.
 */
#include "template/scale_ruler.h"

CScaleRuler::CScaleRuler() : m_fontName("宋体") {}

CScaleRuler::~CScaleRuler() = default;
