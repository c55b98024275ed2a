/*
 * Runs a lock whose number previews, while a chain is drawn, how many layers the release would
 * leave. OnPress subscribes to two project events: a change of the chain recounts its plain chips
 * for the label, and the release stores that count in damage. Hit then spends damage, so the
 * release event has to arrive before the hit and while the lock is still pressed. OnUnpress and
 * OnKill end both subscriptions.
 */
#include "match3/content/lock_block.h"

#include <algorithm>
#include <typeinfo>

#include "host/core/log.h"
#include "host/text/number_format.h"
#include "host/text/number_parse.h"
#include "match3/content/layered_content.h"
#include "match3/content/simple_chip.h"
#include "match3/field/content_animator.h"
#include "match3/field/content_sound.h"
#include "match3/field/slot.h"
#include "match3/field/slot_settings.h"
#include "match3/rules/match_chain_rule.h"
#include "match3/session/level_rule.h"
#include "match3/session/project.h"
#include "match3/session/session_info.h"

void LockBlock::OnKill() {
  StopListening();
  IBlock::OnKill();
}

std::vector<std::string> LockBlock::GetSoundNames() {
  std::vector<std::string> names = IBlock::GetSoundNames();
  names.push_back("StackChanged");
  return names;
}

void LockBlock::StopListening() {
  stackChanged_.Reset();
  released_.Reset();
}

void LockBlock::ShowLabels(bool visible) {
  if (host::TextMesh* label = counter.get()) label->gameObject().SetActive(visible);
  if (host::ui::Text* label = counterRichText.get()) label->gameObject().SetActive(visible);
}

void LockBlock::SetCounterValue(int value) {
  const std::string text = host::text::ToString(value);
  if (host::TextMesh* label = counter.get()) label->text = text;
  if (host::ui::Text* label = counterRichText.get()) label->text = text;
}

void LockBlock::OnPress() {
  IBlock::OnPress();
  pressed = true;
  // The listeners hold a Ref and test it at each call, so an event that comes after the lock is
  // gone does nothing.
  host::Ref<LockBlock> self(this);
  stackChanged_ = Project::onStackCountChanged.Add([self] {
    if (LockBlock* lock = self.get()) lock->OnStackCountChanged();
  });
  released_ = Project::onReleaseStack.Add([self](const std::vector<Slot*>& chain) {
    if (LockBlock* lock = self.get()) lock->OnReleaseStack(chain);
  });
}

void LockBlock::OnUnpress() {
  IBlock::OnUnpress();
  pressed = false;
  StopListening();
  // The preview may have hidden the labels at 0, so they are shown again, with the real layer
  // count.
  ShowLabels(true);
  SetCounterValue(_layer);
}

int LockBlock::PlainChips(const std::vector<Slot*>& slots) {
  return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const Slot* s) {
    const std::type_info* kind = s != nullptr ? s->GetCurrentType() : nullptr;
    // The types are compared exactly, so a class derived from SimpleChip is not counted; null
    // slots and slots without a current type are passed over.
    return kind != nullptr && *kind == typeid(SimpleChip);
  }));
}

void LockBlock::OnStackCountChanged() {
  if (!pressed) return;
  std::vector<Slot*> chain;
  SessionInfo* session = SessionInfo::current();
  LevelRule* rule = session != nullptr ? session->rule.get() : nullptr;
  // With no session, or under a rule other than the chain rule, the chain stays empty and the
  // preview equals the full layer count.
  if (const auto* chainRule = dynamic_cast<const MatchChainRule*>(rule)) chain = chainRule->Stack();
  stack = PlainChips(chain);
  // With 5 layers and 3 plain chips the label shows 2; with 7 plain chips the result is held at 0
  // and the label is hidden.
  const int left = std::max(0, _layer - stack);
  SetCounterValue(left);
  ShowLabels(left > 0);
  ContentSound::PlayOn(gameObject(), "StackChanged");
}

void LockBlock::OnReleaseStack(const std::vector<Slot*>& chain) { damage = pressed ? PlainChips(chain) : 0; }

int LockBlock::Hit(const HitContext* hitContext) {
  if (damage == 0) return IBlock::Hit(hitContext);
  if (damage < 0) return 0;
  int reward = 0;
  // A damage of 3 makes three base hits and adds up their rewards. It ends at 0, so the next hit
  // is a single one again.
  for (; damage > 0; --damage) reward += IBlock::Hit(hitContext);
  return reward;
}

void LockBlock::Serialize(pugi::xml_node xml) {
  xml.append_attribute("color").set_value(static_cast<int>(_color));
  LayeredContent::SerializeLayer(xml, _layer);
}

void LockBlock::Deserialize(pugi::xml_node xml, SlotContent& info) {
  if (pugi::xml_attribute attribute = xml.attribute("color")) {
    int value = 0;
    if (host::text::TryParseInt(attribute.value(), value) && ItemColorUtils::IsKnownColor(value))
      info["color"].ItemColor = static_cast<ItemColor>(value);
    else
      host::Log::Warning(std::string("LockBlock: Deserialize: the colour \"") + attribute.value() +
                         "\" is not a colour; the record keeps its own");
  }
  LayeredContent::DeserializeLayer("LockBlock", xml, info);
}

void LockBlock::OnChangeLayer(int layer) {
  if (SessionInfo* session = SessionInfo::current()) session->AddScorePoint(1);
  // Ending the press writes _layer into the labels, so the new count has to be written after it.
  if (pressed) OnUnpress();
  ContentSound::PlayOn(gameObject(), "LayerDown");
  ContentAnimator::PlayOn(gameObject(), "LayerDown");
  SetCounterValue(layer);
}

host::Routine LockBlock::Destroying() {
  ShowLabels(false);
  co_await LayeredContent::FreeChipAndBreak(*this);
}

void LockBlock::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  // A record without a count gets one of 0 (the lock breaks at its first hit).
  _layer = info[LayeredContent::kLayerParameter].Int();
  _color = info.HasParameter("color") ? info["color"].ItemColor : ItemColor::Unknown;
  SetCounterValue(_layer);
  // Gravity stays off while the lock holds the chip; FreeChipAndBreak turns it on again.
  if (slot != nullptr) slot->gravity = false;
  ISlotContent::Repaint(this, _color);
}
