#pragma once

#include <string>
#include <utility>

#include "host/data/property_attribute.h"

namespace Kestav::GameCore {

// An authoring mark on a text field: the text names a registry template
// whose object carries a component of the target type (its registered
// name). Play does not read it.
class ContentSelector : public host::PropertyAttribute {
 public:
  ContentSelector() = default;
  explicit ContentSelector(std::string type) : targetType(std::move(type)) {}

  std::string targetType;
};

}  // namespace Kestav::GameCore
