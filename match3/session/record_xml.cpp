#include "match3/session/record_xml.h"

#include <exception>

#include "core/errors.h"
#include "host/text/number_parse.h"

namespace record_xml {

void Fail(std::string_view owner, std::string_view message) {
  std::string text(owner);
  text += ": Deserialize: ";
  text += message;
  throw Kestav::GameCore::FormatError(text);
}

std::string Required(const pugi::xml_node& element, const char* attribute, std::string_view owner) {
  pugi::xml_attribute a = element.attribute(attribute);
  if (!a) Fail(owner, std::string("missing attribute \"") + attribute + "\"");
  return a.value();
}

int ParseInt(std::string_view text, const char* attribute, std::string_view owner) {
  int32_t value = 0;
  if (!host::text::TryParseInt(text, value))
    Fail(owner, std::string("attribute \"") + attribute + "\" is not an integer: \"" + std::string(text) + "\"");
  return value;
}

ItemColor ParseColor(std::string_view text, const char* attribute, std::string_view owner) {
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
