#include "core/live_content.h"

#include <algorithm>

namespace Kestav::GameCore {

std::vector<host::Ref<ILiveContent>>& ILiveContent::all_() {
  static std::vector<host::Ref<ILiveContent>> list;
  return list;
}

void ILiveContent::Add(ILiveContent& clone) {
  clone.Initialize();
  all_().emplace_back(&clone);
}

void ILiveContent::Kill() {
  auto& list = all_();
  auto it = std::find_if(list.begin(), list.end(),
                         [this](const host::Ref<ILiveContent>& r) { return r.get() == this; });
  if (it != list.end()) list.erase(it);
  OnKill();
  host::Object::Destroy(gameObject());
}

void ILiveContent::KillEverything() {
  std::vector<ILiveContent*> living;
  for (const auto& ref : all_())
    if (ILiveContent* content = ref.get()) living.push_back(content);
  // Kill runs user code (OnKill) that may destroy other listed objects at
  // once; keep Refs so those read as gone instead of dangling.
  std::vector<host::Ref<ILiveContent>> refs(living.begin(), living.end());
  for (const auto& ref : refs)
    if (ILiveContent* content = ref.get()) content->Kill();
  all_().clear();
}

bool ILiveContent::EqualContent(const ILiveContent* content) const {
  if (content == nullptr) return false;
  if (content == this) return true;
  host::GameObject* mine = original();
  host::GameObject* theirs = content->original();
  if (mine != nullptr && theirs != nullptr) return mine == theirs;
  return theirs == &gameObject() || mine == &content->gameObject();
}

}  // namespace Kestav::GameCore
