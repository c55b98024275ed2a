#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/core/log.h"

// The saved configuration of an integration with an outside service: its
// full class name and its fields as JSON text.
struct IntegrationParameters {
  std::string typeName;
  std::string json;
  IntegrationParameters() = default;
  IntegrationParameters(std::string typeName, std::string json) : typeName(std::move(typeName)), json(std::move(json)) {}
};

// The integration classes of one hub (analytics, adverts), registered by
// their full names, and their making from saved parameters. An Integration
// has ReadJson(text), false when the text cannot be read.
template <class Integration>
class IntegrationTypes {
 public:
  struct Type {
    std::string fullName;
    std::function<std::unique_ptr<Integration>()> make;
  };

  // Every class, in registration order.
  static std::vector<Type>& All() {
    static std::vector<Type> types;
    return types;
  }

  // A name registered again gets the new constructor.
  static void Register(std::string fullName, std::function<std::unique_ptr<Integration>()> make) {
    if (!make) return;
    for (Type& type : All()) {
      if (type.fullName == fullName) {
        type.make = std::move(make);
        return;
      }
    }
    All().push_back({std::move(fullName), std::move(make)});
  }

  // None for an unknown class; none, logged as "Base: Deserialize: ...", for an unreadable text.
  static std::unique_ptr<Integration> Deserialize(const IntegrationParameters& parameters, std::string_view base) {
    for (const Type& type : All()) {
      if (type.fullName != parameters.typeName) continue;
      std::unique_ptr<Integration> made = type.make();
      if (made && !made->ReadJson(parameters.json)) {
        host::Log::Error(std::string(base) + ": Deserialize: the parameters of " + parameters.typeName +
                         " cannot be read");
        return nullptr;
      }
      return made;
    }
    return nullptr;
  }

  // One integration per class, in class order: read from the first saved
  // entry of its name, else made with default fields; unreadable ones are left out.
  static std::vector<std::unique_ptr<Integration>> Make(const std::vector<IntegrationParameters>& saved,
                                                        std::string_view base) {
    std::vector<std::unique_ptr<Integration>> made;
    for (const Type& type : All()) {
      const IntegrationParameters* entry = nullptr;
      for (const IntegrationParameters& p : saved) {
        if (p.typeName == type.fullName) {
          entry = &p;
          break;
        }
      }
      std::unique_ptr<Integration> one = entry != nullptr ? Deserialize(*entry, base) : type.make();
      if (one) made.push_back(std::move(one));
    }
    return made;
  }
};
