/*
 * Leaves all initial values to the initialisers in the class.
 */
#include "template/remark.h"

CRemark::CRemark() = default;

CRemark::~CRemark() = default;
