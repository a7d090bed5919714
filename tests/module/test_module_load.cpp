/*
 * Checks that loading and unloading the module are paired: the first load joins the extension,
 * builds the constant strings and fetches the core data, a second load answers 0 and changes
 * nothing, and unloading undoes the join and drops the core data so that another load works.
 */
#include <gtest/gtest.h>

#include "module/constant_strings.h"
#include "module/extension_module.h"
#include "module/module_load.h"
#include "services/core_data.h"

namespace {

class ModuleLoad : public ::testing::Test {
 protected:
  // Runs after a failed assertion too, so the next test starts unloaded; with nothing loaded the
  // call just answers 0.
  void TearDown() override { tzModuleUnload(); }
};

TEST_F(ModuleLoad, LoadJoinsBuildsAndFetchesOnceAndAgainIsHarmless) {
  ASSERT_FALSE(tzModuleIsLoaded());
  EXPECT_EQ(tzModuleCoreData(), nullptr);
  ASSERT_EQ(tzModuleLoad(), 1);
  EXPECT_TRUE(tzExtensionModule().IsJoined());
  EXPECT_EQ(tzModuleCoreData(), GetCoreData());
  const CTzConstStrings& strings = tzConstStrings();
  EXPECT_TRUE(strings.m_built);
  // The names are code page 936 bytes, as the drawing holds them.
  EXPECT_EQ(strings.m_backgroundViewportLayer.str(), "\xB1\xB3\xBE\xB0\xCA\xD3\xBF\xDA");

  // The same address after the second load shows that the strings were not made anew elsewhere.
  const CString* before = &strings.m_frontViewportLayer;
  EXPECT_EQ(tzModuleLoad(), 0);  // already loaded: nothing is done again
  EXPECT_TRUE(tzModuleIsLoaded());
  EXPECT_EQ(&tzConstStrings().m_frontViewportLayer, before);
  EXPECT_EQ(tzModuleCoreData(), GetCoreData());
}

TEST_F(ModuleLoad, UnloadLeavesAndReleasesAndLoadWorksAgain) {
  ASSERT_EQ(tzModuleLoad(), 1);
  ASSERT_EQ(tzModuleUnload(), 1);
  EXPECT_FALSE(tzExtensionModule().IsJoined());
  EXPECT_EQ(tzModuleCoreData(), nullptr);
  EXPECT_EQ(tzModuleUnload(), 0);
  ASSERT_EQ(tzModuleLoad(), 1);
  EXPECT_EQ(tzModuleCoreData(), GetCoreData());
  EXPECT_EQ(tzConstStrings().m_eraseTag, "QN_RLI_OBJ");
}

}  // namespace
