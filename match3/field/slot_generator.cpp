/*
 * Drops chips into empty slots on a timer, with one endless routine per generator. The generation
 * rules are shared by the generators and hold their settings by slot position: set-up writes a
 * slot's masks into them and the routine asks them on each try. Saved values travel through
 * Deserialize into the design record, then through OnSetupByContentInfo into the masks and the
 * charge; Serialize writes them back under the same keys. The rule lists have to exist before
 * either reader walks them, which Awake and Deserialize see to.
 */
#include "match3/field/slot_generator.h"

#include <algorithm>
#include <string>

#include "core/content.h"
#include "core/utils.h"
#include "host/core/log.h"
#include "host/text/number_format.h"
#include "host/text/number_parse.h"
#include "match3/content/simple_chip.h"
#include "match3/field/field_assistant.h"
#include "match3/field/slot.h"
#include "match3/field/slot_settings.h"
#include "match3/session/level_design.h"
#include "match3/session/level_rule.h"
#include "match3/session/session_assistant.h"
#include "match3/session/session_info.h"

using Kestav::GameCore::Utils;

namespace {

// The key contains the template's object name, so renaming a template makes values saved under the
// old name unreachable.
std::string KeyOf(const char* format, const host::Ref<IChip>& chipTemplate) {
  return Utils::FormatText(format, chipTemplate->gameObject().name());
}

// "0;2": colours by number. Parts that are no number are logged and left out.
std::vector<ItemColor> ParseCharge(std::string_view text, const char* method) {
  std::vector<ItemColor> result;
  size_t start = 0;
  // Every pass moves start past one separator. For "0;2" the parts begin at 0 and 2, then start
  // becomes 4 and the loop ends. Empty parts are skipped silently, so "0;;2" gives two colours and
  // an empty text gives none.
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view part = text.substr(start, end - start);
    int value = 0;
    if (!part.empty()) {
      if (host::text::TryParseInt(part, value) && ItemColorUtils::IsKnownColor(value))
        result.push_back(static_cast<ItemColor>(value));
      else
        host::Log::Warning(std::string("SlotGenerator: ") + method + ": not a colour in the charge: " +
                           std::string(part));
    }
    start = end + 1;
  }
  return result;
}

// The level's plain chip: the first registered plain chip template.
IChip* PlainChipTemplate() { return Kestav::GameCore::Content::GetTemplate<SimpleChip>(); }

// A destroyed locker may still stand in the list; its reference reads as null and must not hold
// the board.
bool AnyLiveLocker() {
  return std::any_of(ISlotContent::gravityLockers.begin(), ISlotContent::gravityLockers.end(),
                     [](const host::Ref<Kestav::GameCore::ILiveContent>& r) { return r.get() != nullptr; });
}

}  // namespace

// The slot and locker checks come before the mode change, so a full slot or a held board never
// sets an idle board falling. The mode is read again at the end: a call that switched Wait to
// Gravity can answer true at once, and a mode other than these two refuses the drop.
bool GeneratorMayDrop(const Slot* slot) {
  SessionAssistant* assistant = SessionAssistant::main();
  if (assistant == nullptr || !assistant->isActiveAndEnabled()) return false;
  if (slot == nullptr || slot->chip() != nullptr || slot->block() != nullptr) return false;
  if (AnyLiveLocker()) return false;
  SessionInfo* session = SessionInfo::current();
  LevelRule* rule = session != nullptr ? session->rule.get() : nullptr;
  if (rule == nullptr) return false;
  // An emptied generator slot on an idle board starts the refill.
  if (rule->GetMode() == PlayingMode::Wait) rule->SetMode(PlayingMode::Gravity);
  return rule->GetMode() == PlayingMode::Gravity;
}

void SlotGenerator::Awake() {
  // The rules hold the registry's templates: a registry made since (the play
  // scene loaded again) has new ones, and the old rules would name dead ones.
  const bool stale = std::any_of(generatedChips.begin(), generatedChips.end(),
                                 [](const auto& entry) { return !entry.first; });
  if (!initialized || stale) InitializeContent();
}

void SlotGenerator::Initialize() {
  ISlotModifier::Initialize();
  // Removing this generator's own entry first keeps a repeated call from listing it twice; entries
  // of destroyed generators are swept out on the way.
  std::erase_if(listed_, [this](const host::Ref<SlotGenerator>& g) { return !g || g.get() == this; });
  listed_.emplace_back(this);
}

void SlotGenerator::OnKill() {
  std::erase_if(listed_, [this](const host::Ref<SlotGenerator>& g) { return !g || g.get() == this; });
  ISlotModifier::OnKill();
}

// Every run makes new rule objects, so masks written into the former ones do not carry over and
// have to come from set-up again.
void SlotGenerator::InitializeContent() {
  probabilityTemplates.clear();
  conditionTemplates.clear();
  generatedChips.clear();
  auto generated = Kestav::GameCore::Content::GetTemplateList<IChip>(
      [](IChip* c) { return dynamic_cast<IGenerated*>(c) != nullptr; });
  // A generated kind with neither of the two interfaces below gets no rule, so the routine never
  // picks it by one.
  for (IChip* t : generated) {
    if (dynamic_cast<IGeneratedWithProbability*>(t) != nullptr)
      probabilityTemplates.emplace_back(host::Ref<IChip>(t), std::make_shared<GeneratedWithProbability>());
    if (dynamic_cast<IGeneratedWithCondition*>(t) != nullptr)
      conditionTemplates.emplace_back(host::Ref<IChip>(t), std::make_shared<GeneratedWithCondition>(t));
  }
  for (const auto& [t, rule] : probabilityTemplates) generatedChips.emplace_back(t, rule);
  // With probability kinds A and B and condition kinds B and C, the list becomes A, B, C: B keeps
  // second place but answers by its condition.
  for (const auto& [t, rule] : conditionTemplates) {
    IChip* const chip = t.get();  // a structured binding cannot be captured by every compiler
    auto it = std::find_if(generatedChips.begin(), generatedChips.end(),
                           [chip](const auto& entry) { return entry.first.get() == chip; });
    if (it != generatedChips.end())
      it->second = rule;
    else
      generatedChips.emplace_back(t, rule);
  }
  initialized = true;
}

void SlotGenerator::OnSetupByContentInfo(Slot* target, SlotContent& info) {
  if (target == nullptr) return;
  for (const auto& [t, rule] : probabilityTemplates)
    if (t) rule->SetProbabilityMask(target->position, info[KeyOf(GeneratedWithProbability::keyFormat, t)].Float);
  for (const auto& [t, rule] : conditionTemplates)
    if (t) rule->SetConditionMask(target->position, info[KeyOf(GeneratedWithCondition::keyFormat, t)].Bool());
  // Without the parameter the present charge stays; with it, the charge is replaced as a whole.
  if (info.HasParameter(kChargeElement))
    charge = ParseCharge(info[kChargeElement].Text, "OnSetupByContentInfo");
  // Stopping first keeps a repeated set-up from leaving two routines that would both feed this
  // slot.
  StopAllRoutines();
  StartRoutine(Routine());
}

host::Routine SlotGenerator::Routine() {
  IChip* plain = PlainChipTemplate();
  for (;;) {
    // The wait stands at the top so that each continue below passes through it; a refused try
    // costs one delay and cannot spin.
    co_await host::WaitSeconds{delay};
    Slot* s = slot();
    if (!GeneratorMayDrop(s)) continue;
    if (plain == nullptr) plain = PlainChipTemplate();

    // The charge goes before the rules. A charge of 0 and 2 gives colour 0 on the first permitted
    // try and colour 2 on the next; only after that are the rules asked.
    if (!charge.empty()) {
      ItemColor color = charge.front();
      charge.erase(charge.begin());
      if (plain == nullptr) continue;
      ISlotContent* made = FieldAssistant::CreateNewContent(plain, s, host::Vector3::Zero(), color);
      // A plain chip paints itself at random in its set-up; the charge decides.
      if (IColored* c = made != nullptr ? made->colored() : nullptr; c != nullptr && c->color() != color)
        ISlotContent::Repaint(made, color);
      continue;
    }
    IChip* reference = plain;
    // The first rule that fires wins and later kinds are not asked on this try, so list order is
    // priority. When none fires, the reference stays the plain chip.
    for (const auto& [t, rule] : generatedChips) {
      if (t && rule->CanItBeGenerated(s->position)) {
        reference = t.get();
        break;
      }
    }
    if (reference != nullptr) FieldAssistant::CreateNewContent(reference, s, host::Vector3::Zero(), ItemColor::Unknown);
  }
}

void SlotGenerator::Serialize(pugi::xml_node xml) {
  const Kestav::GameCore::int2 position = slot() != nullptr ? slot()->position : Kestav::GameCore::int2();
  for (const auto& [t, rule] : probabilityTemplates) {
    if (!t) continue;
    // Two decimals are kept: a probability of 0.256 is saved as 0.26.
    pugi::xml_node e = xml.append_child(KeyOf(GeneratedWithProbability::keyFormat, t).c_str());
    e.append_attribute("value").set_value(host::text::Format(rule->GetMask(position), "F2").c_str());
  }
  for (const auto& [t, rule] : conditionTemplates) {
    if (!t) continue;
    pugi::xml_node e = xml.append_child(KeyOf(GeneratedWithCondition::keyFormat, t).c_str());
    e.append_attribute("value").set_value(rule->GetMask(position) ? "1" : "0");
  }
  // Only colours still waiting are written, since each drop erases the front one: 0 and 2 saved
  // after one drop gives "2".
  if (!charge.empty()) {
    std::vector<std::string> numbers;
    for (ItemColor c : charge) numbers.push_back(host::text::ToString(static_cast<int>(c)));
    xml.append_child(kChargeElement).text().set(Utils::Join(numbers, ";").c_str());
  }
}

void SlotGenerator::Deserialize(pugi::xml_node xml, SlotContent& info) {
  // This can run before any generator has woken. With the lists unbuilt, both loops below would
  // find no kinds and the saved rules would be passed over.
  if (!initialized) InitializeContent();
  for (const auto& [t, rule] : probabilityTemplates) {
    if (!t) continue;
    std::string key = KeyOf(GeneratedWithProbability::keyFormat, t);
    pugi::xml_node e = xml.child(key.c_str());
    // A kind absent from the saved element leaves the record's parameter as it was.
    if (!e) continue;
    float value = 0.0f;
    if (!host::text::TryParseFloat(e.attribute("value").value(), value)) {
      host::Log::Warning("SlotGenerator: Deserialize: not a probability: " + key);
      continue;
    }
    info[key].Float = value;
  }
  for (const auto& [t, rule] : conditionTemplates) {
    if (!t) continue;
    std::string key = KeyOf(GeneratedWithCondition::keyFormat, t);
    pugi::xml_node e = xml.child(key.c_str());
    if (!e) continue;
    int value = 0;
    // Only the integer 1 switches the condition on; another number, a word or a missing attribute
    // switches it off.
    info[key].SetBool(host::text::TryParseInt(e.attribute("value").value(), value) && value == 1);
  }
  // Into the record, never into this template: a charge restored here would
  // reach every generator made from the template in later levels.
  if (pugi::xml_node e = xml.child(kChargeElement)) {
    // Parsing and joining again cleans the list before it is stored: "0;x;2" is logged and becomes
    // "0;2".
    std::vector<std::string> numbers;
    for (ItemColor c : ParseCharge(e.text().get(), "Deserialize"))
      numbers.push_back(host::text::ToString(static_cast<int>(c)));
    info[kChargeElement].Text = Utils::Join(numbers, ";");
  }
}

bool SlotGenerator::CanBeSetInNewSlot(const LevelDesign& design, const SlotSettings& settings) const {
  const LevelRule* rule = design.type.get();
  if (rule != nullptr && rule->IsPairEvolveRule()) return false;
  const int h = design.deep ? design.deepHeight : design.height();
  const Kestav::GameCore::int2 position = settings.position;
  // Rows count upward from 0. At height 9 a slot in row 8 passes at once, while one in row 7
  // passes only if the design has no slot in row 8 of that column.
  if (position.y >= h - 1) return true;
  const Kestav::GameCore::int2 above(position.x, position.y + 1);
  return std::none_of(design.slots.begin(), design.slots.end(),
                      [&above](const SlotSettings& s) { return s.position == above; });
}

bool SlotGenerator::IsTagVisible(const SlotSettings& settings) {
  return std::any_of(settings.content.begin(), settings.content.end(),
                     [](const SlotContent& c) { return c.name == "Generator"; });
}

// A slot under a block counts as filled, and a generator without a slot is passed over. Neither
// the mode nor the lockers are looked at, so true does not mean that a drop is allowed now.
bool SlotGenerator::AnyEmpty() {
  return std::any_of(listed_.begin(), listed_.end(), [](const host::Ref<SlotGenerator>& ref) {
    SlotGenerator* g = ref.get();
    Slot* s = g != nullptr ? g->slot() : nullptr;
    return s != nullptr && s->chip() == nullptr && s->block() == nullptr;
  });
}
