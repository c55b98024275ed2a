/*
 * Runs the credential store against a real file in a temporary directory, checking the file on
 * disk and the log as well as the returned texts. One test follows texts through storing, reading
 * and removing; the other spoils a good file in several ways and expects both Get and Set to
 * refuse it.
 */
#include "host/data/protected_storage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "host/data/paths.h"
#include "host/testing/log_capture.h"
#include "host/testing/temp_dir.h"

namespace host {
namespace {

namespace fs = std::filesystem;

class ProtectedStorageTest : public ::testing::Test {
 protected:
  // The data folder does not exist yet, so the first Set has to create it.
  void SetUp() override { Paths::SetDataDir(dir.Path() / "data"); }
  void TearDown() override { Paths::Reset(); }
  static mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
  }
  static std::string Contents(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  testing::TempDir dir;
};

TEST_F(ProtectedStorageTest, TextsComeBackAsStoredFromAFileOnlyItsOwnerMayOpen) {
  testing::LogCapture log;
  // There is no file at this point; the empty log checked at the end shows that this is no
  // failure.
  EXPECT_EQ(ProtectedStorage::Get("UserPass"), "");
  const std::string awkward = "p<a>&\"ss\nw\xc3\xb6rd ";
  ASSERT_TRUE(ProtectedStorage::Set("UserPass", awkward));
  ASSERT_TRUE(ProtectedStorage::Set("Other", "x"));
  EXPECT_EQ(ProtectedStorage::Get("UserPass"), awkward);
  EXPECT_EQ(ProtectedStorage::Get("Other"), "x");
  EXPECT_EQ(ProtectedStorage::Get("Unknown"), "");
  const fs::path file = ProtectedStorage::FilePath();
  EXPECT_EQ(file, dir.Path() / "data" / "credentials");
  EXPECT_EQ(ModeOf(file), 0600u);
  EXPECT_EQ(ModeOf(file.parent_path()), 0700u);
  EXPECT_FALSE(fs::exists(file.string() + ".new"));
  // An empty text takes the key away.
  ASSERT_TRUE(ProtectedStorage::Set("Other", ""));
  // Searches the raw file, because Get would return an empty text for a key stored empty as well.
  EXPECT_EQ(Contents(file).find("Other"), std::string::npos);
  EXPECT_EQ(ProtectedStorage::Get("UserPass"), awkward);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ProtectedStorageTest, AFileThatCannotBeTrustedIsNeitherReadNorReplaced) {
  struct Case {
    const char* what;
    // Returns false when this user cannot set the case up, and the loop then skips it.
    std::function<bool(const fs::path& file)> spoil;
    const char* logged;
  };
  const Case cases[] = {
      {"readable by others", [](const fs::path& f) { return ::chmod(f.c_str(), 0644) == 0; }, "by others"},
      {"writable by the group", [](const fs::path& f) { return ::chmod(f.c_str(), 0620) == 0; }, "by others"},
      {"owned by another user",
       // Only an administrator can give a file away; others skip the case.
       [](const fs::path& f) { return ::geteuid() == 0 && ::chown(f.c_str(), 65534, 65534) == 0; },
       "another user"},
      {"a link",
       [](const fs::path& f) {
         // The target keeps its owner and its mode 0600, so the link alone causes the refusal.
         const fs::path target = f.string() + ".real";
         fs::rename(f, target);
         fs::create_symlink(target, f);
         return true;
       },
       "cannot open"},
      {"damaged",
       [](const fs::path& f) {
         // Truncating keeps the mode, so the file passes the checks of owner and mode and fails in
         // the parser.
         std::ofstream(f, std::ios::trunc) << "<credentials><item key=";
         return true;
       },
       "damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A file spoiled by the case before would make Set refuse, so each case starts from nothing.
    fs::remove_all(dir.Path() / "data");
    ASSERT_TRUE(ProtectedStorage::Set("UserPass", "secret"));
    const fs::path file = ProtectedStorage::FilePath();
    if (!c.spoil(file)) continue;
    const std::string before = Contents(file);
    // Capture starts after the setup, so the two lines counted at the end are one from Get and one
    // from Set.
    testing::LogCapture log;
    EXPECT_EQ(ProtectedStorage::Get("UserPass"), "");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(c.logged)) << log.Entries()[0].text;
    EXPECT_TRUE(log.Contains("ProtectedStorage: Get: "));
    EXPECT_FALSE(ProtectedStorage::Set("UserPass", "other"));
    EXPECT_EQ(Contents(file), before);
    EXPECT_EQ(log.Entries().size(), 2u);
  }
}

}  // namespace
}  // namespace host
