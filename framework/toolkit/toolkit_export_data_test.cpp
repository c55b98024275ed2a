/*
 * Checks the export text reader from whole texts down to single chunks. Most tests load a short
 * text and inspect the tree through BranchesByName, RootBranch or TopBranches. The failure tests
 * compare the full error text, either from a log capture or from the exception that LoadExportData
 * would otherwise catch and log. The expected strings therefore fix the wording, the line count
 * and the path format.
 */
#include "framework/toolkit/toolkit_export_data.h"

#include <gtest/gtest.h>

#include "host/testing/log_capture.h"

namespace Zelvo::Common {
namespace {

TEST(ExportDataReaderTest, ReadsThePictureExample) {
  auto data = Toolkit::LoadExportData(
      "[@picture [name=Sky] [images [layer [fileName='sky 1.png'] [posX=12]]]]");
  ASSERT_NE(data, nullptr);
  const auto& byName = data->BranchesByName;
  // Both entries are the same branch: "name", "images" and the others lack the "@" prefix and are
  // reached through their parents.
  ASSERT_EQ(byName.size(), 2u);
  ExportDataBranch* root = byName.at("@@@");
  EXPECT_EQ(byName.at("@picture"), root);
  EXPECT_EQ(root->Name, "@picture");
  EXPECT_EQ(root->Parent, nullptr);
  // No "=" follows the name "@picture", so the text is unset rather than empty.
  EXPECT_FALSE(root->Text.has_value());
  ASSERT_EQ(root->Children.size(), 2u);
  EXPECT_EQ(root->GetText("name"), "Sky");
  ExportDataBranch* layer = root->GetChild("images")->GetChild("layer");
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->Parent->Name, "images");
  EXPECT_EQ(layer->GetText("fileName"), "sky 1.png");
  EXPECT_EQ(layer->GetText("posX"), "12");
}

TEST(ExportDataReaderTest, ReportsABranchLeftOpenWithLineAndPath) {
  host::testing::LogCapture log;
  // "b" is closed again by the time the text ends, so the path names just "a".
  EXPECT_EQ(Toolkit::LoadExportData("[a [b]"), nullptr);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].type, host::LogType::Error);
  EXPECT_EQ(log.Entries()[0].text,
            "Toolkit: LoadExportData: Branch is not closed but end of file is found at line:1 path:a");

  log.Clear();
  EXPECT_EQ(Toolkit::LoadExportData("[top\n [mid=1\n [deep ; a comment ]\n"), nullptr);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].text,
            "Toolkit: LoadExportData: Branch is not closed but end of file is found at line:4 path:top/mid/deep");
}

TEST(ExportDataReaderTest, TheNextBranchThrowsTheErrorText) {
  ExportDataReader reader;
  reader.ExportText = "[x [y";
  // Moves past the first "[" and makes it the last command; without this the call below would
  // return at once and the test would fail.
  Toolkit::LoadExportData_NextChunk(reader);
  try {
    Toolkit::LoadExportData_NextBranch(reader);
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Branch is not closed but end of file is found at line:1 path:x/y");
  }
}

TEST(ExportDataReaderTest, SecondTopLevelBranchHasNoParentAndIsNotRegistered) {
  auto data = Toolkit::LoadExportData("[a=1][b=2]");
  ASSERT_NE(data, nullptr);
  // Neither name starts with "@", which leaves the root key as the sole entry; "b" can be found
  // through TopBranches.
  ASSERT_EQ(data->BranchesByName.size(), 1u);
  ExportDataBranch* root = data->BranchesByName.at("@@@");
  EXPECT_EQ(root->Name, "a");
  EXPECT_EQ(root->Text, "1");
  EXPECT_TRUE(root->Children.empty());
  ASSERT_EQ(data->TopBranches.size(), 2u);
  EXPECT_EQ(data->TopBranches[1]->Name, "b");
  EXPECT_EQ(data->TopBranches[1]->Parent, nullptr);
}

TEST(ExportDataReaderTest, RegistersPrefixedNamesAtAnyDepth) {
  auto data = Toolkit::LoadExportData("[@x [@y=5]]");
  ASSERT_NE(data, nullptr);
  const auto& byName = data->BranchesByName;
  ASSERT_EQ(byName.size(), 3u);
  EXPECT_EQ(byName.at("@@@"), byName.at("@x"));
  EXPECT_EQ(byName.at("@y")->Text, "5");
  EXPECT_EQ(byName.at("@y")->Parent, byName.at("@x"));
}

TEST(ExportDataReaderTest, ChunkRules) {
  struct Case {
    const char* text;
    const char* child;
    const char* value;
  };
  // Each text holds one child inside "a", so a single lookup checks both how the name and how the
  // value were read.
  const Case cases[] = {
      {"[a ['q r'=s]]", "q r", "s"},               // quoted spaces kept
      {"[a [\"it's\"='[x]=\"y\"']]", "it's", "[x]=\"y\""},  // the other quote is plain inside quotes
      {"[a [  b \t c  =v]]", "b c", "v"},          // whitespace runs read as one space, names trimmed
      {"[a [n ; ] = not a command\n=v]]", "n", "v"},  // a comment runs to the end of the line
      {"[a [n=1=2]]", "n", "2"},                   // with several "=" the last text wins
      {"[a [n=x 'y  z']]", "n", "x y  z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto data = Toolkit::LoadExportData(c.text);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->RootBranch->GetText(c.child), c.value);
  }
}

TEST(ExportDataReaderTest, EmptyTextGivesNoneAndTextWithoutBranchesAnEmptyDictionary) {
  EXPECT_EQ(Toolkit::LoadExportData(""), nullptr);
  // The first text ends without a command; in the others "=" or "]" stops the reading at the top
  // level, so "[a]" is not reached.
  for (const char* text : {"no branches here", "=x", "] trailing [a]"}) {
    auto data = Toolkit::LoadExportData(text);
    ASSERT_NE(data, nullptr) << text;
    EXPECT_TRUE(data->BranchesByName.empty()) << text;
  }
}

TEST(ExportDataReaderTest, TextBetweenBranchesAndStrayEqualsAreIgnored) {
  // "lead", "stray", "tail" and "more" each stand where no name or value is read, so they vanish
  // without an error.
  auto data = Toolkit::LoadExportData("lead [a=1 [b] = stray [c=3] tail] more [@d]");
  ASSERT_NE(data, nullptr);
  ExportDataBranch* root = data->RootBranch;
  ASSERT_EQ(root->Children.size(), 2u);
  EXPECT_EQ(root->Text, "1 ");  // texts keep their spaces; only names are trimmed
  EXPECT_EQ(root->GetText("c"), "3");
  // "@d" is registered although it lies outside the root's tree.
  EXPECT_EQ(data->BranchesByName.count("@d"), 1u);
  EXPECT_EQ(data->BranchesByName.at("@d")->Parent, nullptr);
}

TEST(ExportDataReaderTest, DeepNestingNeitherOverflowsNorLeaks) {
  // Deep enough that one stack frame per level could exhaust the stack, in reading as well as in
  // destroying the tree.
  constexpr int kDepth = 50000;
  std::string text(kDepth, '[');
  text += std::string(kDepth, ']');
  auto data = Toolkit::LoadExportData(text);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->RootBranch->Children.size(), 1u);
  host::testing::LogCapture log;
  // One error is thrown for the whole text however many branches are open, and since they have no
  // names its path is empty.
  EXPECT_EQ(Toolkit::LoadExportData(std::string(kDepth, '[')), nullptr);
  EXPECT_EQ(log.Entries().size(), 1u);
}

}  // namespace
}  // namespace Zelvo::Common
