#include "app/sample_blocks.h"

#include <algorithm>
#include <string>

#include "host/core/log.h"
#include "host/text/number_format.h"
#include "match3/field/slot_settings.h"
#include "match3/field/content_animator.h"

template <class Base>
void LayeredShell<Base>::SetLayer(int value) {
  layers = std::clamp(value, 0, kMaxLayers);
}

template <class Base>
host::Routine LayeredShell<Base>::Destroying() {
  co_await ContentAnimator::PlayAndWaitOn(this->gameObject(), "Destroying");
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
