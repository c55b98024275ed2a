#include "host/data/folder_lock.h"

#include <gtest/gtest.h>

#include <memory>

#include "host/testing/temp_dir.h"

namespace host {
namespace {

TEST(FolderLockTest, OneHolderAtATimeAndTheFolderIsFreeOnceItLetsGo) {
  testing::TempDir dir;
  const std::filesystem::path folder = dir.Path() / "not" / "there" / "yet";
  auto first = std::make_unique<FolderLock>(folder);
  EXPECT_EQ(first->state(), FolderLock::State::Held);
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / FolderLock::kFileName));
  {
    FolderLock second(folder);
    EXPECT_EQ(second.state(), FolderLock::State::InUse);
  }
  // A refused second holder takes nothing away from the first.
  EXPECT_EQ(FolderLock(folder).state(), FolderLock::State::InUse);
  first.reset();
  EXPECT_EQ(FolderLock(folder).state(), FolderLock::State::Held);
  // Another folder is another lock.
  FolderLock again(folder);
  EXPECT_EQ(FolderLock(dir.Path()).state(), FolderLock::State::Held);
}

}  // namespace
}  // namespace host
