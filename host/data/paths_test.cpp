/*
 * Checks which source wins when several name a directory. Each check sets the variables through
 * ScopedEnv, resets the overrides kept by Paths, then asks for the directories, which creates the
 * data and state ones below a temporary root.
 */
#include "host/data/paths.h"

#include <gtest/gtest.h>

#include <optional>

#include "host/testing/temp_dir.h"

namespace host {
namespace {

namespace fs = std::filesystem;

TEST(Paths, DataAndStateDirectoriesFollowOverridesAndEnvironment) {
  testing::TempDir dir;
  const std::string root = dir.Path().string();
  struct Case {
    const char* name;
    std::optional<std::string> grelm, xdgData, xdgState, override;
    std::string data, state;
  };
  // HOME points into the temporary root too, so the fallback rows never touch the real home
  // directory.
  const Case cases[] = {
      {"home fallback", {}, {}, {}, {}, root + "/home/.local/share/grelm", root + "/home/.local/state/grelm"},
      {"xdg", {}, root + "/xd", root + "/xs", {}, root + "/xd/grelm", root + "/xs/grelm"},
      {"relative xdg is ignored", {}, "rel", "rel", {}, root + "/home/.local/share/grelm",
       root + "/home/.local/state/grelm"},
      {"test variable", root + "/t", root + "/xd", {}, {}, root + "/t", root + "/t"},
      {"--data-dir wins", root + "/t", root + "/xd", {}, root + "/cli", root + "/cli", root + "/cli"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ScopedEnv home("HOME", root + "/home");
    testing::ScopedEnv grelm("GRELM_DATA_DIR", c.grelm);
    testing::ScopedEnv xdgData("XDG_DATA_HOME", c.xdgData);
    testing::ScopedEnv xdgState("XDG_STATE_HOME", c.xdgState);
    // Overrides are process-wide, so one left by an earlier test or row would hide the variables
    // set above.
    Paths::Reset();
    if (c.override) Paths::SetDataDir(*c.override);
    EXPECT_EQ(Paths::DataDir(), fs::path(c.data));
    EXPECT_EQ(Paths::StateDir(), fs::path(c.state));
    EXPECT_TRUE(fs::is_directory(c.data));
    EXPECT_TRUE(fs::is_directory(c.state));
  }
  Paths::Reset();
}

TEST(Paths, ContentDirectoryPrefersEnvironmentThenAppSetting) {
  Paths::Reset();
  {
    testing::ScopedEnv env("GRELM_CONTENT_DIR", std::nullopt);
    EXPECT_EQ(Paths::ContentDir(), fs::path("content"));
    Paths::SetContentDir("/opt/grelm/content");
    EXPECT_EQ(Paths::ResourcesDir(), fs::path("/opt/grelm/content/Resources"));
  }
  // The path from SetContentDir is still in place here, which shows that the variable wins over
  // it.
  testing::ScopedEnv env("GRELM_CONTENT_DIR", "/tmp/c");
  EXPECT_EQ(Paths::ContentDir(), fs::path("/tmp/c"));
  Paths::Reset();
}

}  // namespace
}  // namespace host
