#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/toolkit/toolkit_values.h"

namespace Zelvo::Common {

// One node of an exported layered-picture description: a name, an optional
// text value and named children.
class ExportDataBranch {
 public:
  ExportDataBranch() = default;
  ~ExportDataBranch();
  ExportDataBranch(const ExportDataBranch&) = delete;
  ExportDataBranch& operator=(const ExportDataBranch&) = delete;

  std::string Name;
  ExportDataBranch* Parent = nullptr;
  // Only children with a non-empty name; a later child replaces an earlier one.
  std::map<std::string, ExportDataBranch*, std::less<>> ChildrenByName;
  // Every child in text order; a branch owns its children.
  std::vector<std::unique_ptr<ExportDataBranch>> Children;
  // None until a value is read.
  std::optional<std::string> Text;

  ExportDataBranch* GetChild(std::string_view name) const;
  // The child's text, which may itself be none; the default only when there is no such child.
  std::optional<std::string> GetText(std::string_view name,
                                     std::optional<std::string> defaultValue = std::nullopt) const;
  // The child's text read as a T, or the default when there is no child or it does not parse.
  template <typename T>
  T GetValue(std::string_view name, T defaultValue) const;
};

template <typename T>
T ExportDataBranch::GetValue(std::string_view name, T defaultValue) const {
  const ExportDataBranch* child = GetChild(name);
  if (child == nullptr || !child->Text.has_value()) return defaultValue;
  T value = defaultValue;
  if (!Toolkit::TryParseString(*child->Text, value)) return defaultValue;
  return value;
}

}  // namespace Zelvo::Common
