/*
 * Counts spent moves down and, when the count reaches zero, drops chips onto the board one after
 * another. The reaction routine does the counting, then hands the drop to the booster assistant,
 * or runs it itself, and waits for its end. A countdown, two ranges and a list of template
 * references are the whole state, and the same four values go to and from one XML node.
 */
#include "match3/field/chips_provider.h"

#include "match3/content/booster_assistant.h"

#include <string_view>

#include "core/content.h"
#include "core/errors.h"
#include "core/urandom.h"
#include "core/utils.h"
#include "host/core/component.h"
#include "host/core/log.h"
#include "host/text/number_format.h"
#include "host/text/number_parse.h"
#include "match3/field/field_assistant.h"
#include "match3/field/i_chip.h"

using Kestav::GameCore::IntRange;

namespace {

void Warn(std::string_view method, const std::string& message) {
  std::string line("ChipsProvider: ");
  line += method;
  line += ": ";
  line += message;
  host::Log::Warning(line);
}

// A missing attribute leaves the range alone without a log line. Parse throws before the
// assignment, so unreadable text leaves it alone too.
void ReadRange(pugi::xml_node xml, const char* attribute, IntRange& range) {
  pugi::xml_attribute a = xml.attribute(attribute);
  if (!a) return;
  try {
    range = IntRange::Parse(a.value());
  } catch (const Kestav::GameCore::FormatError&) {
    Warn("Deserizalie", std::string("not a range in \"") + attribute + "\": " + a.value());
  } catch (const Kestav::GameCore::OverflowError&) {
    Warn("Deserizalie", std::string("a range too large in \"") + attribute + "\": " + a.value());
  }
}

}  // namespace

ChipsProvider::ChipsProvider(IntRange _movesPeriod, IntRange _chipsCount, const std::vector<IChip*>& chipTemplates)
    : movesPeriod(_movesPeriod), chipsCount(_chipsCount) {
  for (IChip* t : chipTemplates) templates.emplace_back(t);
  moves = Kestav::GameCore::URandom::main().Range(movesPeriod);
}

std::function<host::Routine()> ChipsProvider::GetReactorLogic() {
  return [this] { return Reaction(); };
}

host::Routine ChipsProvider::Reaction() {
  moves -= 1;
  // With a period of (5,5) four moves leave 4, 3, 2 and 1 and end here; the fifth reaches 0 and
  // goes on. A count restored as 0 falls to -1, so the very next move drops.
  if (moves > 0) co_return;
  // Drawn before the drop is awaited, so the new count already stands while chips are still being
  // placed.
  moves = Kestav::GameCore::URandom::main().Range(movesPeriod);
  // The drop runs on the booster assistant, so it outlives the reaction's
  // own routine; without one the reaction drops itself.
  host::Component* assistant = BoosterAssistant::main();
  if (assistant != nullptr) {
    const host::RoutineHandle drop = assistant->StartRoutine(AddChips(2));
    // The wait also ends when the assistant's routines are stopped, so a cancelled drop does not
    // leave the reaction hanging.
    co_await drop;
  } else {
    co_await AddChips(2);
  }
}

// A plain function, not a coroutine: the draw and the copy of the template list happen at the
// call, and the returned routine reads nothing from this object.
host::Routine ChipsProvider::AddChips(int count) {
  if (count < 0) count = Kestav::GameCore::URandom::main().Range(chipsCount);
  return Drop(templates, count);
}

host::Routine ChipsProvider::Drop(std::vector<host::Ref<IChip>> templates, int count) {
  for (int i = 0; i < count; ++i) {
    // Built again for each chip, because a template can be destroyed during the wait between two
    // chips.
    std::vector<IChip*> alive;
    for (const host::Ref<IChip>& t : templates)
      if (t) alive.push_back(t.get());
    if (!alive.empty()) FieldAssistant::Add(Kestav::GameCore::Utils::GetRandom(alive), nullptr, ItemColor::Unknown);
    // Runs after the last chip as well, and also when no template is alive, so a count of 3 takes
    // about 0.3 s either way.
    co_await host::WaitSeconds{0.1f};
  }
}

void ChipsProvider::Serialize(pugi::xml_node xml) {
  xml.append_attribute("moves").set_value(host::text::ToString(moves).c_str());
  xml.append_attribute("period").set_value(movesPeriod.ToString().c_str());
  xml.append_attribute("count").set_value(chipsCount.ToString().c_str());
  std::vector<std::string> names;
  for (const host::Ref<IChip>& t : templates)
    if (t) names.push_back(t->gameObject().name());
  xml.append_attribute("templates").set_value(Kestav::GameCore::Utils::Join(names, ",").c_str());
}

void ChipsProvider::Deserizalie(pugi::xml_node xml) {
  if (pugi::xml_attribute a = xml.attribute("moves")) {
    int value = 0;
    if (host::text::TryParseInt(a.value(), value))
      moves = value;
    else
      Warn("Deserizalie", std::string("not a number in \"moves\": ") + a.value());
  }
  ReadRange(xml, "period", movesPeriod);
  ReadRange(xml, "count", chipsCount);
  // Unlike the other three values, the list is not kept when its attribute is missing: it ends up
  // empty.
  templates.clear();
  const std::string_view names = xml.attribute("templates").value();
  size_t start = 0;
  // For "Ghost,Pearl" (11 characters) start goes 0, 6, 12 and the loop ends. Equality lets an
  // empty text or a trailing comma give one last empty name, which is skipped.
  while (start <= names.size()) {
    size_t end = names.find(',', start);
    if (end == std::string_view::npos) end = names.size();
    const std::string_view name = names.substr(start, end - start);
    if (!name.empty()) {
      if (IChip* t = Kestav::GameCore::Content::GetTemplate<IChip>(name))
        templates.emplace_back(t);
      else
        Warn("Deserizalie", "no chip template named \"" + std::string(name) + "\"; it is left out");
    }
    start = end + 1;
  }
}

void RegisterChipsProvider() {
  ReactionProviderRegistry::Register(ChipsProvider::kClassName, [] { return std::make_shared<ChipsProvider>(); });
}
