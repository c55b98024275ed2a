#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/data/object_file.h"
#include "host/data/type_registry.h"
#include "host/testing/temp_dir.h"

namespace host::testing {

// Reads the whole text of an object file from a file of its own, as the
// scene and template loaders do: the trees come out in no scene.
class ObjectFileReader {
 public:
  // The trees below the root element; empty when the text is not a
  // well-formed file with that root (the loader's log line says why).
  std::vector<Ref<GameObject>> Read(std::string_view text, std::string_view rootName = "template",
                                    const TypeRegistry& registry = TypeRegistry::Main());

 private:
  TempDir dir_;
  std::unique_ptr<XmlFile> file_;
};

}  // namespace host::testing
