#include "framework/toolkit/toolkit_objects.h"

#include "framework/common/loadable_component.h"
#include "host/core/ref.h"

namespace Zelvo::Common::Toolkit {

std::nullptr_t Destroy(host::GameObject* obj) {
  if (!obj) return nullptr;
  host::Ref<host::GameObject> target(obj);
  std::vector<host::Ref<LoadableComponent>> loadables;
  for (LoadableComponent* c : obj->GetComponentsInChildren<LoadableComponent>(true)) loadables.emplace_back(c);
  for (const auto& ref : loadables) {
    if (LoadableComponent* c = ref.get()) c->DestroyComponent();
  }
  if (!target) return nullptr;
  obj->SetActive(false);
  obj->transform().SetParent(nullptr);
  host::Object::Destroy(obj);
  return nullptr;
}

}  // namespace Zelvo::Common::Toolkit
