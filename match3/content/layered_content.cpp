/*
 * Gives the layered obstacles their shared way to save and load a layer count, to break and to
 * react to a match nearby. A saved count passes through DeserializeLayer into the record, from
 * which ReadLayer hands it out. HitWhenMatchedBeside leaves the decision to IsChipMatchedBeside
 * and then hits the owner's slot.
 */
#include "match3/content/layered_content.h"

#include "host/core/log.h"
#include "match3/field/content_animator.h"
#include "match3/field/content_sound.h"
#include "host/text/number_parse.h"
#include "match3/field/hit_context.h"
#include "match3/field/i_chip.h"
#include "match3/field/slot.h"
#include "match3/field/slot_settings.h"

namespace LayeredContent {

void SerializeLayer(pugi::xml_node xml, int layer) { xml.append_attribute(kLayerParameter).set_value(layer); }

void DeserializeLayer(const std::string& className, pugi::xml_node xml, SlotContent& info) {
  pugi::xml_attribute attribute = xml.attribute(kLayerParameter);
  if (!attribute) return;
  int value = 0;
  if (!host::text::TryParseInt(attribute.value(), value)) {
    host::Log::Warning(className + ": Deserialize: the layer count \"" + attribute.value() +
                       "\" is not a whole number; the record keeps its own");
    return;
  }
  info[kLayerParameter].SetInt(value);
}

int ReadLayer(SlotContent& info, int fallback) {
  return info.HasParameter(kLayerParameter) ? info[kLayerParameter].Int() : fallback;
}

bool IsChipMatchedBeside(const ISlotContent* content, const Slot* home) {
  if (content == nullptr || home == nullptr) return false;
  // Content with no hit context, or destroyed for another reason such as a bomb explosion, does
  // not count as matched.
  if (!content->context || content->context->reason != HitReason::Matching) return false;
  if (dynamic_cast<const IChip*>(content) == nullptr) return false;
  const Slot* where = content->slot();
  return where != nullptr && where->position.FourSideDistanceTo(home->position) <= 1;
}

host::Routine BreakingShow(ISlotContent& content) {
  ContentSound::PlayOn(content.gameObject(), "Destroying");
  host::Routine clip = ContentAnimator::PlayAndWaitOn(content.gameObject(), "Destroying");
  co_await std::move(clip);
}

// This is no coroutine itself, so the slot is changed during the call, before the returned show is
// awaited.
host::Routine FreeChipAndBreak(IBlock& block) {
  if (Slot* s = block.slot()) {
    // The slot is cleared only while it still holds this block, so another block set there stays.
    if (s->block() == &block) s->SetBlock(nullptr);
    s->gravity = true;
  }
  return BreakingShow(block);
}

void HitWhenMatchedBeside(ISlotContent& owner, const ISlotContent* content) {
  Slot* home = owner.slot();
  // A null home makes the test false, so home is set whenever it is hit.
  if (IsChipMatchedBeside(content, home)) home->HitAndScore();
}

}  // namespace LayeredContent
