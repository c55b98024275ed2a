#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

#include "core/int2.h"

// Reading the attributes of design records. Every failure throws
// Kestav::GameCore::FormatError with "Owner: Deserialize: message", so a
// reader higher up can log it and skip the record.
namespace record_xml {

[[noreturn]] void Fail(std::string_view owner, std::string_view message);
// The attribute's text; throws when the attribute is missing.
std::string Required(const pugi::xml_node& element, const char* attribute, std::string_view owner);
int ParseInt(std::string_view text, const char* attribute, std::string_view owner);
float ParseFloat(std::string_view text, const char* attribute, std::string_view owner);
Kestav::GameCore::int2 ParseCoord(std::string_view text, const char* attribute, std::string_view owner);
int RequiredInt(const pugi::xml_node& element, const char* attribute, std::string_view owner);
Kestav::GameCore::int2 RequiredCoord(const pugi::xml_node& element, const char* attribute,
                                     std::string_view owner);

}  // namespace record_xml
