#include "services/core_data.h"

CCoreData* GetCoreData() {
  static CCoreData data;
  return &data;
}
