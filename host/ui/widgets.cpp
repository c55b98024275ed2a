#include "host/ui/widgets.h"

#include "host/core/transform.h"
#include "host/data/type_registry.h"
#include "host/ui/event_system.h"

namespace host::ui {

namespace {

// Every canvas group on the object and its ancestors lets the check through.
template <class Check>
bool GroupsAllow(const GameObject& object, Check check) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!check(*group)) return false;
    }
  }
  return true;
}

}  // namespace

bool Selectable::IsInteractable() const {
  return interactable && GroupsAllow(gameObject(), [](const CanvasGroup& g) { return g.interactable; });
}

bool Selectable::IsReachable() const {
  return isActiveAndEnabled() && IsInteractable() &&
         GroupsAllow(gameObject(), [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

void RegisterUiTypes(TypeRegistry& registry) {
  Reflect<CanvasGroup>(registry, "CanvasGroup", "Component")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  Reflect<Selectable>(registry, "Selectable", "Component")
      .Field("interactable", &Selectable::interactable)
      .Field("rect", &Selectable::rect);
  Reflect<Button>(registry, "Button", "Selectable").Field("onClick", &Button::onClick);
  Reflect<Text>(registry, "Text", "Component").Field("text", &Text::text).Field("color", &Text::color);
  Reflect<Image>(registry, "Image", "Component").Field("color", &Image::color).Field("sprite", &Image::sprite);
  Reflect<EventSystem>(registry, "EventSystem", "Component");
}

}  // namespace host::ui
