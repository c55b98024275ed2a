#include "framework/menu/debug_input_activator.h"

#include <algorithm>

#include "framework/menu/debug_input_field.h"
#include "host/core/time.h"

namespace Zelvo::Menu {

void DebugInputActivator::OnComponentIsAwaking() {
  MenuItem::OnComponentIsAwaking();
  const bool isShown = DebugInputField::IsWorking(IsEnabled) && InputField;
  // The load sets the object as IsActiveByStart says, so the choice goes there too.
  IsActiveByStart = isShown;
  gameObject().SetActive(isShown);
  clickCounter = 0.0f;
}

void DebugInputActivator::Click() {
  DebugInputField* field = InputField.get();
  if (field == nullptr || !DebugInputField::IsWorking(IsEnabled)) return;
  clickCounter += 1.0f;
  // The clicks before this one have faded a little however quick they
  // were, so the limit counts whole clicks: it is reached once the counter
  // holds more than the clicks before the last one.
  if (clickCounter > ClickLimit - 1.0f) field->ActivateIt();
}

void DebugInputActivator::Update() {
  if (clickCounter > 0.0f) clickCounter = std::max(0.0f, clickCounter - DecayPerSecond * host::Time::DeltaTime());
}

}  // namespace Zelvo::Menu
