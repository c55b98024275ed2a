#pragma once

#include <pugixml.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/int2.h"
#include "host/core/routine.h"

class Dialogue;

// One step of a dialogue script. The element name of a script entry is the
// class name of its action; its attributes are the action's settings. Every
// hook runs on every action of the script, so an action can prepare its
// objects when the dialogue starts and clean them up when it completes.
class ActionInfo {
 public:
  using Factory = std::unique_ptr<ActionInfo> (*)();
  // Action class name -> factory, ordered by name.
  using Registry = std::map<std::string, Factory, std::less<>>;

  // The dialogue that runs the action; set when the dialogue starts showing.
  Dialogue* dialogue = nullptr;
  // Display name: the class name without "Action", split into words.
  std::string name;

  explicit ActionInfo(std::string_view className);
  virtual ~ActionInfo() = default;
  ActionInfo(const ActionInfo&) = delete;
  ActionInfo& operator=(const ActionInfo&) = delete;

  // The class name, which is also the script element's name.
  virtual std::string_view ClassName() const = 0;

  virtual std::string ToString() const { return name; }
  virtual void Serialize(pugi::xml_node element) const = 0;
  // Throws (FormatError) when an attribute does not read.
  virtual void Deserialize(const pugi::xml_node& element) = 0;
  [[nodiscard]] virtual host::Routine Logic() = 0;
  virtual void OnDialogueStart() {}
  virtual void OnActionStart(ActionInfo& action) { (void)action; }
  virtual void OnActionComplete(ActionInfo& action) { (void)action; }
  virtual void OnSkipped() {}
  virtual void OnDialogueComplete() {}
  virtual void OnDialogueCreated() {}
  virtual std::vector<std::pair<std::string, std::string>> GetState() const { return {}; }
  virtual std::string GetDetails() const { return {}; }

  // Whether the owning dialogue skips this action now.
  bool IsSkipped();

  static const Registry& types();
  // The action of one script element, or none (unknown name, bad attribute).
  static std::unique_ptr<ActionInfo> Parse(const pugi::xml_node& element);
  // Appends an element named by the action's class, filled by its Serialize.
  static pugi::xml_node ToXML(pugi::xml_node parent, const ActionInfo& action);
  static std::string DisplayName(std::string_view className);
};

// Derived actions name themselves once: ActionOf<ActionSay> gives the class
// name and the factory the registry lists.
template <class Derived>
class ActionOf : public ActionInfo {
 public:
  ActionOf() : ActionInfo(Derived::kClassName) {}
  std::string_view ClassName() const override { return Derived::kClassName; }
  static std::unique_ptr<ActionInfo> Create() { return std::make_unique<Derived>(); }
};

// Reading and writing script attributes. A missing attribute keeps the
// default; the readers that can fail throw FormatError.
namespace script {
// True only for the text "1".
bool BoolEquals1(const pugi::xml_node& e, const char* attr, bool fallback);
// An integer, true when not zero; a text that is no integer throws.
bool BoolNonZero(const pugi::xml_node& e, const char* attr, bool fallback);
int Int(const pugi::xml_node& e, const char* attr, int fallback);
float Float(const pugi::xml_node& e, const char* attr, float fallback);
std::string Text(const pugi::xml_node& e, const char* attr, std::string fallback);
// "(x, y);(x, y)"; a piece that is not a position throws.
std::vector<Kestav::GameCore::int2> Slots(const pugi::xml_node& e, const char* attr);
std::string SlotsText(const std::vector<Kestav::GameCore::int2>& slots);

void WriteBool(pugi::xml_node e, const char* attr, bool value);
void WriteInt(pugi::xml_node e, const char* attr, int value);
void WriteFloat(pugi::xml_node e, const char* attr, float value);
void WriteText(pugi::xml_node e, const char* attr, const std::string& value);
// Only a non-empty list is written.
void WriteSlots(pugi::xml_node e, const char* attr, const std::vector<Kestav::GameCore::int2>& slots);
}  // namespace script
