/*
 * Reports readiness as 1 or 0 by testing whether a pointer is null.
 */
#include "services/piping_params.h"

#include "platform/db/host_services.h"
#include "services/gis_core.h"

int PipingParamsIsLoad() { return GetGisCatalogue() != nullptr ? 1 : 0; }

int InitWipeOut() { return acdbHostApplicationServices()->workingDatabase() != nullptr ? 1 : 0; }
