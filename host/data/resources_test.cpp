/*
 * Checks resource loading against a small content tree that is written to a temporary directory
 * for each fixture test. The tree holds what the rules must tell apart: numbered files, two files
 * that differ only in extension, a hidden file, a picture, a byte-order mark, and secrets placed
 * outside the resources folder. Several tests count log lines along with results, because a
 * refusal has to give exactly one.
 */
#include "host/data/resources.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "host/testing/log_capture.h"
#include "host/testing/temp_dir.h"

namespace host {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
 protected:
  // env_ is built from dir_, so dir_ has to be declared first; the files are written in the body,
  // once both exist.
  ResourcesTest() : env_("GRELM_CONTENT_DIR", (dir_.Path() / "content").string()) {
    Put("Levels/1.xml", "<level number=\"1\"/>");
    Put("Levels/2.xml", "<level number=\"2\"/>");
    Put("Levels/10.xml", "<level number=\"10\"/>");
    Put("Levels/9.txt", "nine");
    Put("Levels/sub/3.xml", "three");
    Put("Levels/image.png", "not text");
    Put("Levels/.hidden.xml", "hidden");
    Put("Languages/English.xml", "<phrases/>");
    Put("Dup.txt", "from txt");
    Put("Dup.xml", "from xml");
    Put("Bom.txt", "\xEF\xBB\xBFwith bom");
    // This one lies inside content but above Resources, so ../secret would reach it if the name
    // were let through.
    dir_.Write("content/secret.txt", "SECRET");
    dir_.Write("outside.xml", "SECRET");
    fs::create_directories(dir_.Path() / "content/Resources/Escape");
    // The link has a valid resource name; only resolving it shows that its target lies outside.
    fs::create_symlink(dir_.Path() / "outside.xml", dir_.Path() / "content/Resources/Escape/link.xml");
  }
  void Put(const std::string& relative, std::string_view bytes) {
    dir_.Write("content/Resources/" + relative, bytes);
  }
  testing::TempDir dir_;
  testing::ScopedEnv env_;
};

TEST_F(ResourcesTest, LoadsTextAndBytesByPathWithoutExtension) {
  auto level = Resources::LoadText("Levels/1");
  ASSERT_TRUE(level);
  EXPECT_EQ(level->name, "1");
  EXPECT_EQ(level->path, "Levels/1");
  EXPECT_EQ(level->text, "<level number=\"1\"/>");
  EXPECT_EQ(std::string(level->bytes.begin(), level->bytes.end()), level->text);

  EXPECT_EQ(Resources::LoadText("Dup")->text, "from xml");  // .xml before .txt
  auto bom = Resources::LoadText("Bom");
  EXPECT_EQ(bom->text, "with bom");
  // 3 bytes of mark and 8 of text.
  EXPECT_EQ(bom->bytes.size(), 11u);  // bytes keep the mark
  EXPECT_EQ(Resources::LoadText("Levels//sub/./3")->path, "Levels/sub/3");
}

TEST_F(ResourcesTest, MissingResourceGivesOneLogLine) {
  testing::LogCapture log;
  EXPECT_FALSE(Resources::LoadText("Levels/99"));
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].type, LogType::Error);
  EXPECT_TRUE(log.Contains("Resources: LoadText: missing resource: \"Levels/99\""));
}

TEST_F(ResourcesTest, PathsCannotEscapeTheRoot) {
  // The names fail at different steps: those with a .. part are refused when the path is split,
  // Escape/link is found but leads outside, and Levels has no file with a known extension.
  const char* refused[] = {
      "../secret", "Levels/../../secret", "Levels/../Dup", "/etc/passwd", "..\\secret",
      "Escape/link", "", "Dup\0", "Levels",
  };
  for (std::string_view path : refused) {
    // Read as a C string the entry ends at the NUL and leaves Dup, which is a valid name; a view
    // of 4 bytes puts the NUL back.
    if (path == "Dup\0") path = std::string_view("Dup\0", 4);
    SCOPED_TRACE(std::string(path));
    testing::LogCapture log;
    EXPECT_FALSE(Resources::LoadText(path));
    EXPECT_EQ(log.Entries().size(), 1u);
  }
  testing::LogCapture log;
  EXPECT_TRUE(Resources::LoadAllText("..").empty());
  for (const auto& asset : Resources::LoadAllText("Escape")) EXPECT_NE(asset.text, "SECRET");
}

TEST_F(ResourcesTest, LoadAllTextInNaturalOrder) {
  std::vector<std::string> paths;
  for (const auto& asset : Resources::LoadAllText("Levels")) paths.push_back(asset.path);
  // 9 comes before 10 by value, although one is a .txt and the other an .xml file; sub follows the
  // digits by its first byte. The picture and the hidden file are absent.
  EXPECT_EQ(paths, (std::vector<std::string>{"Levels/1", "Levels/2", "Levels/9", "Levels/10", "Levels/sub/3"}));

  auto english = Resources::LoadAllText("Languages/English");  // a path naming one asset
  ASSERT_EQ(english.size(), 1u);
  EXPECT_EQ(english[0].text, "<phrases/>");

  testing::LogCapture log;
  EXPECT_TRUE(Resources::LoadAllText("Nothing").empty());
  EXPECT_EQ(log.Entries().size(), 1u);
}

// A level file replaced by a link to nothing is named in the log, not
// passed over in silence; the other files are read as before.
TEST_F(ResourcesTest, ALinkToNothingInAListedFolderIsLogged) {
  fs::create_symlink(dir_.Path() / "gone.xml", dir_.Path() / "content/Resources/Levels/4.xml");
  fs::create_symlink(dir_.Path() / "gone", dir_.Path() / "content/Resources/Levels/notes");  // no text name: ignored
  testing::LogCapture log;
  std::vector<std::string> paths;
  for (const auto& asset : Resources::LoadAllText("Levels")) paths.push_back(asset.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"Levels/1", "Levels/2", "Levels/9", "Levels/10", "Levels/sub/3"}));
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].text, "Resources: LoadAllText: resource is not a file: \"Levels/4\"");
}

// Inside a scope a file is read from the disk once, whichever call asks:
// a change on the disk shows only once the scope has ended.
TEST_F(ResourcesTest, AFileReadAgainInsideAReadOnceScopeComesFromTheFirstRead) {
  {
    const Resources::ReadOnceScope outer;
    ASSERT_EQ(Resources::LoadText("Languages/English")->text, "<phrases/>");
    Put("Languages/English.xml", "<phrases changed=\"1\"/>");
    {
      // The inner scope finds the map already there and does not own it, so its end must keep the
      // earlier reads; the load after it checks that.
      const Resources::ReadOnceScope inner;
      // The file was stored by LoadText and is found here by LoadAllText, so both have to build
      // the same path on disk for it.
      const std::vector<TextAsset> all = Resources::LoadAllText("Languages");
      ASSERT_EQ(all.size(), 1u);
      EXPECT_EQ(all[0].text, "<phrases/>");
      EXPECT_EQ(all[0].path, "Languages/English");
    }
    EXPECT_EQ(Resources::LoadText("Languages/English")->text, "<phrases/>");
    // A file first read inside the scope is read as it is then.
    EXPECT_EQ(Resources::LoadText("Levels/2")->text, "<level number=\"2\"/>");
  }
  EXPECT_EQ(Resources::LoadText("Languages/English")->text, "<phrases changed=\"1\"/>");
}

TEST(ResourcesOrder, NaturalLess) {
  struct Case {
    const char* a;
    const char* b;
    bool less;
  };
  // Pairs given in both directions, such as 1 and 01, check that exactly one side is less; x with
  // itself must be false, as std::sort requires of its comparison.
  const Case cases[] = {
      {"2", "10", true},     {"10", "2", false},  {"a2b", "a10a", true}, {"a", "a1", true},
      {"1", "01", true},     {"01", "1", false},  {"x", "x", false},     {"B", "a", true},
      {"L/9", "L/sub", true}, {"00", "0", false}, {"0", "00", true},
  };
  for (const auto& c : cases) EXPECT_EQ(Resources::NaturalLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}

TEST(ResourcesUnload, CountsCalls) {
  // The counter is shared by the whole process, so it is set to 0 before counting.
  Resources::ResetForTests();
  Resources::UnloadUnusedAssets();
  Resources::UnloadUnusedAssets();
  EXPECT_EQ(Resources::UnloadUnusedAssetsCalls(), 2);
}

}  // namespace
}  // namespace host
