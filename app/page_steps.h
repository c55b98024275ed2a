#pragma once

// Steps the app's tests take on the running program's pages: components
// found by their object's name, frames at the headless step, the page up.

#include <string>

#include "app/grelm_app.h"
#include "host/core/game_object.h"
#include "match3/ui/ui_assistant.h"

namespace grelm::testing {

// The first component of that type, active or not, on an object of that name.
template <class T>
T* Named(const std::string& name) {
  for (T* component : host::Object::FindObjectsOfTypeAll<T>())
    if (component->gameObject().name() == name) return component;
  return nullptr;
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
