#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/game_object.h"

namespace host {

// The object templates, by name: trees in no scene (they never run, and
// keep the active flags their clones copy). A template comes from code
// (Create, Add) or from the file content/Templates/<name>.template.xml,
// read on first use:
//
//   <template>
//     <object active="false"> ... </object>   one root; it takes the template's name
//   </template>
class Templates {
 public:
  // The root of the named template; nullptr with one log line when there is
  // no such template or its file is damaged.
  static GameObject* Get(std::string_view name);
  // The same without the log line: the reason goes to *error.
  static GameObject* Find(std::string_view name, std::string* error);
  // One bare component of each type the root of the named template's file
  // names (none of their hooks ever run), to tell what the root carries
  // without building the template; nullptr when the file cannot be read
  // (reading it is what reports why). The file is parsed once for both.
  using Kinds = std::vector<Ref<Component>>;
  static std::shared_ptr<const Kinds> RootKinds(std::string_view name);
  // A new empty root in no scene, registered under its name.
  static GameObject& Create(std::string name);
  // Registers a root in no scene under its name (replacing an earlier one);
  // an object in a scene or with a parent is refused with an error line.
  static void Add(GameObject& root);
  // Forgets every template (the objects stay until Host::ResetForTests).
  static void ResetForTests();
};

}  // namespace host
