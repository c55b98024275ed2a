/*
 * Script steps that change the level around the talk: boosters and hints, pauses, background
 * animations and content added to the board. ActionSettings works through the dialogue hooks as
 * well as Logic, writing to the shared session settings, KeyPath and Slot::interactive and
 * clearing up on completion. The other steps do their main work in Logic, where a skipped dialogue
 * makes them end early or hurry.
 */
#include "match3/story/dialogue_settings.h"

#include "core/content.h"
#include "host/core/game_object.h"
#include "host/text/number_format.h"
#include "host/text/number_parse.h"
#include "core/errors.h"
#include "match3/field/field_area.h"
#include "match3/field/field_assistant.h"
#include "match3/field/grouped_field_area.h"
#include "match3/field/item_color.h"
#include "match3/field/slot.h"
#include "match3/session/session_info.h"
#include "match3/story/dialogue.h"
#include "match3/story/zqk_dialogue.h"

using Kestav::GameCore::Content;
using Kestav::GameCore::int2;

namespace {
void SetShade(Dialogue* dialogue, bool on) {
  if (ZQKDialogue* d = AsZQK(dialogue)) d->SetShader(on);
}

// "-" or empty stands for none.
std::optional<std::string> OptionalText(const pugi::xml_node& e, const char* attr, std::optional<std::string> fallback) {
  // An absent attribute keeps the fallback, while "-" states that there is no text. The two must
  // stay apart because ActionAnimation::Serialize writes "-" for an unset clip.
  if (!e.attribute(attr)) return fallback;
  std::string text = e.attribute(attr).value();
  if (text.empty() || text == "-") return std::nullopt;
  return text;
}
}  // namespace

// ---- ActionSettings ----------------------------------------------------------------

void ActionSettings::Serialize(pugi::xml_node element) const {
  script::WriteBool(element, "mBooster", mBooster);
  script::WriteBool(element, "sBooster", sBooster);
  script::WriteBool(element, "rollback", rollback);
  script::WriteBool(element, "hints", hints);
  script::WriteBool(element, "limit", limitInteraction);
  script::WriteBool(element, "shader", shaderIsOn);
  script::WriteText(element, "keyPath", keyPath);
}

void ActionSettings::Deserialize(const pugi::xml_node& element) {
  mBooster = script::BoolEquals1(element, "mBooster", mBooster);
  sBooster = script::BoolEquals1(element, "sBooster", sBooster);
  rollback = script::BoolEquals1(element, "rollback", rollback);
  hints = script::BoolEquals1(element, "hints", hints);
  limitInteraction = script::BoolEquals1(element, "limit", limitInteraction);
  shaderIsOn = script::BoolEquals1(element, "shader", shaderIsOn);
  keyPath = script::Text(element, "keyPath", keyPath);
}

// Runs on creation and again from Logic, so with several of these steps in a script each puts its
// own values in force when it is reached.
void ActionSettings::Apply() {
  if (SessionInfo* session = SessionInfo::current()) {
    session->settings.mBoostersEnable = mBooster;
    session->settings.sBoostersEnable = sBooster;
    session->settings.showHints = hints;
  }
  KeyPath = keyPath;
}

void ActionSettings::OnDialogueCreated() {
  // A set but empty list is not the same as no list. It is made only when none exists, so a limit
  // already in force keeps its slots.
  if (limitInteraction && !Slot::interactive) Slot::interactive = std::vector<int2>();
  Apply();
}

void ActionSettings::OnDialogueStart() { SetShade(dialogue, shaderIsOn); }

host::Routine ActionSettings::Logic() {
  Apply();
  co_return;
}

void ActionSettings::OnDialogueComplete() {
  // Rollback does not bring back earlier values: it turns all three on, even one that was off
  // before the dialogue.
  if (rollback)
    if (SessionInfo* session = SessionInfo::current()) {
      session->settings.mBoostersEnable = true;
      session->settings.sBoostersEnable = true;
      session->settings.showHints = true;
    }
  KeyPath.reset();
  // Happens whatever rollback says, as do the KeyPath reset and the shade. A step with
  // limitInteraction drops the list even if something else filled it.
  if (limitInteraction && Slot::interactive) Slot::interactive.reset();
  SetShade(dialogue, false);
}

// ---- ActionDelay -------------------------------------------------------------------

void ActionDelay::Serialize(pugi::xml_node element) const {
  element.text().set(host::text::ToRoundTrip(duration).c_str());
}

void ActionDelay::Deserialize(const pugi::xml_node& element) {
  const std::string text = element.text().get();
  if (text.empty()) return;
  if (!host::text::TryParseFloat(text, duration)) throw Kestav::GameCore::FormatError("not a number");
}

host::Routine ActionDelay::Logic() {
  if (IsSkipped()) co_return;
  float r = duration;
  // Waiting in kStep slices lets a skip take effect at the end of the current slice. A duration of
  // 2.5 steps waits two full slices and then the remaining half; zero or less does not wait.
  while (r > 0.f && !IsSkipped()) {
    if (r >= kStep) {
      r -= kStep;
      co_await host::WaitSeconds{kStep};
    } else {
      co_await host::WaitSeconds{r};
      break;
    }
  }
}

std::string ActionDelay::GetDetails() const { return host::text::Format(duration, "F2") + " sec."; }

// ---- StoryAnimator and ActionAnimation ------------------------------------------------

std::vector<std::string> StoryAnimator::GetAnimationNames() {
  std::vector<std::string> names;
  for (const std::string& c : Clips)
    if (!c.empty()) names.push_back(c);
  return names;
}

void ActionAnimation::Serialize(pugi::xml_node element) const {
  script::WriteText(element, "clipName", clipName && !clipName->empty() ? *clipName : "-");
  script::WriteInt(element, "target", static_cast<int>(target));
  script::WriteBool(element, "wait", wait);
}

void ActionAnimation::Deserialize(const pugi::xml_node& element) {
  clipName = OptionalText(element, "clipName", clipName);
  target = static_cast<Targets>(script::Int(element, "target", static_cast<int>(target)));
  wait = script::BoolNonZero(element, "wait", wait);
}

namespace {
// Null when there is no session, the main area is not a GroupedFieldArea, or it has no background
// container; Logic then ends without effect.
StoryAnimator* FieldStoryAnimator() {
  if (SessionInfo::current() == nullptr) return nullptr;
  auto* area = dynamic_cast<GroupedFieldArea*>(FieldArea::main());
  host::GameObject* container = area != nullptr ? area->FieldBGContainer.get() : nullptr;
  return container != nullptr ? container->GetComponentInChildren<StoryAnimator>(true) : nullptr;
}
}  // namespace

host::Routine ActionAnimation::Logic() {
  if (IsSkipped()) co_return;
  StoryAnimator* story = target == Targets::FieldBG ? FieldStoryAnimator() : nullptr;
  ContentAnimator* a = story != nullptr ? story->Animator() : nullptr;
  if (a == nullptr) co_return;
  // Held as a reference and tested before each poll, since the animator can go away during the
  // 0.25 s waits.
  host::Ref<ContentAnimator> animator(a);
  // With a clip, wait decides whether the script holds until it has played. Without one nothing is
  // started: the step waits for what is already playing, regardless of wait.
  if (clipName) {
    if (wait)
      co_await a->PlayAndWait(*clipName);
    else
      a->Play(*clipName);
    co_return;
  }
  while (animator && animator->IsPlaying()) co_await host::WaitSeconds{0.25f};
}

void ActionAnimation::OnDialogueComplete() { SetShade(dialogue, false); }

// ---- ActionAddBomb -------------------------------------------------------------------

void ActionAddBomb::Serialize(pugi::xml_node element) const {
  if (ISlotContent* p = prefab.get()) script::WriteText(element, "prefab", p->gameObject().name());
  script::WriteSlots(element, "slots", slots);
}

void ActionAddBomb::Deserialize(const pugi::xml_node& element) {
  if (element.attribute("prefab"))
    prefab = host::Ref<ISlotContent>(Content::GetTemplate<ISlotContent>(element.attribute("prefab").value()));
  if (element.attribute("slots")) slots = script::Slots(element, "slots");
}

host::Routine ActionAddBomb::Logic() {
  if (!prefab) co_return;
  for (const int2& pos : slots) {
    if (Slot::all.find(pos) == Slot::all.end() || !prefab) continue;
    FieldAssistant::Add(prefab.get(), pos, ItemColor::Unknown);
    // A skip still adds the content and only shortens the pauses: ten filled positions take about
    // 0.2 s instead of 2 s. Positions without a slot cost no pause.
    co_await host::WaitSeconds{IsSkipped() ? 0.02f : 0.2f};
  }
}

std::string ActionAddBomb::GetDetails() const {
  const ISlotContent* p = prefab.get();
  return (p != nullptr ? p->gameObject().name() : std::string("N/A")) + " x" + host::text::ToString(static_cast<int>(slots.size()));
}
