/*
 * Turns script elements into actions and back, and holds the attribute readers and writers the
 * actions share. Parse looks up the element name in the registry from types(), makes an empty
 * action and lets it fill itself through Deserialize; ToXML goes the other way with ClassName and
 * Serialize. A reader returns its fallback for a missing attribute, while malformed numbers throw
 * and cost the script just that one action.
 */
#include "match3/story/action_info.h"

#include <cctype>

#include "core/errors.h"
#include "host/text/number_format.h"
#include "host/text/number_parse.h"
#include "match3/story/dialogue.h"

using Kestav::GameCore::FormatError;
using Kestav::GameCore::int2;

ActionInfo::ActionInfo(std::string_view className) : name(DisplayName(className)) {}

// An action that has no dialogue yet counts as not skipped.
bool ActionInfo::IsSkipped() { return dialogue != nullptr && dialogue->IsActionSkipped(this); }

// A space goes before each capital except the first letter: "ActionWaitMoves" gives "Wait Moves",
// and "ActionUIBlocker" gives "U I Blocker", since runs of capitals are split too.
std::string ActionInfo::DisplayName(std::string_view className) {
  if (className.starts_with("Action")) className.remove_prefix(6);
  std::string result;
  for (std::size_t i = 0; i < className.size(); ++i) {
    if (i > 0 && std::isupper(static_cast<unsigned char>(className[i]))) result += ' ';
    result += className[i];
  }
  return result;
}

std::unique_ptr<ActionInfo> ActionInfo::Parse(const pugi::xml_node& element) {
  const Registry& registry = types();
  auto it = registry.find(std::string_view(element.name()));
  if (it == registry.end()) return nullptr;
  std::unique_ptr<ActionInfo> action = it->second();
  try {
    action->Deserialize(element);
  } catch (const std::exception&) {
    // A half-read action is dropped whole, so callers get either a fully read action or null.
    return nullptr;
  }
  return action;
}

pugi::xml_node ActionInfo::ToXML(pugi::xml_node parent, const ActionInfo& action) {
  pugi::xml_node element = parent.append_child(std::string(action.ClassName()).c_str());
  action.Serialize(element);
  return element;
}

namespace script {

bool BoolEquals1(const pugi::xml_node& e, const char* attr, bool fallback) {
  pugi::xml_attribute a = e.attribute(attr);
  // The fallback covers a missing attribute alone; a present "true" or "2" reads as false.
  return a ? std::string_view(a.value()) == "1" : fallback;
}

bool BoolNonZero(const pugi::xml_node& e, const char* attr, bool fallback) {
  pugi::xml_attribute a = e.attribute(attr);
  // The attribute is known to exist here, so the 0 passed to Int is not used as a default.
  return a ? Int(e, attr, 0) != 0 : fallback;
}

int Int(const pugi::xml_node& e, const char* attr, int fallback) {
  pugi::xml_attribute a = e.attribute(attr);
  if (!a) return fallback;
  int32_t value = 0;
  if (!host::text::TryParseInt(a.value(), value)) throw FormatError("not an integer");
  return value;
}

float Float(const pugi::xml_node& e, const char* attr, float fallback) {
  pugi::xml_attribute a = e.attribute(attr);
  if (!a) return fallback;
  float value = 0.f;
  if (!host::text::TryParseFloat(a.value(), value)) throw FormatError("not a number");
  return value;
}

std::string Text(const pugi::xml_node& e, const char* attr, std::string fallback) {
  pugi::xml_attribute a = e.attribute(attr);
  return a ? std::string(a.value()) : fallback;
}

std::vector<int2> Slots(const pugi::xml_node& e, const char* attr) {
  std::vector<int2> result;
  pugi::xml_attribute a = e.attribute(attr);
  if (!a) return result;
  std::string_view text = a.value();
  std::size_t start = 0;
  // For "(1, 2);(3, 4)" the first piece ends at 6 and start moves to 7; the second ends at the
  // length, 13, and start becomes 14, which ends the loop. Because of the <=, a trailing ';'
  // yields one more, empty piece.
  while (start <= text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    result.push_back(int2::Parse(text.substr(start, end - start)));
    start = end + 1;
  }
  return result;
}

std::string SlotsText(const std::vector<int2>& slots) {
  std::string text;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (i > 0) text += ';';
    text += slots[i].ToString();
  }
  return text;
}

void WriteBool(pugi::xml_node e, const char* attr, bool value) { e.append_attribute(attr) = value ? "1" : "0"; }
void WriteInt(pugi::xml_node e, const char* attr, int value) {
  e.append_attribute(attr) = host::text::ToString(value).c_str();
}
void WriteFloat(pugi::xml_node e, const char* attr, float value) {
  // The round-trip form lets Float read back the same value that was written.
  e.append_attribute(attr) = host::text::ToRoundTrip(value).c_str();
}
void WriteText(pugi::xml_node e, const char* attr, const std::string& value) {
  e.append_attribute(attr) = value.c_str();
}
void WriteSlots(pugi::xml_node e, const char* attr, const std::vector<int2>& slots) {
  // An empty list must leave the attribute out: Slots reads a missing one as an empty list, but
  // would try to parse an empty text as a position.
  if (!slots.empty()) WriteText(e, attr, SlotsText(slots));
}

}  // namespace script
