#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "host/core/game_object.h"

namespace host {

struct TypeInfo;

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
  // The component types the root of the named template's file names (the
  // unknown ones left out, as the read leaves them out), to tell what the
  // root carries without building the template; nullptr when the file
  // cannot be read (reading it is what reports why). The file is parsed
  // once for both.
  using Kinds = std::vector<const TypeInfo*>;
  static std::shared_ptr<const Kinds> RootKinds(std::string_view name);
  // Whether a component of `kind` passes `test`, the question being asked
  // for the type `asked`. The answer never changes, so it is worked out
  // once per pair, on a bare component made for the question (none of its
  // hooks run) and destroyed before this returns: no search of the game's
  // objects ever meets it.
  static bool KindPasses(std::type_index asked, const TypeInfo& kind,
                         const std::function<bool(const Component&)>& test);
  // A new empty root in no scene, registered under its name.
  static GameObject& Create(std::string name);
  // Registers a root in no scene under its name (replacing an earlier one);
  // an object in a scene or with a parent is refused with an error line.
  static void Add(GameObject& root);
  // Forgets every template (the objects stay until Host::ResetForTests).
  static void ResetForTests();
};

}  // namespace host
