#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

#include "core/int2.h"
#include "match3/field/item_color.h"

// Reading the attributes of design records. Every failure throws
// Kestav::GameCore::FormatError with "Owner: Deserialize: message", so a
// reader higher up can log it and skip the record.
namespace record_xml {

[[noreturn]] void Fail(std::string_view owner, std::string_view message);
// The attribute's text; throws when the attribute is missing.
std::string Required(const pugi::xml_node& element, const char* attribute, std::string_view owner);
int ParseInt(std::string_view text, const char* attribute, std::string_view owner);
float ParseFloat(std::string_view text, const char* attribute, std::string_view owner);
// A colour by its number; throws when it is no number or no colour.
ItemColor ParseColor(std::string_view text, const char* attribute, std::string_view owner);
Kestav::GameCore::int2 ParseCoord(std::string_view text, const char* attribute, std::string_view owner);
int RequiredInt(const pugi::xml_node& element, const char* attribute, std::string_view owner);
Kestav::GameCore::int2 RequiredCoord(const pugi::xml_node& element, const char* attribute,
                                     std::string_view owner);

// Parses a whole document into `doc`: what the text gets wrong as the end of
// a sentence that begins "the text" ("holds a NUL byte at offset 12"),
// naming where (a byte offset or the attribute); empty when it is one
// well-formed document. Beyond what the parser refuses: a NUL byte (which
// would end the text unseen), text or a second element after the root, and
// an attribute given twice on one element (which the parser would keep
// twice, the first one read).
std::string ParseWhole(pugi::xml_document& doc, std::string_view text);

// Collects what pugixml writes (a document's `save`, a node's `print`) in one
// string, without a stream between.
class StringWriter : public pugi::xml_writer {
 public:
  std::string text;
  void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

}  // namespace record_xml
