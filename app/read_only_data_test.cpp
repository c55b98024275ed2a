// The program itself on a data directory it cannot write: it reads what was
// saved, says once at the first save that it cannot write, plays the level
// to its end, and ends with status 1 because the run could not save.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "host/testing/read_only.h"
#include "host/testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int CountStartingWith(const std::vector<std::string>& lines, const std::string& start) {
  int n = 0;
  for (const std::string& line : lines) n += line.rfind(start, 0) == 0;
  return n;
}

// `grelm play 1 --autoplay --headless` on the data directory, with the
// rights of a user whom permissions stop when `restricted`.
ProgramRun PlayLevelOne(const fs::path& dataDir, const fs::path& outputs, bool restricted) {
  const fs::path outFile = outputs / "out.txt";
  const fs::path errFile = outputs / "err.txt";
  const pid_t child = fork();
  if (child == 0) {
    // The output files are opened before the rights are dropped.
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(120);
    if (restricted && !host::testing::LoseWriteAccessTo(dataDir)) _exit(121);
    setenv("GRELM_CONTENT_DIR", GRELM_SOURCE_DIR "/content", 1);
    const std::string dir = dataDir.string();
    execl(GRELM_PROGRAM, GRELM_PROGRAM, "play", "1", "--autoplay", "--headless", "--seed", "5", "--data-dir",
          dir.c_str(), static_cast<char*>(nullptr));
    _exit(122);
  }
  ProgramRun run;
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  run.out = ReadAll(outFile);
  run.err = ReadAll(errFile);
  return run;
}

class ReadOnlyDataTest : public ::testing::Test {
 protected:
  void TearDown() override { host::testing::MakeWritable(data); }
  host::testing::TempDir temp;
  host::testing::TempDir outputs;
  fs::path data = temp.Path() / "data";
};

TEST_F(ReadOnlyDataTest, SavedDataIsReadPlayGoesOnOneLineSaysItCannotSaveAndTheRunEndsWithOne) {
  const ProgramRun first = PlayLevelOne(data, outputs.Path(), false);
  ASSERT_EQ(first.status, 0) << first.err;
  const std::string saved = ReadAll(data / "store.sqlite");
  ASSERT_FALSE(saved.empty());

  host::testing::MakeReadOnly(data, temp.Path());
  const ProgramRun run = PlayLevelOne(data, outputs.Path(), true);
  ASSERT_NE(run.status, 121) << "cannot take the write access away";
  EXPECT_EQ(run.status, 1) << run.err;
  // The same seed on the same saved profile plays the same level again.
  EXPECT_EQ(Lines(run.out), Lines(first.out));
  const std::vector<std::string> err = Lines(run.err);
  EXPECT_EQ(CountStartingWith(err, "Error: KeyValueStore: Save: cannot write "), 1) << run.err;
  EXPECT_EQ(CountStartingWith(err, "Error: "), 1) << run.err;
  EXPECT_EQ(CountStartingWith(err, "Warning: "), 0) << run.err;
  EXPECT_EQ(err.back(), "grelm: the data of this run could not be saved");

  host::testing::MakeWritable(data);
  EXPECT_EQ(ReadAll(data / "store.sqlite"), saved);
}

TEST_F(ReadOnlyDataTest, AnEmptyReadOnlyDirectoryPlaysAndEndsWithOne) {
  fs::create_directories(data);
  host::testing::MakeReadOnly(data, temp.Path());
  const ProgramRun run = PlayLevelOne(data, outputs.Path(), true);
  ASSERT_NE(run.status, 121) << "cannot take the write access away";
  EXPECT_EQ(run.status, 1) << run.err;
  const std::vector<std::string> out = Lines(run.out);
  ASSERT_EQ(out.size(), 2u) << run.out;
  EXPECT_TRUE(out[1].rfind("level 1 (SwapRule): won", 0) == 0 || out[1].rfind("level 1 (SwapRule): lost", 0) == 0)
      << out[1];
  EXPECT_EQ(CountStartingWith(Lines(run.err), "Error: KeyValueStore: Save: cannot write "), 1) << run.err;
  EXPECT_TRUE(fs::is_empty(data));
}

}  // namespace
