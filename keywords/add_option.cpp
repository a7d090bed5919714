/*
 * Defaulted construction, copying and destruction for a pair of independent strings.
 */
#include "keywords/add_option.h"

CAddOption::CAddOption() = default;

CAddOption::CAddOption(const CAddOption& other) = default;

CAddOption& CAddOption::operator=(const CAddOption& other) = default;

CAddOption::~CAddOption() = default;
