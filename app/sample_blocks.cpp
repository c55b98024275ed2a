#include "app/sample_blocks.h"

#include <algorithm>
#include <string>

#include "host/core/log.h"
#include "host/text/number_format.h"
#include "match3/field/content_animator.h"
#include "match3/field/content_sound.h"
#include "match3/field/hit_context.h"
#include "match3/field/i_chip.h"
#include "match3/field/slot.h"
#include "match3/field/slot_settings.h"
#include "match3/session/project.h"

template <class Base>
void LayeredShell<Base>::SetLayer(int value) {
  layers = std::clamp(value, 0, kMaxLayers);
}

template <class Base>
void LayeredShell<Base>::Initialize() {
  Base::Initialize();
  host::Ref<LayeredShell> self(this);
  destroyed_ = Project::onSlotContentPrepareToDestroy.Add([self](ISlotContent* content) {
    if (LayeredShell* block = self.get()) block->OnContentDestroyed(content);
  });
}

template <class Base>
void LayeredShell<Base>::OnKill() {
  destroyed_.Reset();
  Base::OnKill();
}

template <class Base>
void LayeredShell<Base>::OnChangeLayer(int value) {
  (void)value;
  ContentSound::PlayOn(this->gameObject(), "LayerDown");
  ContentAnimator::PlayOn(this->gameObject(), "LayerDown");
}

template <class Base>
host::Routine LayeredShell<Base>::Destroying() {
  OnChangeLayer(0);
  co_return;
}

template <class Base>
bool LayeredShell<Base>::Beside(const Kestav::GameCore::int2& cell) {
  auto near = [&cell](const Slot* covered) { return covered != nullptr && covered->position.FourSideDistanceTo(cell) <= 1; };
  if (auto* big = dynamic_cast<IBigObject*>(this)) {
    for (const host::Ref<Slot>& covered : big->GetSlots())
      if (near(covered.get())) return true;
    return false;
  }
  return near(this->slot());
}

template <class Base>
void LayeredShell<Base>::OnContentDestroyed(ISlotContent* content) {
  if (content == nullptr || content == this || this->destroying()) return;
  if (!content->context || content->context->reason != HitReason::Matching) return;
  if (dynamic_cast<IChip*>(content) == nullptr) return;
  const Slot* where = content->slot();
  Slot* home = this->slot();
  if (where == nullptr || home == nullptr || !Beside(where->position)) return;
  home->HitAndScore();
}

template <class Base>
void LayeredShell<Base>::Serialize(pugi::xml_node xml) {
  xml.append_attribute(kLayerParameter).set_value(layers);
}

template <class Base>
void LayeredShell<Base>::Deserialize(pugi::xml_node xml, SlotContent& info) {
  pugi::xml_attribute attribute = xml.attribute(kLayerParameter);
  if (!attribute) return;
  const int value = attribute.as_int(-1);
  if (value < 1 || value > kMaxLayers) {
    host::Log::Warning("LayeredShell: Deserialize: the layer count \"" + std::string(attribute.value()) +
                       "\" is not 1.." + host::text::ToString(kMaxLayers) + "; the record keeps its own");
    return;
  }
  info[kLayerParameter].SetInt(value);
}

template <class Base>
void LayeredShell<Base>::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  (void)slot;
  const int value = info.HasParameter(kLayerParameter) ? info[kLayerParameter].Int() : 1;
  SetLayer(std::max(value, 1));
}

template class LayeredShell<IBlock>;
template class LayeredShell<IBigBlock>;

void RegisterSampleBlockTypes(host::TypeRegistry& registry) {
  // The layer count comes from the level's record, not from the template.
  host::Reflect<SampleBlock>(registry, "SampleBlock", "IBlock");
  host::Reflect<SampleBigBlock>(registry, "SampleBigBlock", "IBigBlock");
}
