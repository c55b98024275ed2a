/*
 * Writes the text to a file in a temporary directory, loads it back and builds object trees from
 * its root element.
 */
#include "host/testing/object_file_reader.h"

#include <string>

namespace host::testing {

std::vector<Ref<GameObject>> ObjectFileReader::Read(std::string_view text, std::string_view rootName,
                                                    const TypeRegistry& registry) {
  const auto path = dir_.Write("Test." + std::string(rootName) + ".xml", text);
  // The member keeps the parsed document alive after Read returns, until the next call.
  file_ = LoadXmlFile(path, rootName, "Test");
  if (!file_) return {};
  return ReadObjectTrees(*file_, file_->doc.document_element(), "Test", registry);
}

}  // namespace host::testing
