#include "match3/field/field_area.h"

#include "host/core/game_object.h"
#include "host/core/object.h"
#include "host/ui/widgets.h"

FieldArea* FieldArea::main() {
  if (!_main) _main = host::Ref<FieldArea>(host::Object::FindObjectOfType<FieldArea>());
  return _main.get();
}

void FieldArea::Awake() {
  if (!isLoaded) OnLoading();
}

void FieldArea::OnLoading() {
  isLoaded = true;
  rect = host::Ref<host::ui::RectTransform>(GetComponent<host::ui::RectTransform>());
  // The picture only shows the area while the screen is laid out.
  if (auto* image = GetComponent<host::ui::Image>()) image->SetEnabled(false);
}

void FieldArea::OnEnable() {
  _main = host::Ref<FieldArea>(this);
  UpdateParameters();
  // The board camera's screen-change hook is empty; nothing more to tell it.
}

void FieldArea::UpdateParameters() {
  if (!rect) return;
  position = rect->anchoredPosition();
  size = rect->rect().Size();
  const host::Transform* parent = transform().parent();
  const auto* parentRect = parent ? parent->gameObject().GetComponent<host::ui::RectTransform>() : nullptr;
  if (parentRect) screen_size = parentRect->rect().Size();
}

void FieldArea::ResetForTests() {
  _main = {};
  position = size = screen_size = host::Vector2();
}
