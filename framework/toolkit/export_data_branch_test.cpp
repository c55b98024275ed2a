#include "framework/toolkit/export_data_branch.h"

#include <gtest/gtest.h>

#include "framework/toolkit/toolkit_export_data.h"

namespace Zelvo::Common {
namespace {

TEST(ExportDataBranchTest, LookupsByName) {
  auto data = Toolkit::LoadExportData("[root [empty] [dup=first] [dup=second] [n=abc] [w=7]]");
  ASSERT_NE(data, nullptr);
  const ExportDataBranch& root = *data->RootBranch;

  EXPECT_EQ(root.GetChild(""), nullptr);
  EXPECT_EQ(root.GetChild("missing"), nullptr);
  // A child without a value gives none, not the default.
  EXPECT_EQ(root.GetText("empty", "default"), std::nullopt);
  EXPECT_EQ(root.GetText("missing", "default"), "default");
  // The later child of a name wins; both stay in order.
  EXPECT_EQ(root.GetText("dup"), "second");
  ASSERT_EQ(root.Children.size(), 5u);
  EXPECT_EQ(root.Children[1]->Text, "first");

  EXPECT_EQ(root.GetValue<int>("w", 5), 7);
  EXPECT_EQ(root.GetValue<int>("n", 5), 5);        // not a number
  EXPECT_EQ(root.GetValue<int>("empty", 5), 5);    // no value
  EXPECT_EQ(root.GetValue<int>("missing", 5), 5);
  EXPECT_EQ(root.GetValue<std::string>("n", "x"), "abc");
}

TEST(ExportDataBranchTest, NewBranchIsEmpty) {
  ExportDataBranch branch;
  EXPECT_TRUE(branch.Name.empty());
  EXPECT_EQ(branch.Parent, nullptr);
  EXPECT_TRUE(branch.Children.empty());
  EXPECT_TRUE(branch.ChildrenByName.empty());
  EXPECT_FALSE(branch.Text.has_value());
  ExportDataReader reader;
  EXPECT_EQ(reader.ExportLineIndex, 1);
  EXPECT_EQ(reader.ExportTextIndex, 0);
  EXPECT_EQ(reader.ExportTextLastCommand, Toolkit::ExportData_CharEmpty);
}

}  // namespace
}  // namespace Zelvo::Common
