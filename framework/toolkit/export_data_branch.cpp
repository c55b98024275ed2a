#include "framework/toolkit/export_data_branch.h"

namespace Zelvo::Common {

ExportDataBranch::~ExportDataBranch() {
  // Exported trees come from outside; a deeply nested one must not exhaust the
  // stack through recursive destruction, so descendants are released from a list.
  std::vector<std::unique_ptr<ExportDataBranch>> pending = std::move(Children);
  while (!pending.empty()) {
    std::unique_ptr<ExportDataBranch> branch = std::move(pending.back());
    pending.pop_back();
    for (auto& child : branch->Children) pending.push_back(std::move(child));
    branch->Children.clear();
  }
}

ExportDataBranch* ExportDataBranch::GetChild(std::string_view name) const {
  if (name.empty()) return nullptr;
  auto it = ChildrenByName.find(name);
  return it == ChildrenByName.end() ? nullptr : it->second;
}

std::optional<std::string> ExportDataBranch::GetText(std::string_view name,
                                                     std::optional<std::string> defaultValue) const {
  const ExportDataBranch* child = GetChild(name);
  if (child == nullptr) return defaultValue;
  return child->Text;
}

}  // namespace Zelvo::Common
