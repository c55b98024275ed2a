#pragma once

#include <functional>
#include <utility>

#include "host/render/debug_text.h"

namespace Zelvo::Common {

// A component's place in the immediate-mode GUI pass: joined while the
// component is enabled on an active object (OnEnable / OnDisable), and left
// at the latest when the owner dies, since a world reset deletes objects
// without their hooks and a pass must never outlive what it draws.
class GuiPassHook {
 public:
  GuiPassHook() = default;
  GuiPassHook(const GuiPassHook&) = delete;
  GuiPassHook& operator=(const GuiPassHook&) = delete;
  ~GuiPassHook() { Leave(); }

  void Join(std::function<void()> pass) {
    if (id == 0) id = host::DebugText::AddPass(std::move(pass));
  }
  void Leave() {
    if (id != 0) host::DebugText::RemovePass(id);
    id = 0;
  }
  bool IsJoined() const { return id != 0; }

 private:
  int id = 0;
};

}  // namespace Zelvo::Common
