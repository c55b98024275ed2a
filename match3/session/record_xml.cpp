/*
 * Turns attribute text into typed values and checks whole documents for faults. The Required
 * functions for integers and coordinates fetch the text and pass it to the matching Parse
 * function, and a failure on that path ends in Fail, which throws. ParseWhole reports through its
 * return value instead: it looks for a NUL byte, then for syntax errors, then at the top level,
 * then for repeated attributes, and stops at the first fault.
 */
#include "match3/session/record_xml.h"

#include <cstdint>
#include <exception>
#include <unordered_set>
#include <vector>

#include "core/errors.h"
#include "host/text/number_format.h"
#include "host/text/number_parse.h"

namespace record_xml {

void Fail(std::string_view owner, std::string_view message) {
  std::string text(owner);
  text += ": Deserialize: ";
  text += message;
  throw Kestav::GameCore::FormatError(text);
}

// Only absence throws: an attribute that is present but empty comes back as an empty string.
std::string Required(const pugi::xml_node& element, const char* attribute, std::string_view owner) {
  pugi::xml_attribute a = element.attribute(attribute);
  if (!a) Fail(owner, std::string("missing attribute \"") + attribute + "\"");
  return a.value();
}

namespace {

std::string At(std::ptrdiff_t offset) { return " at offset " + host::text::ToString(static_cast<std::int64_t>(offset)); }

// Where an element's tag opens: the parser places it at its name.
std::ptrdiff_t TagOffset(const pugi::xml_node& element) {
  // For "<a/>" at the very start of the text the name is at 1, so the tag is at 0. Zero and
  // negative offsets are passed on unchanged.
  const std::ptrdiff_t name = element.offset_debug();
  return name > 0 ? name - 1 : name;
}

// The first attribute an element of the tree repeats, named with its element.
std::string RepeatedAttribute(const pugi::xml_node& root) {
  // Holds views of names owned by the document, which nothing changes during the walk.
  std::unordered_set<std::string_view> seen;
  // An explicit stack, so deep nesting uses no call depth. The last child is popped first, so of
  // several faulty elements the one reported need not come first in the text.
  std::vector<pugi::xml_node> pending{root};
  while (!pending.empty()) {
    const pugi::xml_node node = pending.back();
    pending.pop_back();
    // Emptied for each element, as two elements may use the same attribute name.
    seen.clear();
    for (const pugi::xml_attribute a : node.attributes())
      if (!seen.insert(a.name()).second)
        return std::string("has an element \"") + node.name() + "\"" + At(TagOffset(node)) +
               " that repeats the attribute \"" + a.name() + "\"";
    for (const pugi::xml_node child : node.children())
      if (child.type() == pugi::node_element) pending.push_back(child);
  }
  return {};
}

}  // namespace

std::string ParseWhole(pugi::xml_document& doc, std::string_view text) {
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
    return "holds a NUL byte" + At(static_cast<std::ptrdiff_t>(nul));
  // As a fragment the parser keeps text beside the root, so it can be seen.
  const pugi::xml_parse_result parsed =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_fragment);
  if (!parsed) return std::string("is not XML: ") + parsed.description() + At(parsed.offset);
  pugi::xml_node root;
  for (const pugi::xml_node node : doc.children()) {
    // Whitespace alone between top-level nodes doesn't get here, since parse_default drops it.
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
      return std::string("has text ") + (root ? "after" : "before") + " its root element" + At(node.offset_debug());
    if (node.type() != pugi::node_element) continue;
    if (root)
      return std::string("has a second root element \"") + node.name() + "\"" + At(TagOffset(node)) +
             " after \"" + root.name() + "\"";
    root = node;
  }
  if (!root) return "has no element";
  return RepeatedAttribute(root);
}

int ParseInt(std::string_view text, const char* attribute, std::string_view owner) {
  int32_t value = 0;
  if (!host::text::TryParseInt(text, value))
    Fail(owner, std::string("attribute \"") + attribute + "\" is not an integer: \"" + std::string(text) + "\"");
  return value;
}

ItemColor ParseColor(std::string_view text, const char* attribute, std::string_view owner) {
  // Text that is no integer already fails in ParseInt with its own message; the check below is for
  // integers that are no colour.
  const int value = ParseInt(text, attribute, owner);
  if (!ItemColorUtils::IsKnownColor(value))
    Fail(owner, std::string("attribute \"") + attribute + "\" is not a colour: \"" + std::string(text) + "\"");
  return static_cast<ItemColor>(value);
}

float ParseFloat(std::string_view text, const char* attribute, std::string_view owner) {
  float value = 0.f;
  if (!host::text::TryParseFloat(text, value))
    Fail(owner, std::string("attribute \"") + attribute + "\" is not a number: \"" + std::string(text) + "\"");
  return value;
}

Kestav::GameCore::int2 ParseCoord(std::string_view text, const char* attribute, std::string_view owner) {
  try {
    // Whatever standard exception the parse throws is replaced by a FormatError naming owner and
    // attribute, so callers have one type to catch. Fail doesn't return, so the handler needs no
    // return value.
    return Kestav::GameCore::int2::Parse(text);
  } catch (const std::exception&) {
    Fail(owner, std::string("attribute \"") + attribute + "\" is not a coordinate: \"" + std::string(text) + "\"");
  }
}

int RequiredInt(const pugi::xml_node& element, const char* attribute, std::string_view owner) {
  return ParseInt(Required(element, attribute, owner), attribute, owner);
}

Kestav::GameCore::int2 RequiredCoord(const pugi::xml_node& element, const char* attribute,
                                     std::string_view owner) {
  return ParseCoord(Required(element, attribute, owner), attribute, owner);
}

}  // namespace record_xml
