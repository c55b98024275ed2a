#include "host/core/host.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/routine.h"
#include "host/core/scene_internals.h"
#include "host/core/time.h"

namespace host {

namespace {

// Runs `call` for every component with that hook of its own that is
// started, enabled and on an active object, over the list as it was when
// the loop began.
template <class F>
void ForEachTicking(std::uint8_t bit, const char* hook, F&& call) {
  auto& reg = SceneInternals::Reg();
  const int counted = bit == detail::kFixedUpdateHook ? 0 : bit == detail::kUpdateHook ? 1 : 2;
  if (reg.hookCounts[counted] == 0) return;
  // Components added by a hook append to the list (which may move): it is
  // read by index.
  auto& list = reg.ticking[counted];
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!list[i].live) continue;
    Component* c = list[i].component;
    if (c && c->isActiveAndEnabled() && SceneInternals::IsStarted(*c))
      SceneInternals::Invoke(*c, hook, [&] { call(*c); });
  }
}

// Every awoken component of an active object, over the list as it was.
template <class F>
void ForEachAwake(const char* hook, F&& call) {
  auto& list = SceneInternals::Reg().components;
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c && c->gameObject().activeInHierarchy() && SceneInternals::IsAwake(*c))
      SceneInternals::Invoke(*c, hook, [&] { call(*c); });
  }
}

}  // namespace

void Host::Step(float dt) {
  auto& reg = SceneInternals::Reg();
  if (reg.inStep) {
    Log::Error("Host: Step: called from inside a frame");
    return;
  }
  reg.inStep = true;
  Time::BeginFrame(dt);
  // Lines other threads logged since the last frame reach the hooks now.
  Log::DispatchPending();

  // Start: components that Start adds are started in the same pass. The
  // ones still waiting (inactive or disabled) stay listed, in order.
  if (reg.startDue) {
    reg.startDue = false;
    auto& waiting = reg.awaitingStart;
    const std::size_t from = std::min(reg.firstStartChange, waiting.size());
    reg.firstStartChange = SIZE_MAX;
    std::size_t kept = from;
    for (std::size_t i = from; i < waiting.size(); ++i) {
      Component* c = waiting[i];
      if (c && c->isActiveAndEnabled() && SceneInternals::MarkStarted(*c))
        SceneInternals::Invoke(*c, "Start", [&] { c->Start(); });
      // Start may have destroyed it (emptying its place), or added
      // components (growing the list).
      c = waiting[i];
      if (c && !SceneInternals::HasStarted(*c)) {
        // Most stay waiting where they are: nothing to move before the first gap.
        if (kept != i) {
          c->startIndex_ = static_cast<std::uint32_t>(kept);
          waiting[kept] = c;
        }
        ++kept;
      }
    }
    waiting.resize(kept);
  }

  reg.fixedAccumulator += static_cast<double>(Time::DeltaTime());
  const double fixedStep = static_cast<double>(Time::FixedDeltaTime());
  while (fixedStep > 0.0 && reg.fixedAccumulator >= fixedStep) {
    reg.fixedAccumulator -= fixedStep;
    ForEachTicking(detail::kFixedUpdateHook, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
  }
  ForEachTicking(detail::kUpdateHook, "Update", [](Component& c) { c.Update(); });
  ForEachTicking(detail::kLateUpdateHook, "LateUpdate", [](Component& c) { c.LateUpdate(); });

  RoutineScheduler::Main().RunFrame();
  RoutineScheduler::Main().RunEndOfFrame();

  SceneInternals::RunPendingDestroys();
  SceneInternals::Compact();
  reg.inStep = false;
}

void Host::Pause(bool paused) {
  ForEachAwake("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Host::Focus(bool focused) {
  ForEachAwake("OnApplicationFocus", [focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Host::Quit() {
  SceneInternals::Reg().quitRequested = true;
  ForEachAwake("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
}

bool Host::QuitRequested() { return SceneInternals::Reg().quitRequested; }

void Host::DestroyAllExceptSurvivors() {
  std::vector<Ref<GameObject>> doomed;
  for (GameObject* go : SceneInternals::Reg().objects)
    if (go && !go->transform().parent() && !go->survivesSceneLoads() && go->scene() != GameObject::kNoScene)
      doomed.emplace_back(go);
  for (const Ref<GameObject>& ref : doomed) Object::DestroyImmediate(ref.get());
  SceneInternals::CompactIfSparse();
}

void Host::ResetForTests() {
  RoutineScheduler::Main().StopAll();
  auto& reg = SceneInternals::Reg();
  std::vector<GameObject*> roots;
  for (GameObject* go : reg.objects)
    if (go && !go->transform().parent()) roots.push_back(go);
  for (GameObject* go : roots) SceneInternals::FreeTree(*go);
  reg.objects.clear();
  reg.components.clear();
  for (auto& list : reg.ticking) list.clear();
  for (std::size_t& count : reg.hookCounts) count = 0;
  for (std::size_t& holes : reg.tickingHoles) holes = 0;
  for (std::size_t& first : reg.firstTickingHole) first = SIZE_MAX;
  reg.firstObjectHole = SIZE_MAX;
  reg.firstComponentHole = SIZE_MAX;
  SceneInternals::ClearTypeIndexes();
  reg.objectHoles = 0;
  reg.componentHoles = 0;
  reg.pendingDestroy.clear();
  reg.awaitingStart.clear();
  reg.startDue = false;
  reg.firstStartChange = SIZE_MAX;
  reg.destroyAfter.clear();
  reg.destroyDepth = 0;
  reg.creationScene = 1;
  reg.fixedAccumulator = 0.0;
  reg.inStep = false;
  reg.quitRequested = false;
  Time::ResetForTests();
}

}  // namespace host
