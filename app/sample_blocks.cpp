/*
 * A block lying over several slots that takes hits from chips matched beside any of them. Between
 * Initialize and OnKill it listens to content destructions and passes a fitting one to its home
 * slot as a hit. Its layer count travels from the level's XML through Deserialize into the content
 * record, from which OnSetupByContentInfo sets it on the block.
 */
#include "app/sample_blocks.h"

#include <algorithm>
#include <string>

#include "host/core/log.h"
#include "host/text/number_format.h"
#include "match3/content/layered_content.h"
#include "match3/field/content_animator.h"
#include "match3/field/content_sound.h"
#include "match3/field/slot.h"
#include "match3/field/slot_settings.h"

void SampleBigBlock::SetLayer(int value) { layers = std::clamp(value, 0, kMaxLayers); }

void SampleBigBlock::Initialize() {
  IBigBlock::Initialize();
  destroyed_ = LayeredContent::ListenToDestructions(this, &SampleBigBlock::OnContentDestroyed);
}

void SampleBigBlock::OnKill() {
  // Dropped before the base teardown, so that no destruction reaches a block already being killed.
  destroyed_.Reset();
  IBigBlock::OnKill();
}

void SampleBigBlock::OnChangeLayer(int value) {
  (void)value;
  ContentSound::PlayOn(gameObject(), "LayerDown");
  ContentAnimator::PlayOn(gameObject(), "LayerDown");
}

host::Routine SampleBigBlock::Destroying() {
  OnChangeLayer(0);
  co_return;
}

void SampleBigBlock::OnContentDestroyed(ISlotContent* content) {
  if (content == nullptr || content == this || destroying()) return;
  Slot* home = slot();
  if (home == nullptr) return;
  // Stops at the first match: a chip beside two covered slots still gives one hit.
  for (const host::Ref<Slot>& covered : GetSlots())
    if (LayeredContent::IsChipMatchedBeside(content, covered.get())) {
      home->HitAndScore();
      return;
    }
}

void SampleBigBlock::Serialize(pugi::xml_node xml) { LayeredContent::SerializeLayer(xml, layers); }

void SampleBigBlock::Deserialize(pugi::xml_node xml, SlotContent& info) {
  pugi::xml_attribute attribute = xml.attribute(LayeredContent::kLayerParameter);
  if (!attribute) return;
  // pugixml reads text that is no number as 0, so the range check refuses that too.
  const int value = attribute.as_int(-1);
  if (value < 1 || value > kMaxLayers) {
    host::Log::Warning("SampleBigBlock: Deserialize: the layer count \"" + std::string(attribute.value()) +
                       "\" is not 1.." + host::text::ToString(kMaxLayers) + "; the record keeps its own");
    return;
  }
  info[LayeredContent::kLayerParameter].SetInt(value);
}

void SampleBigBlock::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  (void)slot;
  // A record holding 0 still gives one layer; SetLayer caps the top.
  SetLayer(std::max(LayeredContent::ReadLayer(info, 1), 1));
}

void RegisterSampleBlockTypes(host::TypeRegistry& registry) {
  // The layer count comes from the level's record, not from the template.
  host::Reflect<SampleBigBlock>(registry, "SampleBigBlock", "IBigBlock");
}
