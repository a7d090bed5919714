/*
 * One services object, built on first use, serves every caller.
 */
#include "platform/db/host_services.h"

AcDbHostApplicationServices* acdbHostApplicationServices() {
  static AcDbHostApplicationServices services;
  return &services;
}
