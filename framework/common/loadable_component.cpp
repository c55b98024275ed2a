/*
 * Carries a component through its cycle of awaking, loading and being destroyed, whether the host
 * or another component asks first. Each step runs inside RunStep, whose Processing mark makes a
 * request that comes back to the same component return at once instead of recursing. LoadComponent
 * performs the awake step itself when that is still due, and outside play none of the three steps
 * runs. Hooks may destroy objects, so the loading code holds what it still needs in host::Ref.
 */
#include "framework/common/loadable_component.h"

#include "host/core/transform.h"
#include "host/data/application.h"

namespace Zelvo::Common {

namespace {

// Runs one step of the cycle in Processing. When the step's hook throws, the
// state goes back to where it was, so the component can still be loaded
// again or shut down, and the exception goes on to the caller.
template <class Step>
void RunStep(LoadableComponent::LoadingStates& state, Step&& step) {
  const LoadableComponent::LoadingStates before = state;
  state = LoadableComponent::LoadingStates::Processing;
  try {
    step();
  } catch (...) {
    if (state == LoadableComponent::LoadingStates::Processing) state = before;
    throw;
  }
}

}  // namespace

std::string LoadableComponent::HierarchyPath() const {
  std::vector<const host::Transform*> chain;
  // The walk goes from the object up to the root, so the chain is read backwards: for b below a it
  // holds b, a and gives "$ROOT$/a/b".
  for (const host::Transform* t = &transform(); t; t = t->parent()) chain.push_back(t);
  std::string path = "$ROOT$";
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += "/" + (*it)->gameObject().name();
  return path;
}

void LoadableComponent::AwakeComponent() {
  if (!host::Application::IsPlaying() || mLoadingState != LoadingStates::Awake) return;
  RunStep(mLoadingState, [this] {
    // Activating lets the host create the object's components; our own Awake
    // hook comes back here and finds Processing.
    gameObject().SetActive(true);
    OnComponentIsAwaking();
  });
  mLoadingState = LoadingStates::LoadAndStart;
}

void LoadableComponent::LoadComponent() {
  if (!host::Application::IsPlaying()) return;
  if (mLoadingState == LoadingStates::Processing || mLoadingState == LoadingStates::Ready) return;
  if (mLoadingState == LoadingStates::Awake) AwakeComponent();
  // Destroyed components end here, so they cannot be loaded again.
  if (mLoadingState != LoadingStates::LoadAndStart) return;

  host::Ref<LoadableComponent> self(this);
  RunStep(mLoadingState, [this] {
    if (gameObject().activeSelf() != IsActiveByStart) gameObject().SetActive(IsActiveByStart);
    // Siblings load before this component's own hook. A sibling that asks back finds Processing
    // here and goes on, so two siblings cannot wait on each other.
    std::vector<host::Ref<LoadableComponent>> others;
    for (LoadableComponent* other : gameObject().GetComponents<LoadableComponent>()) {
      if (other != this) others.emplace_back(other);
    }
    for (const auto& other : others) {
      if (LoadableComponent* o = other.get()) o->LoadComponent();
    }
    OnComponentIsLoading();
  });
  // A hook may have destroyed this component; its members must not be touched then.
  if (!self) return;
  mLoadingState = LoadingStates::Ready;
  // Runs outside RunStep with the state already Ready, so an exception from this hook does not
  // undo the load.
  OnComponentIsLoaded();
}

void LoadableComponent::DestroyComponent() {
  if (!host::Application::IsPlaying()) return;
  // A component that was never awoken is let through and still gets its destroying hook.
  if (mLoadingState == LoadingStates::Processing || mLoadingState == LoadingStates::Destroyed) return;
  RunStep(mLoadingState, [this] { OnComponentIsDestroying(); });
  mLoadingState = LoadingStates::Destroyed;
}

void LoadableComponent::LoadAllComponents() {
  std::vector<host::Ref<LoadableComponent>> refs;
  for (LoadableComponent* c : gameObject().GetComponentsInChildren<LoadableComponent>(false)) refs.emplace_back(c);
  for (const auto& ref : refs) {
    if (LoadableComponent* c = ref.get()) c->LoadComponent();
  }
}

void LoadableComponent::LoadAllComponents(host::GameObject* sourceObject) {
  if (!sourceObject) return;
  host::Ref<host::GameObject> object(sourceObject);
  const bool wasActive = sourceObject->activeSelf();
  sourceObject->SetActive(true);
  std::vector<host::Ref<host::GameObject>> children;
  host::Transform& t = sourceObject->transform();
  for (int i = 0; i < t.childCount(); ++i) children.emplace_back(&t.GetChild(i).gameObject());
  for (const auto& child : children) LoadAllComponents(child.get());
  if (!object) return;
  // The activity found on entry returns before the object's own components load; each of them then
  // applies its IsActiveByStart, which therefore has the last word.
  if (!wasActive) sourceObject->SetActive(false);
  std::vector<host::Ref<LoadableComponent>> refs;
  for (LoadableComponent* c : sourceObject->GetComponents<LoadableComponent>()) refs.emplace_back(c);
  for (const auto& ref : refs) {
    if (LoadableComponent* c = ref.get()) c->LoadComponent();
  }
}

void LoadableComponent::Awake() { AwakeComponent(); }
void LoadableComponent::Start() { LoadComponent(); }
void LoadableComponent::OnDestroy() { DestroyComponent(); }

}  // namespace Zelvo::Common
