/*
 * Holds the session's single core data object and settles which summary layer applies.
 */
#include "services/core_data.h"
#include "services/gis_core.h"

CCoreData* GetCoreData() {
  static CCoreData data;
  return &data;
}

Adesk::Int32 CCoreData::GetCurSummarySubjectLayerId() const {
  // Layer id 0 counts as a choice; the catalogue fallback is not stored.
  if (HasSummarySubject()) return m_curSummarySubjectLayerId;
  const CGISCatalogue* cat = GetGisCatalogue();
  return cat == nullptr ? -1 : cat->m_summaryLayerId;
}
