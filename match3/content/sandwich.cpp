/*
 * Runs two layered blocks that lose their layers from the top down, one holding a game object per
 * layer and the other an effect. Setup reads the layer count from the record and silently removes
 * the entries above it. In play, destroyed content is reported through a connection made in
 * Initialize and handed to LayeredContent, which decides on the hit. OnChangeLayer then receives
 * the new count and sheds what lies at or above it, and Destroying reuses it with 0 to shed the
 * rest.
 */
#include "match3/content/sandwich.h"

#include "host/core/game_object.h"
#include "host/math/quaternion.h"
#include "match3/content/layered_content.h"
#include "match3/field/content_animator.h"
#include "match3/field/content_sound.h"
#include "match3/field/slot.h"
#include "match3/field/slot_settings.h"

namespace {

// Lets the effect fly off on its own: shown, out of the block, started.
void Release(IEffect& effect) {
  // Leaving the parent matters most: an effect still under a layer object would go down with it
  // when the caller destroys that object.
  effect.gameObject().SetActive(true);
  effect.transform().SetParent(nullptr, true);
  effect.Play();
}

void PlayLayerDown(host::GameObject& object) {
  ContentSound::PlayOn(object, "LayerDown");
  ContentAnimator::PlayOn(object, "LayerDown");
}

}  // namespace

void Sandwich::Initialize() {
  IBlock::Initialize();
  destroyed_ = LayeredContent::ListenToDestructions(this, &Sandwich::OnContentDestroyed);
}

// The connection is dropped before the base teardown, so destructions reported during or after it
// no longer reach this block.
void Sandwich::OnKill() {
  destroyed_.Reset();
  IBlock::OnKill();
}

void Sandwich::Serialize(pugi::xml_node xml) { LayeredContent::SerializeLayer(xml, _layer); }

void Sandwich::Deserialize(pugi::xml_node xml, SlotContent& info) {
  LayeredContent::DeserializeLayer("Sandwich", xml, info);
}

// Only the visuals change here; _layer is written by SetLayer.
void Sandwich::OnChangeLayer(int layer) {
  PlayLayerDown(gameObject());
  // With three entries and a new count of 1, indices 2 and 1 are shed and 0 stays. The signed
  // index lets an empty list start at -1 and skip the loop, and the max keeps a negative count
  // from running below index 0.
  for (int i = static_cast<int>(layerObjects.size()) - 1; i >= std::max(layer, 0); --i) {
    host::GameObject* object = layerObjects[static_cast<size_t>(i)].get();
    if (object == nullptr) continue;
    if (IEffect* effect = object->GetComponentInChildren<IEffect>(true)) Release(*effect);
    host::Object::Destroy(object);
    // Destruction waits for the end of the frame; the entry reads as missing now.
    layerObjects[static_cast<size_t>(i)] = host::Ref<host::GameObject>();
  }
}

// Ends without waiting, so the released effects may still be playing when the routine is done.
host::Routine Sandwich::Destroying() {
  OnChangeLayer(0);
  co_return;
}

void Sandwich::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  (void)slot;
  _layer = LayeredContent::ReadLayer(info, 1);
  // Surplus layers go without sound, clip or effect, since they were never part of this block's
  // starting state.
  for (int i = static_cast<int>(layerObjects.size()) - 1; i >= std::max(_layer, 0); --i) {
    if (host::GameObject* object = layerObjects[static_cast<size_t>(i)].get()) host::Object::Destroy(object);
    layerObjects[static_cast<size_t>(i)] = host::Ref<host::GameObject>();
  }
}

void Sandwich::OnContentDestroyed(ISlotContent* content) { LayeredContent::HitWhenMatchedBeside(*this, content); }

void AfterEffectSandwich::Initialize() {
  IBlock::Initialize();
  destroyed_ = LayeredContent::ListenToDestructions(this, &AfterEffectSandwich::OnContentDestroyed);
}

void AfterEffectSandwich::OnKill() {
  destroyed_.Reset();
  IBlock::OnKill();
}

void AfterEffectSandwich::Serialize(pugi::xml_node xml) { LayeredContent::SerializeLayer(xml, _layer); }

void AfterEffectSandwich::Deserialize(pugi::xml_node xml, SlotContent& info) {
  LayeredContent::DeserializeLayer("AfterEffectSandwich", xml, info);
}

void AfterEffectSandwich::OnChangeLayer(int layer) {
  PlayLayerDown(gameObject());
  for (int i = static_cast<int>(Layers.size()) - 1; i >= std::max(layer, 0); --i) {
    IEffect* effect = Layers[static_cast<size_t>(i)].get();
    if (effect == nullptr) continue;
    // Emptied before the release, so a later call skips this layer instead of starting its effect
    // again.
    Layers[static_cast<size_t>(i)] = host::Ref<IEffect>();
    Release(*effect);
  }
}

// Two sounds are requested here: "Destroying", then "LayerDown" from OnChangeLayer.
host::Routine AfterEffectSandwich::Destroying() {
  ContentSound::PlayOn(gameObject(), "Destroying");
  OnChangeLayer(0);
  co_return;
}

// For coordinates from 0 up, 18x and 12y contribute the even amounts 6x and 4y, so x * y / 3 alone
// decides. Cell (2, 2) gives 64 / 3 = 21, odd, so mirrored; (1, 1) gives 31 / 3 = 10, so not. Row
// 0 and column 0 are never mirrored.
bool AfterEffectSandwich::IsMirroredAt(int x, int y) { return (18 * x + 12 * y + x * y) / 3 % 2 != 0; }

void AfterEffectSandwich::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  _layer = LayeredContent::ReadLayer(info, 1);
  for (int i = static_cast<int>(Layers.size()) - 1; i >= std::max(_layer, 0); --i) {
    IEffect* effect = Layers[static_cast<size_t>(i)].get();
    if (effect == nullptr) continue;
    Layers[static_cast<size_t>(i)] = host::Ref<IEffect>();
    // Killed rather than released, because a layer absent from the start must not be seen flying
    // off.
    effect->Kill();
  }
  host::Transform* look = OddMirroringT.get();
  if (look == nullptr || slot == nullptr || !IsMirroredAt(slot->x(), slot->y())) return;
  // The turn and the flip below build on the pose the look already has, so each run of setup adds
  // to the last.
  look->SetLocalRotation(look->localRotation() * host::Quaternion::AngleAxis(90.0f, host::Vector3(0.0f, 0.0f, 1.0f)));
  host::Vector3 scale = look->localScale();
  scale.x = -scale.x;
  look->SetLocalScale(scale);
}

void AfterEffectSandwich::OnContentDestroyed(ISlotContent* content) { LayeredContent::HitWhenMatchedBeside(*this, content); }
