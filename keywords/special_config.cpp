/*
 * Defaulted members; a copied record takes both the number and the configuration list.
 */
#include "keywords/special_config.h"

CSpecialConfig::CSpecialConfig() = default;

CSpecialConfig::CSpecialConfig(const CSpecialConfig& other) = default;

CSpecialConfig& CSpecialConfig::operator=(const CSpecialConfig& other) = default;

CSpecialConfig::~CSpecialConfig() = default;
