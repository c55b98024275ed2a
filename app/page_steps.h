#pragma once

// Steps the app's tests take on the running program's pages: components
// found by their object's name, frames at the headless step, the page up.

#include <string>

#include "app/grelm_app.h"
#include "host/core/game_object.h"
#include "match3/ui/ui_assistant.h"

namespace grelm::testing {

// The component of that type on an object of that name, the one on screen
// when several share the name (the catalogue's own list repeats the store
// page's items), else the first, active or not.
template <class T>
T* Named(const std::string& name) {
  T* found = nullptr;
  for (T* component : host::Object::FindObjectsOfTypeAll<T>()) {
    if (component->gameObject().name() != name) continue;
    if (component->gameObject().activeInHierarchy()) return component;
    if (found == nullptr) found = component;
  }
  return found;
}

inline void Frames(int count) {
  for (int i = 0; i < count; ++i) GrelmApp::Step(1.0f / 60.0f);
}

// The name of the kit's page on screen; empty when none is.
inline std::string CurrentPage() {
  const UIAssistant* ui = UIAssistant::main();
  const UIAssistant::Page* page = ui != nullptr ? ui->GetCurrentPage() : nullptr;
  return page != nullptr ? page->name : std::string();
}

}  // namespace grelm::testing
