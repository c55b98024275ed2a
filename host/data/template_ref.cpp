#include "host/data/template_ref.h"

#include "host/data/templates.h"

namespace host {

TemplateRef::TemplateRef(GameObject* root) {
  if (root == nullptr) return;
  target_ = std::make_shared<Target>();
  target_->root = Ref<GameObject>(root);
}

TemplateRef TemplateRef::Named(std::string name) {
  TemplateRef ref;
  ref.target_ = std::make_shared<Target>();
  ref.target_->name = std::move(name);
  return ref;
}

GameObject* TemplateRef::get() const {
  if (!target_) return nullptr;
  if (GameObject* root = target_->root.get()) return root;
  if (target_->name.empty() || target_->failed) return nullptr;
  GameObject* root = Templates::Get(target_->name);
  if (root == nullptr) target_->failed = true;
  target_->root = Ref<GameObject>(root);
  return root;
}

std::string TemplateRef::name() const {
  if (!target_) return {};
  if (!target_->name.empty()) return target_->name;
  GameObject* root = target_->root.get();
  return root ? root->name() : std::string();
}

bool TemplateRef::IsEmpty() const { return !target_ || (target_->name.empty() && !target_->root); }

GameObject* TemplateRef::Loaded() const { return target_ ? target_->root.get() : nullptr; }

}  // namespace host

namespace host {

bool TemplateRef::MayCarry(const std::function<bool(const Component&)>& accepts) const {
  if (!target_) return false;
  if (GameObject* root = target_->root.get()) {
    for (const Component* c : root->GetComponents<Component>())
      if (accepts(*c)) return true;
    return false;
  }
  if (target_->name.empty() || target_->failed) return false;
  return Templates::RootMayCarry(target_->name, accepts);
}

}  // namespace host
