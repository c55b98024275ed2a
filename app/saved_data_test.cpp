// The `grelm` program and its data folder, run as its users run it: a
// signal, a second game on the same folder, a screenshot aimed at the
// game's own files, a damaged store, and the store folded back into one file
// at every end.

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "host/testing/child_process.h"
#include "host/testing/temp_dir.h"
#include "host/testing/virtual_display.h"

namespace {

namespace fs = std::filesystem;
using host::testing::ProcessResult;
using host::testing::RunProcess;

const std::map<std::string, std::optional<std::string>> kEnvironment = {
    {"GRELM_CONTENT_DIR", GRELM_SOURCE_DIR "/content"}, {"DISPLAY", std::nullopt}, {"GRELM_DATA_DIR", std::nullopt}};

// Level 1, or what `more` names in its place (--all plays every level).
std::vector<std::string> Play(const fs::path& data, std::vector<std::string> more = {}) {
  const bool levelNamed = std::find(more.begin(), more.end(), "--all") != more.end();
  std::vector<std::string> argv = {GRELM_PROGRAM, "play", "--autoplay", "--headless", "--seed", "5",
                                   "--data-dir", data.string()};
  if (!levelNamed) argv.insert(argv.begin() + 2, "1");
  argv.insert(argv.end(), more.begin(), more.end());
  return argv;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string LastLine(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines.empty() ? std::string() : lines.back();
}

// One value of the store, read beside a game that may be running; empty
// when the store or the key is not there. The connection may write, so that
// when it is the last one it folds the log back as the game does.
std::string Stored(const fs::path& data, const std::string& key) {
  sqlite3* db = nullptr;
  std::string value;
  const fs::path file = data / "store.sqlite";
  if (fs::exists(file) && sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT text FROM entries WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0) != nullptr)
        value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return value;
}

std::string IntegrityOf(const fs::path& data) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2((data / "store.sqlite").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return verdict;
}

// The player's coins in the saved profile; -1 when there is none.
int Coins(const fs::path& data) {
  const std::string profile = Stored(data, "currentUser");
  const std::string mark = "item=\"0\" count=\"";
  const std::size_t at = profile.find(mark);
  return at == std::string::npos ? -1 : std::stoi(profile.substr(at + mark.size()));
}

int ScoreOf(const std::string& line) {
  const std::size_t at = line.find("score ");
  return at == std::string::npos ? -1 : std::stoi(line.substr(at + 6));
}

// Waits until the running game has a level in play (its unfinished level
// is saved); false when it never had within the time.
bool LevelInPlay(const fs::path& data) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    if (!Stored(data, "lastSession").empty()) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return false;
}

void ExpectFoldedBack(const fs::path& data) {
  for (const char* side : {"store.sqlite-wal", "store.sqlite-shm", "store.sqlite-journal"})
    EXPECT_FALSE(fs::exists(data / side)) << side;
}

class SavedDataTest : public ::testing::Test {
 protected:
  host::testing::TempDir temp;
  fs::path data = temp.Path() / "data";
};

// A signal during play: the move in play runs to its save, the level's line
// says "interrupted", the status says which signal, the store is one file
// again, and the level resumes with its coins counted once.
TEST_F(SavedDataTest, ASignalEndsTheLevelSavedWithItsLineAndTheSignalsStatus) {
  const int newPlayerCoins = 200;
  struct Case {
    int signal;
    int status;
  };
  for (const Case c : {Case{SIGTERM, 143}, Case{SIGINT, 130}, Case{SIGHUP, 129}}) {
    SCOPED_TRACE(strsignal(c.signal));
    fs::remove_all(data);
    bool inPlay = false;
    const ProcessResult run = RunProcess(Play(data), kEnvironment, std::chrono::seconds(120), [&](int pid) {
      inPlay = LevelInPlay(data);
      kill(pid, c.signal);
    });
    ASSERT_TRUE(inPlay) << run.err;
    EXPECT_EQ(run.exitCode, c.status) << run.err;
    const std::string line = LastLine(run.out);
    EXPECT_EQ(line.rfind("level 1 (SwapRule): interrupted, score ", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
    ExpectFoldedBack(data);
    ASSERT_FALSE(Stored(data, "lastSession").empty());
    const int score = ScoreOf(line);
    EXPECT_EQ(Coins(data), newPlayerCoins + score);

    const ProcessResult resumed = RunProcess(Play(data, {"--resume"}), kEnvironment);
    EXPECT_EQ(resumed.exitCode, 0) << resumed.err;
    const std::string end = LastLine(resumed.out);
    ASSERT_NE(end.find(": won, score "), std::string::npos) << resumed.out;
    EXPECT_EQ(Coins(data), newPlayerCoins + ScoreOf(end));
    ExpectFoldedBack(data);
  }
}

// In a window the signal is the game's as well, not taken for a closed
// window by the window's library.
TEST_F(SavedDataTest, ASignalEndsAWindowRunTheSameWay) {
  host::testing::VirtualDisplay x;
  if (!x.started()) GTEST_SKIP() << "no virtual X display: " << x.failure();
  auto environment = kEnvironment;
  environment["DISPLAY"] = x.name();
  environment["WAYLAND_DISPLAY"] = std::nullopt;
  environment["SDL_VIDEODRIVER"] = "x11";
  environment["SDL_AUDIODRIVER"] = "dummy";
  // SDL unloads the X libraries with allocations of theirs still held, which
  // the sanitizer build's leak check reports: it stays off for this run (the
  // headless runs check the game's own memory).
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  environment["ASAN_OPTIONS"] = std::string(sanitizer != nullptr ? sanitizer : "") + ":detect_leaks=0";
  bool inPlay = false;
  const std::vector<std::string> argv = {GRELM_PROGRAM, "play", "1", "--autoplay", "--seed", "5",
                                         "--data-dir", data.string()};
  const ProcessResult run = RunProcess(argv, environment, std::chrono::seconds(120), [&](int pid) {
    inPlay = LevelInPlay(data);
    kill(pid, SIGTERM);
  });
  ASSERT_TRUE(inPlay) << run.err;
  EXPECT_EQ(run.exitCode, 143) << run.err;
  EXPECT_EQ(LastLine(run.out).rfind("level 1 (SwapRule): interrupted, score ", 0), 0u) << run.out;
  ExpectFoldedBack(data);
  EXPECT_FALSE(Stored(data, "lastSession").empty());
}

// A second signal does not wait for the save: the program ends at once, and
// the store is whole all the same.
TEST_F(SavedDataTest, ASecondSignalEndsTheProgramAtOnceAndTheStoreStaysWhole) {
  bool inPlay = false;
  const ProcessResult run = RunProcess(Play(data), kEnvironment, std::chrono::seconds(120), [&](int pid) {
    inPlay = LevelInPlay(data);
    kill(pid, SIGTERM);
    kill(pid, SIGINT);
  });
  ASSERT_TRUE(inPlay) << run.err;
  // Signals pending together arrive in the order the system picks; the
  // status is the second one's.
  EXPECT_TRUE(run.exitCode == 130 || run.exitCode == 143) << run.exitCode << run.out << run.err;
  EXPECT_EQ(run.out.find("interrupted"), std::string::npos) << run.out;
  EXPECT_EQ(IntegrityOf(data), "ok");
  EXPECT_NE(Coins(data), -1);
}

// Two games on one data folder would each save over the other's progress:
// the second is refused at its start, naming the folder, and writes nothing
// there; the first plays on to its end.
TEST_F(SavedDataTest, ASecondGameOnADataFolderInUseIsRefused) {
  ProcessResult second;
  std::string logWhileBothRan;
  const ProcessResult first =
      RunProcess(Play(data, {"--all"}), kEnvironment, std::chrono::seconds(300), [&](int pid) {
        if (!LevelInPlay(data)) return;
        logWhileBothRan = ReadAll(data / "grelm.log");
        second = RunProcess(Play(data), kEnvironment);
        // The log is the first game's still.
        EXPECT_EQ(ReadAll(data / "grelm.log").rfind(logWhileBothRan, 0), 0u);
        kill(pid, SIGTERM);
      });
  EXPECT_EQ(second.exitCode, 1) << second.out << second.err;
  EXPECT_EQ(second.out, "");
  EXPECT_EQ(second.err, "grelm: the data folder " + data.string() +
                            " is in use by another game; end that one first, or give this one another --data-dir\n");
  EXPECT_FALSE(logWhileBothRan.empty());
  EXPECT_EQ(first.exitCode, 143) << first.err;
  EXPECT_NE(first.out.find(" interrupted "), std::string::npos) << first.out;
  ExpectFoldedBack(data);
  // Once the first has ended the folder is free.
  const ProcessResult after = RunProcess(Play(data), kEnvironment);
  EXPECT_EQ(after.exitCode, 0) << after.err;
  ExpectFoldedBack(data);
}

// A screenshot aimed at one of the game's own files is a usage error, found
// before anything is written: the file stays as it was.
TEST_F(SavedDataTest, AScreenshotOverTheGamesOwnFilesIsRefusedBeforeAnythingIsWritten) {
  const ProcessResult made = RunProcess(Play(data), kEnvironment);
  ASSERT_EQ(made.exitCode, 0) << made.err;
  fs::create_symlink(data / "store.sqlite", temp.Path() / "link.png");
  const std::vector<fs::path> targets = {
      data / "store.sqlite",       data / "store.sqlite-wal",  data / "store.sqlite-shm",
      data / "device-id",          data / "grelm.log",         data / ".." / "data" / "." / "store.sqlite",
      temp.Path() / "link.png",
  };
  std::vector<std::pair<fs::path, std::string>> before;
  for (const auto& entry : fs::directory_iterator(data)) before.emplace_back(entry.path(), ReadAll(entry.path()));
  for (const fs::path& target : targets) {
    SCOPED_TRACE(target.string());
    const ProcessResult run =
        RunProcess({GRELM_PROGRAM, "play", "1", "--headless", "--data-dir", data.string(), "--screenshot",
                    target.string()},
                   kEnvironment);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("grelm play: --screenshot: " + target.string() + " would overwrite the game's own file ", 0),
              0u)
        << run.err;
    std::vector<std::pair<fs::path, std::string>> now;
    for (const auto& entry : fs::directory_iterator(data)) now.emplace_back(entry.path(), ReadAll(entry.path()));
    EXPECT_EQ(now, before);
  }
  // Any other file is written as asked.
  const fs::path picture = temp.Path() / "board.png";
  const ProcessResult shot = RunProcess(
      {GRELM_PROGRAM, "play", "1", "--headless", "--data-dir", data.string(), "--screenshot", picture.string()},
      kEnvironment);
  EXPECT_EQ(shot.exitCode, 0) << shot.err;
  EXPECT_TRUE(fs::is_regular_file(picture));
}

// A store with a damaged page is put aside whole, and the profile, still
// readable with its checksum, plays on in the fresh store with its coins.
TEST_F(SavedDataTest, ThePlayerGoesOnFromADamagedStoreWithTheProfileItStillHolds) {
  const ProcessResult made = RunProcess(Play(data), kEnvironment);
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const int coins = Coins(data);
  ASSERT_GT(coins, 200);
  // Every leaf of the table but the profile's is overwritten.
  constexpr std::size_t kPage = 4096;
  std::string bytes = ReadAll(data / "store.sqlite");
  int damaged = 0;
  for (std::size_t page = 1; (page + 1) * kPage <= bytes.size(); ++page) {
    const std::string_view content(bytes.data() + page * kPage, kPage);
    if (content[0] != 13 || content.find("<user") != std::string_view::npos) continue;
    bytes.replace(page * kPage, kPage, std::string(kPage, '\xA5'));
    ++damaged;
  }
  ASSERT_GT(damaged, 0);
  std::ofstream(data / "store.sqlite", std::ios::binary | std::ios::trunc) << bytes;

  const ProcessResult run = RunProcess(Play(data), kEnvironment);
  EXPECT_NE(run.err.find("Error: KeyValueStore: Open: damaged store " + (data / "store.sqlite").string()),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find(" entries of it could be read and start the fresh store, "), std::string::npos) << run.err;
  EXPECT_EQ(ReadAll(data / "store.sqlite.damaged-1"), bytes);
  const std::string end = LastLine(run.out);
  ASSERT_NE(end.find(": won, score "), std::string::npos) << run.out;
  EXPECT_EQ(Coins(data), coins + ScoreOf(end));
  EXPECT_EQ(IntegrityOf(data), "ok");
}

}  // namespace
