#include "host/data/key_value_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "host/testing/log_capture.h"
#include "host/testing/read_only.h"
#include "host/testing/temp_dir.h"

namespace host {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class KeyValueStoreTest : public ::testing::Test {
 protected:
  fs::path File() const { return dir_.Path() / "store.sqlite"; }
  testing::TempDir dir_;
};

TEST_F(KeyValueStoreTest, ValuesSurviveReopenWithExactBits) {
  const std::int32_t ints[] = {0, -1, 42, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()};
  const float floats[] = {0.1f, -0.0f, 1e-45f, std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity(), 16777217.0f};
  const std::string strings[] = {"", "plain", "Zürich ✓", std::string("nul\0inside", 10), "<level a=\"1\"/>"};
  {
    KeyValueStore store(File());
    for (std::size_t i = 0; i < std::size(ints); ++i) store.SetInt("i" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(strings); ++i) store.SetString("s" + std::to_string(i), strings[i]);
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(store.Save());
  }
  KeyValueStore store(File());
  for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(store.GetInt("i" + std::to_string(i), 7), ints[i]);
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    const float got = store.GetFloat("f" + std::to_string(i), 7.0f);
    EXPECT_EQ(std::memcmp(&got, &floats[i], sizeof got), 0) << i;
  }
  for (std::size_t i = 0; i < std::size(strings); ++i) {
    EXPECT_EQ(store.GetString("s" + std::to_string(i), "x"), strings[i]) << i;
  }
  EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.0f)));
}

TEST_F(KeyValueStoreTest, OtherTypeOrMissingKeyGivesDefault) {
  KeyValueStore store;
  store.SetInt("int", 5);
  store.SetFloat("float", 2.5f);
  store.SetString("string", "7");
  EXPECT_EQ(store.GetFloat("int", -1.0f), -1.0f);
  EXPECT_EQ(store.GetString("int", "d"), "d");
  EXPECT_EQ(store.GetInt("float", -1), -1);
  EXPECT_EQ(store.GetInt("string", -1), -1);
  EXPECT_EQ(store.GetInt("missing", -1), -1);
  EXPECT_TRUE(store.HasKey("string"));
  store.SetInt("string", 3);  // a new type replaces the old value
  EXPECT_EQ(store.GetInt("string", -1), 3);
  EXPECT_EQ(store.GetString("string", "d"), "d");
}

TEST_F(KeyValueStoreTest, QuotesAndSqlTextRoundTripUnchanged) {
  const std::string nasty[] = {
      "'", "\"", "''; DROP TABLE entries; --", "Robert'); DELETE FROM entries; --",
      "\" OR 1=1 --", "key = ?1", "%_*", "a\nb\tc", "\\'\\\"",
  };
  {
    KeyValueStore store(File());
    store.SetInt("keep", 1);
    for (const auto& s : nasty) store.SetString(s, s + "|value");
    ASSERT_TRUE(store.Save());
    store.DeleteKey(nasty[2]);
    ASSERT_TRUE(store.Save());
  }
  KeyValueStore store(File());
  EXPECT_EQ(store.GetInt("keep", 0), 1);
  for (const auto& s : nasty) {
    if (s == nasty[2]) {
      EXPECT_FALSE(store.HasKey(s));
    } else {
      EXPECT_EQ(store.GetString(s, "missing"), s + "|value") << s;
    }
  }
}

TEST_F(KeyValueStoreTest, ChangesReachTheFileOnlyAtSave) {
  KeyValueStore writer(File());
  writer.SetInt("a", 1);
  writer.SetInt("b", 2);
  ASSERT_TRUE(writer.Save());

  writer.SetInt("a", 10);
  writer.DeleteKey("b");
  EXPECT_EQ(writer.GetInt("a"), 10);  // memory sees the change at once
  EXPECT_TRUE(writer.HasUnsavedChanges());
  {
    KeyValueStore reader(File());
    EXPECT_EQ(reader.GetInt("a"), 1);
    EXPECT_EQ(reader.GetInt("b"), 2);
  }
  ASSERT_TRUE(writer.Save());
  EXPECT_FALSE(writer.HasUnsavedChanges());
  {
    KeyValueStore reader(File());
    EXPECT_EQ(reader.GetInt("a"), 10);
    EXPECT_FALSE(reader.HasKey("b"));
  }
  writer.DeleteAll();
  writer.SetString("after", "x");
  ASSERT_TRUE(writer.Save());
  KeyValueStore reader(File());
  EXPECT_FALSE(reader.HasKey("a"));
  EXPECT_EQ(reader.GetString("after"), "x");
}

TEST_F(KeyValueStoreTest, ClosingSavesPendingChanges) {
  { KeyValueStore(File()).SetInt("a", 3); }
  EXPECT_EQ(KeyValueStore(File()).GetInt("a"), 3);
}

// A child process rewrites every key in one long save (large enough that
// SQLite spills pages into the file before the commit) and is killed with
// SIGKILL at a given row; the parent must then read all old or all new values.
TEST_F(KeyValueStoreTest, SigkillDuringSaveLeavesOldOrNewNeverAMix) {
  constexpr int kKeys = 3000;
  const std::string padding(1000, 'p');
  auto key = [](int i) { return "k" + std::to_string(i); };

  struct Case {
    int killAtRow;  // 0: after the save returned
    bool expectNew;
  };
  const Case cases[] = {{1, false}, {kKeys / 2, false}, {kKeys, false}, {0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.killAtRow);
    fs::remove(File());
    {
      KeyValueStore store(File());
      for (int i = 0; i < kKeys; ++i) store.SetString(key(i), "old" + padding);
      ASSERT_TRUE(store.Save());
    }
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      auto signalAndWait = [&] {
        const char byte = 1;
        if (write(ready[1], &byte, 1) != 1) _exit(2);
        for (;;) pause();
      };
      KeyValueStore store(File());
      for (int i = 0; i < kKeys; ++i) store.SetString(key(i), "new" + padding);
      store.SetSaveStepHookForTests([&](int rows) {
        if (rows == c.killAtRow) signalAndWait();
      });
      if (!store.Save()) _exit(3);
      signalAndWait();
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "child ended before reaching the kill point";
    close(ready[0]);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    fs::path log = File();
    log += "-wal";
    // Killed with the store open: the next open recovers from the log it
    // leaves, whose last save has no commit when the kill cut it off.
    EXPECT_TRUE(fs::exists(log));

    testing::LogCapture lines;
    KeyValueStore store(File());
    EXPECT_TRUE(lines.Entries().empty());
    int olds = 0;
    int news = 0;
    for (int i = 0; i < kKeys; ++i) {
      const std::string v = store.GetString(key(i));
      if (v == "old" + padding) ++olds;
      if (v == "new" + padding) ++news;
    }
    EXPECT_EQ(olds, c.expectNew ? 0 : kKeys);
    EXPECT_EQ(news, c.expectNew ? kKeys : 0);
  }
}

TEST_F(KeyValueStoreTest, DamagedFileIsMovedAsideAndLogged) {
  const std::string garbage = "this is no database, just a text file that got here somehow\n";
  dir_.Write("store.sqlite", garbage);
  {
    // Another game's database, or ours from a schema we do not know.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir_.Path() / "other.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE scores (name TEXT, points INTEGER)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  const std::string otherBytes = ReadFile(dir_.Path() / "other.sqlite");

  {
    testing::LogCapture log;
    KeyValueStore store(File());
    EXPECT_EQ(log.Count("damaged store"), 1);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_FALSE(store.HasKey("x"));
    store.SetInt("x", 1);
    EXPECT_TRUE(store.Save());
  }
  EXPECT_EQ(ReadFile(dir_.Path() / "store.sqlite.damaged-1"), garbage);
  EXPECT_EQ(KeyValueStore(File()).GetInt("x"), 1);

  // A second damaged file goes beside the first, which stays untouched.
  fs::copy_file(dir_.Path() / "other.sqlite", File(), fs::copy_options::overwrite_existing);
  {
    testing::LogCapture log;
    KeyValueStore store(File());
    EXPECT_EQ(log.Count("unknown schema"), 1);
  }
  EXPECT_EQ(ReadFile(dir_.Path() / "store.sqlite.damaged-1"), garbage);
  EXPECT_EQ(ReadFile(dir_.Path() / "store.sqlite.damaged-2"), otherBytes);
}

// A store that lost its values (its table dropped, or the file cut to
// nothing) is damaged like any other: moved aside and said once, never
// quietly taken for a first start.
TEST_F(KeyValueStoreTest, AStoreThatLostItsTableOrItsBytesIsMovedAside) {
  struct Case {
    const char* name;
    std::function<void()> damage;
    const char* reason;
  };
  const Case cases[] = {
      {"table dropped",
       [this] {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(db, "DROP TABLE entries", nullptr, nullptr, nullptr), SQLITE_OK);
         sqlite3_close(db);
       },
       "the store's table is gone"},
      {"cut to 0 bytes", [this] { std::ofstream(File(), std::ios::binary | std::ios::trunc); }, "the file is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_.Path());
    fs::create_directories(dir_.Path());
    {
      KeyValueStore store(File());
      store.SetString("currentUser", "<user/>");
      ASSERT_TRUE(store.Save());
    }
    c.damage();
    const std::string damaged = ReadFile(File());
    testing::LogCapture log;
    KeyValueStore store(File());
    EXPECT_EQ(log.Count(std::string("KeyValueStore: Open: damaged store ") + File().string() + " (" + c.reason +
                        ") moved to " + File().string() + ".damaged-1"),
              1);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(ReadFile(dir_.Path() / "store.sqlite.damaged-1"), damaged);
    EXPECT_FALSE(store.HasKey("currentUser"));
    store.SetInt("x", 1);
    EXPECT_TRUE(store.Save());
  }
  // A store that never held a value is no damage.
  fs::remove_all(dir_.Path());
  fs::create_directories(dir_.Path());
  testing::LogCapture log;
  { KeyValueStore(File()).Save(); }
  KeyValueStore again(File());
  EXPECT_TRUE(log.Entries().empty());
}

// The file system of a nearly full disk: every file opens, but the log
// index beside a store ("-shm") cannot be sized. The default file system
// while it lives.
class NoSharedMemoryVfs {
 public:
  NoSharedMemoryVfs() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "no-shm";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &Open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~NoSharedMemoryVfs() { sqlite3_vfs_unregister(&vfs_); sqlite3_vfs_register(real_, 1); }

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
  };
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* self = static_cast<NoSharedMemoryVfs*>(vfs->pAppData);
    auto* shim = reinterpret_cast<File*>(file);
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    const int code = self->real_->xOpen(self->real_, name, shim->real, flags, outFlags);
    if (shim->real->pMethods == nullptr) {
      file->pMethods = nullptr;
      return code;
    }
    self->methods_ = *shim->real->pMethods;
    self->methods_.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
    self->methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
      return Real(f)->pMethods->xRead(Real(f), b, n, o);
    };
    self->methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
      return Real(f)->pMethods->xWrite(Real(f), b, n, o);
    };
    self->methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return Real(f)->pMethods->xTruncate(Real(f), n); };
    self->methods_.xSync = [](sqlite3_file* f, int k) { return Real(f)->pMethods->xSync(Real(f), k); };
    self->methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return Real(f)->pMethods->xFileSize(Real(f), n); };
    self->methods_.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
    self->methods_.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
    self->methods_.xCheckReservedLock = [](sqlite3_file* f, int* r) {
      return Real(f)->pMethods->xCheckReservedLock(Real(f), r);
    };
    self->methods_.xFileControl = [](sqlite3_file* f, int op, void* a) {
      return Real(f)->pMethods->xFileControl(Real(f), op, a);
    };
    self->methods_.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    self->methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
      return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    };
    self->methods_.xShmMap = [](sqlite3_file*, int, int, int, void volatile**) { return SQLITE_IOERR_SHMSIZE; };
    self->methods_.xShmLock = [](sqlite3_file*, int, int, int) { return SQLITE_IOERR_SHMLOCK; };
    self->methods_.xShmBarrier = [](sqlite3_file*) {};
    self->methods_.xShmUnmap = [](sqlite3_file*, int) { return SQLITE_OK; };
    self->methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
      return Real(f)->pMethods->xFetch(Real(f), o, n, p);
    };
    self->methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
      return Real(f)->pMethods->xUnfetch(Real(f), o, p);
    };
    file->pMethods = &self->methods_;
    return code;
  }

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods methods_{};
};

// A store whose log index cannot be made (a nearly full disk) is still read
// whole and written: play goes on with the saved profile, and one line says
// why the store is used by this run alone.
TEST_F(KeyValueStoreTest, AStoreWhoseSharedMemoryFileCannotBeMadeIsStillReadAndWritten) {
  {
    KeyValueStore store(File());
    store.SetString("currentUser", "<user coins=\"315\"/>");
    ASSERT_TRUE(store.Save());
  }
  {
    NoSharedMemoryVfs fullDisk;
    testing::LogCapture log;
    KeyValueStore store(File());
    EXPECT_EQ(store.GetString("currentUser"), "<user coins=\"315\"/>");
    EXPECT_FALSE(store.SaveFailing());
    EXPECT_EQ(log.Count("KeyValueStore: Open: the shared-memory file beside " + File().string() +
                        " cannot be made ("),
              1);
    EXPECT_EQ(log.Count("memory only"), 0);
    EXPECT_EQ(log.Entries().size(), 1u);
    store.SetInt("moves", 3);
    EXPECT_TRUE(store.Save());
  }
  KeyValueStore again(File());
  EXPECT_EQ(again.GetInt("moves"), 3);
  EXPECT_EQ(again.GetString("currentUser"), "<user coins=\"315\"/>");
}

// No store was saved yet and its folder cannot be made: nothing to say at
// start; the first save says once that it cannot write, play goes on with
// the values in memory, and once the folder can be made the next save
// writes everything kept and says so.
TEST_F(KeyValueStoreTest, AFolderThatCannotHoldTheStoreFailsOnceAndRecoversWhenItCan) {
  const fs::path blocker = dir_.Write("blocker", "a file where a folder should be");
  const fs::path file = blocker / "store.sqlite";
  {
    testing::LogCapture log;
    KeyValueStore store(file);
    EXPECT_TRUE(log.Entries().empty());
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Save());
    store.SetString("b", "two");
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.SaveFailing());
    EXPECT_EQ(log.Count("KeyValueStore: Save: cannot write " + file.string()), 1);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetString("b"), "two");

    fs::remove(blocker);
    fs::create_directories(blocker);
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.SaveFailing());
    EXPECT_EQ(log.Count("KeyValueStore: Save: " + file.string() + " can be written again"), 1);
    store.SetInt("c", 3);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(log.Entries().size(), 2u);
  }
  KeyValueStore again(file);
  EXPECT_EQ(again.GetInt("a"), 1);
  EXPECT_EQ(again.GetString("b"), "two");
  EXPECT_EQ(again.GetInt("c"), 3);
}

// Something that is no store stands where the store should be (here a
// folder): one line at start, and no save ever writes over it.
TEST_F(KeyValueStoreTest, AStorePathThatCannotBeReadIsLeftAloneAndNeverWritten) {
  dir_.Write("store.sqlite/keep.txt", "kept");
  testing::LogCapture log;
  {
    KeyValueStore store(File());
    EXPECT_EQ(log.Count("KeyValueStore: Open: cannot read store " + File().string()), 1);
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.SaveFailing());
    EXPECT_EQ(store.GetInt("a"), 1);
  }
  EXPECT_EQ(log.Entries().size(), 1u);
  EXPECT_TRUE(fs::is_directory(File()));
  EXPECT_EQ(ReadFile(File() / "keep.txt"), "kept");
}

// A saved store in a folder nobody may write (a read-only file system, a
// copy from a disc): it is read as saved; the first save says once that it
// cannot write, later ones stay quiet, play goes on with the values in
// memory, and the file is left exactly as it was.
TEST_F(KeyValueStoreTest, AReadOnlyStoreIsReadAndSaysOnceThatItCannotSave) {
  const fs::path folder = dir_.Path() / "ro";
  const fs::path file = folder / "store.sqlite";
  {
    KeyValueStore store(file);
    store.SetInt("a", 1);
    store.SetString("name", "kept");
    ASSERT_TRUE(store.Save());
  }
  const std::string saved = ReadFile(file);
  testing::MakeReadOnly(folder, dir_.Path());
  auto playOnReadOnly = [&file, &folder] {
    if (!testing::LoseWriteAccessTo(folder)) {
      std::fprintf(stderr, "cannot take a user without rights\n");
      std::_Exit(2);
    }
    testing::LogCapture log;
    KeyValueStore store(file);
    bool ok = store.GetInt("a") == 1 && store.GetString("name") == "kept" && log.Entries().empty();
    store.SetInt("a", 2);
    ok = ok && !store.Save() && !store.Save() && store.GetInt("a") == 2 && store.SaveFailing();
    ok = ok && log.Count("KeyValueStore: Save: cannot write " + file.string()) == 1 && log.Entries().size() == 1;
    if (!ok)
      for (const LogEntry& entry : log.Entries()) std::fprintf(stderr, "line: %s\n", entry.text.c_str());
    std::fflush(stderr);
    std::_Exit(ok ? 0 : 1);
  };
  EXPECT_EXIT(playOnReadOnly(), ::testing::ExitedWithCode(0), "");
  testing::MakeWritable(folder);
  EXPECT_EQ(ReadFile(file), saved);
  EXPECT_EQ(KeyValueStore(file).GetInt("a"), 1);
}

TEST_F(KeyValueStoreTest, PrefsFacadeUsesTheGivenStore) {
  Prefs::Use(std::make_unique<KeyValueStore>(File()));
  Prefs::SetString("name", "Player");
  Prefs::SetInt("level", 3);
  EXPECT_TRUE(Prefs::HasKey("name"));
  Prefs::Close();  // quit saves
  Prefs::Use(std::make_unique<KeyValueStore>(File()));
  EXPECT_EQ(Prefs::GetString("name"), "Player");
  EXPECT_EQ(Prefs::GetInt("level"), 3);
  Prefs::DeleteAll();
  EXPECT_TRUE(Prefs::Save());
  EXPECT_FALSE(Prefs::HasKey("name"));
  Prefs::Close();
}

}  // namespace
}  // namespace host

namespace host {
namespace {

// A store of many rows, a profile among them, with one page of its file
// damaged: what can still be read is carried into the fresh store, the
// line says how much, and the damaged file lies aside as it was.
class DamagedPageTest : public KeyValueStoreTest {
 protected:
  static constexpr int kRows = 240;
  static constexpr int kPage = 4096;
  static std::string Key(int i) { return "row" + std::to_string(1000 + i) + "-" + std::string(60, 'k'); }
  static std::string Value(int i) { return "value-" + std::to_string(1000 + i) + "-" + std::string(180, 'v'); }

  void SetUp() override {
    KeyValueStore store(File());
    // The profile is written in the middle of the rows, so pages of rows lie
    // on both sides of it.
    for (int i = 0; i < kRows / 2; ++i) store.SetString(Key(i), Value(i));
    ASSERT_TRUE(store.Save());
    store.SetString("currentUser", "<user coins=\"1234\">" + std::string(900, 'p') + "</user>");
    store.SetString("currentUser@", "98765");
    ASSERT_TRUE(store.Save());
    for (int i = kRows / 2; i < kRows; ++i) store.SetString(Key(i), Value(i));
    store.SetInt("lastUserIndex", 0);
    ASSERT_TRUE(store.Save());
  }

  // The pages of the file of the given b-tree page type (13 a table's leaf,
  // 10 an index's leaf), with what they hold.
  std::vector<int> PagesOfType(const std::string& bytes, unsigned char type) const {
    std::vector<int> pages;
    for (int page = 1; (page + 1) * kPage <= static_cast<int>(bytes.size()); ++page)
      if (static_cast<unsigned char>(bytes[static_cast<std::size_t>(page) * kPage]) == type) pages.push_back(page);
    return pages;
  }
};

TEST_F(DamagedPageTest, EveryRowThatCanBeReadIsCarriedIntoTheFreshStore) {
  const std::string clean = ReadFile(File());
  ASSERT_EQ(clean.size() % kPage, 0u);
  const std::vector<int> tableLeaves = PagesOfType(clean, 13);
  const std::vector<int> indexLeaves = PagesOfType(clean, 10);
  ASSERT_GE(tableLeaves.size(), 5u);
  ASSERT_GE(indexLeaves.size(), 2u);
  // The rows a page holds, by their values' marks.
  auto rowsOn = [&clean](int page) {
    const std::string bytes = clean.substr(static_cast<std::size_t>(page) * kPage, kPage);
    std::vector<int> rows;
    for (int i = 0; i < kRows; ++i)
      if (bytes.find("value-" + std::to_string(1000 + i) + "-") != std::string::npos) rows.push_back(i);
    return rows;
  };
  const int middleLeaf = tableLeaves[tableLeaves.size() / 2];
  const std::vector<int> lostRows = rowsOn(middleLeaf);
  ASSERT_FALSE(lostRows.empty());
  ASSERT_EQ(clean.substr(static_cast<std::size_t>(middleLeaf) * kPage, kPage).find("<user"), std::string::npos);

  struct Case {
    const char* name;
    int page;
    std::vector<int> lost;
  };
  const Case cases[] = {
      {"a leaf of the table", middleLeaf, lostRows},
      {"a leaf of the key index", indexLeaves[indexLeaves.size() / 2], {}},
  };
  const int total = kRows + 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_.Path());
    fs::create_directories(dir_.Path());
    {
      std::ofstream(File(), std::ios::binary) << clean;
      std::fstream file(File(), std::ios::binary | std::ios::in | std::ios::out);
      file.seekp(static_cast<std::streamoff>(c.page) * kPage);
      const std::string garbage(kPage, '\xA5');
      file.write(garbage.data(), kPage);
    }
    const std::string damaged = ReadFile(File());
    {
      testing::LogCapture log;
      KeyValueStore store(File());
      const int lost = static_cast<int>(c.lost.size());
      EXPECT_EQ(log.Count(std::string("KeyValueStore: Open: damaged store ") + File().string() + " (integrity check: "),
                1);
      EXPECT_EQ(log.Count("moved to " + File().string() + ".damaged-1; " + std::to_string(total - lost) +
                          " entries of it could be read and start the fresh store, " + std::to_string(lost) +
                          " could not be read"),
                1)
          << (log.Entries().empty() ? std::string() : log.Entries()[0].text);
      EXPECT_EQ(log.Entries().size(), 1u);
    }
    EXPECT_EQ(ReadFile(dir_.Path() / "store.sqlite.damaged-1"), damaged);
    // Read back from the fresh file: the profile first of all.
    KeyValueStore fresh(File());
    EXPECT_EQ(fresh.GetString("currentUser").substr(0, 19), "<user coins=\"1234\">");
    EXPECT_EQ(fresh.GetString("currentUser@"), "98765");
    EXPECT_EQ(fresh.GetInt("lastUserIndex", -1), 0);
    for (int i = 0; i < kRows; ++i) {
      const bool lost = std::find(c.lost.begin(), c.lost.end(), i) != c.lost.end();
      EXPECT_EQ(fresh.GetString(Key(i), "gone"), lost ? "gone" : Value(i)) << Key(i);
    }
  }
}

// The log and its index are made with the store's own mode: a run on a
// store it could only read leaves them read-only. Once the store may be
// written again, they must not bar its saves.
TEST_F(KeyValueStoreTest, StaleReadOnlyLogFilesBesideAWritableStoreDoNotBarItsSaves) {
  auto asAUser = [] {
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) std::_Exit(2);
    char folder[] = "/tmp/grelm-store-XXXXXX";
    if (mkdtemp(folder) == nullptr) std::_Exit(3);
    const fs::path file = fs::path(folder) / "store.sqlite";
    bool ok = true;
    {
      KeyValueStore store(file);
      store.SetInt("a", 1);
      ok = store.Save();
    }
    // A read-only store is read as it is: the files beside it take its mode.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    { ok = ok && KeyValueStore(file).GetInt("a") == 1; }
    for (const char* suffix : {"-wal", "-shm"}) {
      fs::path side = file;
      side += suffix;
      if (!fs::exists(side)) std::ofstream(side, std::ios::binary);
      fs::permissions(side, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    {
      testing::LogCapture log;
      KeyValueStore store(file);
      store.SetInt("a", 2);
      ok = ok && store.GetInt("a") == 2 && store.Save() && !store.SaveFailing();
      for (const LogEntry& entry : log.Entries()) {
        std::fprintf(stderr, "line: %s\n", entry.text.c_str());
        ok = false;
      }
    }
    ok = ok && KeyValueStore(file).GetInt("a") == 2;
    fs::remove_all(folder);
    std::fflush(stderr);
    std::_Exit(ok ? 0 : 1);
  };
  EXPECT_EXIT(asAUser(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace host

namespace host {
namespace {

// The disk is synced only around a checkpoint: a save appends to the log
// and leaves the store's own file as it was, until the log has grown past
// its bound or the store closes, which fold the log in and remove it.
TEST_F(KeyValueStoreTest, SavesGoToTheLogWhichIsFoldedInOnlyPastItsBoundAndAtClose) {
  auto side = [this](const char* suffix) {
    fs::path path = File();
    path += suffix;
    return path;
  };
  {
    KeyValueStore store(File());
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
  }
  EXPECT_FALSE(fs::exists(side("-wal")));
  EXPECT_FALSE(fs::exists(side("-shm")));
  const std::string folded = ReadFile(File());

  auto store = std::make_unique<KeyValueStore>(File());
  for (int move = 0; move < 50; ++move) {
    store->SetInt("a", move);
    store->SetString("level", std::string(3000, static_cast<char>('a' + move % 26)));
    ASSERT_TRUE(store->Save());
  }
  EXPECT_EQ(ReadFile(File()), folded);
  EXPECT_TRUE(fs::exists(side("-wal")));

  // One save of more pages than the bound.
  for (int i = 0; i < 20; ++i) store->SetString("big" + std::to_string(i), std::string(64 * 4096, 'b'));
  ASSERT_TRUE(store->Save());
  EXPECT_GT(fs::file_size(File()), static_cast<std::uintmax_t>(KeyValueStore::kCheckpointPages) * 4096);

  store->SetInt("a", 99);
  store.reset();
  EXPECT_FALSE(fs::exists(side("-wal")));
  EXPECT_FALSE(fs::exists(side("-shm")));
  EXPECT_EQ(KeyValueStore(File()).GetInt("a"), 99);
}

}  // namespace
}  // namespace host
