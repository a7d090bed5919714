/*
 * Defines the font record's special members as defaults, which copy field by field.
 */
#include "legend/font_config.h"

CFontConfig::CFontConfig() = default;

CFontConfig::CFontConfig(const CFontConfig& other) = default;

CFontConfig& CFontConfig::operator=(const CFontConfig& other) = default;

CFontConfig::~CFontConfig() = default;
