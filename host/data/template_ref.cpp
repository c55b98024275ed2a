/*
 * Puts off reading a template until get() needs its root, and keeps the outcome in the target that
 * copies share. MayCarry can rule a template out from its file's component types before that.
 */
#include "host/data/template_ref.h"

#include "host/data/templates.h"
#include "host/data/type_registry.h"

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
  // A remembered failure returns here, so the error is logged once. A named root that was
  // destroyed passes on and is requested again.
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

// A named reference is not empty, even when unread or failed.
bool TemplateRef::IsEmpty() const { return !target_ || (target_->name.empty() && !target_->root); }

GameObject* TemplateRef::Loaded() const { return target_ ? target_->root.get() : nullptr; }

}  // namespace host

namespace host {

bool TemplateRef::MayCarry(std::type_index asked, const std::function<bool(const Component&)>& accepts) const {
  if (!target_) return false;
  // A root in hand is asked by the caller itself.
  if (target_->root) return true;
  if (target_->name.empty() || target_->failed) return false;
  // A flag of its own, because null kinds is a valid answer (an unreadable file) and must not be
  // asked for again.
  if (!target_->kindsAsked) {
    target_->kindsAsked = true;
    target_->kinds = Templates::RootKinds(target_->name);
  }
  if (!target_->kinds) return true;  // unreadable: reading it says why
  for (const TypeInfo* kind : *target_->kinds)
    if (Templates::KindPasses(asked, *kind, accepts)) return true;
  return false;
}

}  // namespace host
