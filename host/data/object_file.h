#pragma once

// The XML form of object trees, shared by scene and template files:
//
//   <object name="Board" id="board" tag="Untagged" layer="0" active="true" survive="false">
//     <transform position="0,0,0" rotation="0,0,90" scale="1,1,1"/>
//     <component type="Mover" id="mover" enabled="true">
//       <speed>2.5</speed>                  a field, by its registered name
//       <target ref="tip"/>                 an object or component of this file, by id
//       <prefab template="Chip"/>           a template's root, by name
//       <points><item>1,2</item><item>3,4</item></points>
//       <onDone><call target="tip" method="SetActive" arg="false"/></onDone>   an event's wired calls
//     </component>
//     <object name="Tip" id="tip"/>         children, in order
//   </object>
//
// Unknown component types, fields and elements are reported with the file
// and line and skipped; references that cannot be found read as empty.

#include <pugixml.hpp>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/game_object.h"
#include "host/data/type_registry.h"

namespace host {

struct XmlFile {
  std::string path;  // as the log lines name it
  pugi::xml_document doc;
  std::vector<std::size_t> lineStarts;
  // The 1-based line of a byte offset into the file.
  int LineOf(std::ptrdiff_t offset) const;
};

// Reads and parses the file. nullptr with one log line "<logPrefix>: <path>:<line>: <problem>"
// when it is missing, not well-formed, or its root element is not `rootName`.
std::unique_ptr<XmlFile> LoadXmlFile(const std::filesystem::path& path, std::string_view rootName,
                                     std::string_view logPrefix);

// Builds the <object> elements directly below `parent` as trees in no scene
// (templates: no hooks run), with every component and field value. A root
// with survive="true" is marked to survive scene loads.
std::vector<Ref<GameObject>> ReadObjectTrees(const XmlFile& file, const pugi::xml_node& parent,
                                             std::string_view logPrefix,
                                             const TypeRegistry& registry = TypeRegistry::Main());

}  // namespace host
