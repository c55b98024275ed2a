/*
 * Keeps one counter that serves both as the layer count and as the number on the labels. Setup,
 * hits and destruction all change it through SetLayer, which rewrites the labels. Destroying
 * brings it to 0, hides the labels and then waits for LayeredContent to free the chip and break
 * the block.
 */
#include "match3/content/side_lock_block.h"

#include <algorithm>

#include "host/text/number_format.h"
#include "match3/content/layered_content.h"
#include "match3/field/content_animator.h"
#include "match3/field/content_sound.h"
#include "match3/field/slot.h"
#include "match3/field/slot_settings.h"

void SideLockBlock::Initialize() {
  IBlock::Initialize();
  destroyed_ = LayeredContent::ListenToDestructions(this, &SideLockBlock::OnContentDestroyed);
}

void SideLockBlock::OnKill() {
  destroyed_.Reset();
  IBlock::OnKill();
}

std::vector<std::string> SideLockBlock::GetSoundNames() {
  // Extends the base list, so the sounds named by IBlock are kept.
  std::vector<std::string> names = IBlock::GetSoundNames();
  names.push_back("StackChanged");
  return names;
}

void SideLockBlock::Serialize(pugi::xml_node xml) { LayeredContent::SerializeLayer(xml, counterValue); }

void SideLockBlock::Deserialize(pugi::xml_node xml, SlotContent& info) {
  LayeredContent::DeserializeLayer("SideLockBlock", xml, info);
}

void SideLockBlock::SetLayer(int value) {
  value = std::max(value, 0);
  // An unchanged count leaves the labels alone: at 0, a call with -2 is raised to 0 and returns
  // here.
  if (value == counterValue) return;
  counterValue = value;
  const std::string text = host::text::ToString(value);
  // Either label may be missing; those present get the same text.
  if (host::TextMesh* label = counter.get()) label->text = text;
  if (host::ui::Text* label = counterRichText.get()) label->text = text;
}

// Adds sound and clip to the change; setup calls SetLayer directly and so stays silent.
void SideLockBlock::OnChangeLayer(int layer) {
  ContentSound::PlayOn(gameObject(), "LayerDown");
  ContentAnimator::PlayOn(gameObject(), "LayerDown");
  SetLayer(layer);
}

host::Routine SideLockBlock::Destroying() {
  OnChangeLayer(0);
  // Hidden before the wait below, so no 0 stays on show while the chip is being freed.
  if (host::TextMesh* label = counter.get()) label->gameObject().SetActive(false);
  if (host::ui::Text* label = counterRichText.get()) label->gameObject().SetActive(false);
  co_await LayeredContent::FreeChipAndBreak(*this);
}

void SideLockBlock::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  (void)slot;
  SetLayer(LayeredContent::ReadLayer(info, 1));
}

void SideLockBlock::OnContentDestroyed(ISlotContent* content) { LayeredContent::HitWhenMatchedBeside(*this, content); }
