#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/toolkit/export_data_branch.h"

namespace Zelvo::Common {

// The working state of one read of an export text, and the owner of what it read.
class ExportDataReader {
 public:
  ExportDataReader();

  std::map<std::string, ExportDataBranch*, std::less<>> BranchesByName;
  ExportDataBranch* RootBranch = nullptr;
  ExportDataBranch* CurrentBranch = nullptr;
  std::string ExportText;
  int ExportTextIndex = 0;
  int ExportLineIndex = 1;
  char ExportTextLastCommand;
  char stringChar;
  char spaceChar;

  // Branches read without a parent, in text order; they own the rest of the tree.
  std::vector<std::unique_ptr<ExportDataBranch>> TopBranches;
};

}  // namespace Zelvo::Common
