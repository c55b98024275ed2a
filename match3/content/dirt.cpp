/*
 * Cleans dirt through hit groups and draws it as meshes the whole board shares. A hit event
 * reaches OnHitSolution, which compares layers across the group, books a cleaning in clean and has
 * Hit spend it. Layer changes and destruction call Rebuild, which gathers the cells of the live
 * dirt afresh for each depth. The meshes are static, so the first dirt to need them builds them
 * for the others too.
 */
#include "match3/content/dirt.h"

#include <algorithm>

#include "core/content.h"
#include "match3/content/layered_content.h"
#include "match3/field/content_animator.h"
#include "match3/field/content_sound.h"
#include "match3/field/hit_context.h"
#include "match3/field/i_effect.h"
#include "match3/field/slot.h"
#include "match3/field/slot_settings.h"
#include "match3/session/project.h"

using Kestav::GameCore::ILiveContent;

void Dirt::Initialize() {
  ISlotModifier::Initialize();
  host::Ref<Dirt> self(this);
  solutions_ = Project::onHitSolution.Add([self](const HitContext& context) {
    if (Dirt* dirt = self.get()) dirt->OnHitSolution(context);
  });
}

void Dirt::OnKill() {
  solutions_.Reset();
  ISlotModifier::OnKill();
}

Dirt* Dirt::LiveIn(const Slot* slot) {
  if (slot == nullptr) return nullptr;
  for (const host::Ref<ISlotModifier>& m : slot->modifiers)
    if (auto* dirt = dynamic_cast<Dirt*>(m.get()); dirt != nullptr && !dirt->destroying()) return dirt;
  return nullptr;
}

void Dirt::OnHitSolution(const HitContext& context) {
  if (!context.group) return;
  const Slot* home = slot();
  const auto& group = *context.group;
  if (home == nullptr || std::none_of(group.begin(), group.end(), [home](const host::Ref<Slot>& s) { return s.get() == home; }))
    return;
  // Some cell of the group must have no dirt or fewer layers than this one. With layers 2 and 1
  // and no bare cell, the 2 is cleaned and the 1 is not; equal layers clean nothing.
  const bool cleaner = std::any_of(group.begin(), group.end(), [this](const host::Ref<Slot>& s) {
    const Slot* other = s.get();
    if (other == nullptr) return false;
    const Dirt* dirt = nullptr;
    for (const host::Ref<ISlotModifier>& m : other->modifiers)
      if ((dirt = dynamic_cast<const Dirt*>(m.get())) != nullptr) break;
    return dirt == nullptr || dirt->_layer < _layer;
  });
  if (!cleaner) return;
  ++clean;
  // The cleaning is part of the group's own hit: its points are not scored again.
  (void)Hit(nullptr);
}

// With clean at 0 this returns 0 without reaching the base, so an ordinary hit takes nothing off.
// The count drops before the base call, so a nested call cannot spend the same cleaning twice.
int Dirt::Hit(const HitContext* hitContext) {
  int reward = 0;
  while (clean > 0) {
    --clean;
    reward += ISlotModifier::Hit(hitContext);
  }
  return reward;
}

void Dirt::Serialize(pugi::xml_node xml) { LayeredContent::SerializeLayer(xml, _layer); }

void Dirt::Deserialize(pugi::xml_node xml, SlotContent& info) { LayeredContent::DeserializeLayer("Dirt", xml, info); }

void Dirt::OnChangeLayer(int layer) {
  (void)layer;
  ContentAnimator::PlayOn(gameObject(), "LayerDown");
  ContentSound::PlayOn(gameObject(), "LayerDown");
  if (host::GameObject* effectTemplate = destroyingEffect.get()) {
    IEffect* reference = effectTemplate->GetComponent<IEffect>();
    if (IEffect* effect = reference != nullptr ? Kestav::GameCore::Content::Emit<IEffect>(reference) : nullptr) {
      effect->transform().SetPosition(transform().position());
      effect->Play();
    }
  }
  Rebuild();
}

host::Routine Dirt::Destroying() {
  ContentSound::PlayOn(gameObject(), "Destroying");
  Rebuild();
  host::Routine clip = ContentAnimator::PlayAndWaitOn(gameObject(), "Destroying");
  co_await std::move(clip);
}

// Depths nest: dirt with 3 layers is listed for depths 1, 2 and 3, dirt with 1 layer for depth 1
// only. The list may be empty but is never null.
std::shared_ptr<std::vector<Kestav::GameCore::int2>> Dirt::Cells(int depth) {
  auto cells = std::make_shared<std::vector<Kestav::GameCore::int2>>();
  for (Dirt* dirt : ILiveContent::GetAll<Dirt>())
    if (!dirt->destroying() && dirt->_layer >= depth && dirt->slot() != nullptr)
      cells->push_back(dirt->slot()->position);
  return cells;
}

void Dirt::EmitRenderer() {
  auto& meshes = renderers.Get();
  // One lost mesh means the whole set is made again, so the survivors are killed first; otherwise
  // their depths would be drawn twice.
  if (!meshes.empty() &&
      std::all_of(meshes.begin(), meshes.end(), [](const auto& entry) { return static_cast<bool>(entry.second); }))
    return;
  for (auto& [depth, mesh] : meshes)
    if (SlotRenderer* live = mesh.get()) live->Kill();
  meshes.clear();
  for (int depth = 1; depth <= 3; ++depth) {
    auto cells = Cells(depth);
    if (cells->empty()) continue;
    SlotRenderer* mesh = RegionRenderer::Emit(slotRenderer.get());
    if (mesh == nullptr) continue;
    mesh->transform().SetPosition(host::Vector3(0.0f, 0.02f * static_cast<float>(depth), 0.0f));
    mesh->sorting.order += depth;
    mesh->Rebuild(std::move(cells));
    meshes[depth] = host::Ref<SlotRenderer>(mesh);
  }
}

void Dirt::Rebuild() {
  EmitRenderer();
  for (auto& [depth, mesh] : renderers.Get())
    if (SlotRenderer* live = mesh.get()) live->Rebuild(Cells(depth));
}

// Yields at least once, then waits out a running animation before touching the meshes. Dirt
// joining a board already drawn needs true, because EmitRenderer leaves existing meshes as they
// are and its cell would be missing.
host::Routine Dirt::Creating(bool rebuild) {
  co_yield nullptr;
  while (ContentAnimator::IsPlayingOn(gameObject())) co_yield nullptr;
  if (rebuild)
    Rebuild();
  else
    EmitRenderer();
}

void Dirt::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  (void)slot;
  _layer = LayeredContent::ReadLayer(info, 1);
  StartRoutine(Creating(false));
}

void Dirt::OnSetup(Slot* slot) {
  (void)slot;
  StartRoutine(Creating(true));
}
