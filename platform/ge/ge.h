#pragma once
// Convenience: every geometry type of the platform at once. Prefer the single headers in
// headers that are included widely.
#include "platform/ge/adesk.h"
#include "platform/ge/extents.h"
#include "platform/ge/ge_matrix3d.h"
#include "platform/ge/ge_point2d.h"
#include "platform/ge/ge_point3d.h"
#include "platform/ge/ge_scale3d.h"
#include "platform/ge/ge_tol.h"
#include "platform/ge/ge_vector2d.h"
#include "platform/ge/ge_vector3d.h"
