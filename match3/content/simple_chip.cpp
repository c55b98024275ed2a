#include "match3/content/simple_chip.h"

#include "framework/toolkit/toolkit_objects.h"
#include "host/core/game_object.h"
#include "match3/content/colored_chip.h"
#include "match3/session/level_design.h"
#include "match3/session/level_rule.h"
#include "match3/session/level_rule_helper.h"

void SimpleChip::Serialize(pugi::xml_node xml) { ColoredChip::Serialize(xml, _color); }

void SimpleChip::Deserialize(pugi::xml_node xml, SlotContent& info) {
  ColoredChip::Deserialize("SimpleChip", xml, info);
}

host::Routine SimpleChip::Destroying() { return ColoredChip::DestroyingShow(*this); }

bool SimpleChip::CanBeSetInNewSlot(const LevelDesign& design, const SlotSettings& slot) const {
  (void)slot;
  const LevelRule* rule = design.type.get();
  return rule == nullptr || !rule->IsPairEvolveRule();
}

void SimpleChip::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  (void)slot;
  ColoredChip::SetupByContentInfo(*this, info);
}

void SimpleChip::OnSetup(Slot* slot) {
  (void)slot;
  ColoredChip::SetupAtRandom(*this);
}

void MultiIconSimpleChip::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  LoadIcon();
  SimpleChip::OnSetupByContentInfo(slot, info);
}

void MultiIconSimpleChip::OnSetup(Slot* slot) {
  LoadIcon();
  SimpleChip::OnSetup(slot);
}

void MultiIconSimpleChip::LoadIcon() {
  if (Icons.empty()) return;
  if (host::SpriteRenderer* container = IconContainer.get()) {
    Zelvo::Common::Toolkit::DestroyChildren(&container->transform());
  } else {
    host::GameObject& object = host::GameObject::Create("Icon");
    object.transform().SetParent(&transform(), false);
    IconContainer = host::Ref<host::SpriteRenderer>(&object.AddComponent<host::SpriteRenderer>());
  }
  icon = {};
  // A level without an icon set shows no icon.
  const int index = LevelRuleHelper::CurrentIconSetIndex();
  if (index < 0) return;
  host::SpriteRenderer* source = Icons[static_cast<size_t>(index) % Icons.size()].get();
  if (source == nullptr) return;
  host::SpriteRenderer* made = Zelvo::Common::Toolkit::Instantiate(source, &IconContainer->transform());
  if (made == nullptr) return;
  made->gameObject().SetName("IconReal");
  made->transform().SetLocalPosition(host::Vector3(IconOffset.x, IconOffset.y, 0.0f));
  made->transform().SetLocalScale(host::Vector3(IconScale, IconScale, 1.0f));
  icon = host::Ref<host::SpriteRenderer>(made);
}

void MultiIconSimpleChip::CopyIcon(host::Transform* parent, const std::string& sortingLayerName, int sortingOrder) {
  if (parent == nullptr) return;
  if (!IconContainer) LoadIcon();
  host::SpriteRenderer* container = IconContainer.get();
  if (container == nullptr) return;
  host::GameObject* copy = Zelvo::Common::Toolkit::Instantiate(&container->gameObject(), parent);
  if (copy == nullptr) return;
  for (host::SpriteRenderer* renderer : copy->GetComponentsInChildren<host::SpriteRenderer>(true)) {
    if (!sortingLayerName.empty() && sortingOrder >= 0) {
      renderer->SetSortingLayerName(sortingLayerName);
      renderer->SetSortingOrder(sortingOrder);
    }
    host::Color c = renderer->color();
    if (c.a < 1.0f) {
      c.a = 1.0f;
      renderer->SetColor(c);
    }
  }
}
