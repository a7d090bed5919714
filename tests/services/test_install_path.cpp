/*
 * Checks the install path and the core data record, both of which are state shared by the whole
 * process, so each test puts its changes back before it ends.
 */
#include <gtest/gtest.h>

#include "services/core_data.h"
#include "services/install_path.h"

namespace {

TEST(InstallPath, EndsWithASeparatorDefaultOrSet) {
  // An empty path selects the default, both here and at the end.
  SetInstallPath("");
  const CString byDefault = GetInstallPath();
  ASSERT_FALSE(byDefault.IsEmpty());
  EXPECT_EQ(byDefault.Right(1), "/");
  SetInstallPath("/opt/suite");
  EXPECT_EQ(GetInstallPath(), "/opt/suite/");
  SetInstallPath("C:\\Suite\\");
  // A trailing backslash already counts as a separator, so no slash is added.
  EXPECT_EQ(GetInstallPath(), "C:\\Suite\\");
  SetInstallPath("");
  EXPECT_EQ(GetInstallPath(), byDefault);
}

TEST(CoreData, OneRecordForTheProcessHoldingTheSummarySubject) {
  CCoreData* data = GetCoreData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(GetCoreData(), data);
  data->SetSummarySubject(12, "用地规划");
  EXPECT_TRUE(GetCoreData()->HasSummarySubject());
  EXPECT_EQ(GetCoreData()->m_curSummarySubjectLayerName, "用地规划");
  data->ClearSummarySubject();
  EXPECT_FALSE(data->HasSummarySubject());
  EXPECT_LT(data->m_curSummarySubjectLayerId, 0);
}

}  // namespace
