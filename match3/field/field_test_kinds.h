#pragma once
// Content kinds and a small world for the field's tests.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/content.h"
#include "core/core_types.h"
#include "core/live_content.h"
#include "host/anim/animation.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/data/host_types.h"
#include "host/data/type_registry.h"
#include "host/physics2d/collider2d.h"
#include "host/render/renderer.h"
#include "host/ui/widgets.h"
#include "match3/field/big_object.h"
#include "match3/field/chip_physic.h"
#include "match3/field/content_animator.h"
#include "match3/field/field_types.h"
#include "match3/field/i_chip.h"
#include "match3/field/slot.h"
#include "match3/session/control_assistant.h"
#include "match3/session/level_rule.h"
#include "match3/session/project.h"
#include "match3/session/score_effect.h"
#include "match3/session/session_info.h"
#include "host/testing/process_state.h"
#include "title/test_resets.h"
#include "match3/story/dialogue.h"
#include "match3/story/limit_actions.h"
#include "match3/ui/set_sprite_color.h"
#include "match3/ui/ui_types.h"

namespace field_test {

// A colour setter that tints a sprite renderer on the object; the renderer
// shows what it was painted with (opaque white before).
inline host::SpriteRenderer& GiveColorSetter(host::GameObject& object) {
  auto& renderer = object.AddComponent<host::SpriteRenderer>();
  object.AddComponent<SetSpriteColor>();
  return renderer;
}

// The show of a destruction: waits the given number of frames.
inline host::Routine WaitFrames(int frames) {
  for (int i = 0; i < frames; ++i) co_yield nullptr;
}

// Gives the object an animation and a content animator whose table holds
// the named clips, each lasting the given seconds. The animator's
// current_clip names the clip played last.
inline ContentAnimator& GiveClips(host::GameObject& object, const std::vector<std::string>& names,
                                  float seconds = 1.0f) {
  auto& anim = object.AddComponent<host::Animation>();
  anim.SetPlayAutomatically(false);
  auto& animator = object.AddComponent<ContentAnimator>();
  for (const std::string& name : names) {
    auto clip = std::make_shared<host::AnimationClip>(name);
    clip->SetLength(seconds);
    animator.clips.push_back({name, clip});
  }
  animator.PutAnimations();
  return animator;
}

// Common state of the test kinds: hits seen, reward, show length, layers.
template <class Base>
class TestContent : public Base, public IDestroyable, public IColored {
 public:
  ItemColor colorValue = ItemColor::Uncolored;
  int reward = 10;
  int showFrames = 0;
  int endings = 0;
  ItemColor color() const override { return colorValue; }
  void SetColor(ItemColor value) override { colorValue = value; }
  host::Routine Destroying() override { return WaitFrames(showFrames); }
  int destroyReward() const override { return reward; }
  void OnEndDestroying() override { ++endings; }
  void Serialize(pugi::xml_node xml) override { xml.append_attribute("color").set_value(static_cast<int>(colorValue)); }
  void Deserialize(pugi::xml_node, SlotContent&) override {}
};

class TestChip : public TestContent<IChip> {
 public:
  // Times the chip came to rest where it stops falling.
  int landings = 0;
  void OnLand() override {
    ++landings;
    TestContent<IChip>::OnLand();
  }
};
class TestModifier : public TestContent<ISlotModifier> {};

class TestBlock : public TestContent<IBlock> {
 public:
  bool CanItContainChip() override { return true; }
};

// A block without colour and with layers.
class LayeredBlock : public IBlock, public ILayered, public IDestroyable {
 public:
  int layers = 3;
  std::vector<int> changes;
  int GetLayerCount() const override { return 3; }
  int layer() const override { return layers; }
  void SetLayer(int value) override { layers = value; }
  void OnChangeLayer(int value) override { changes.push_back(value); }
  int destroyLayerReward() const override { return 5; }
  host::Routine Destroying() override { return WaitFrames(0); }
  int destroyReward() const override { return 50; }
  bool CanItContainChip() override { return false; }
  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent&) override {}
};

class TestBigBlock : public IBigBlock, public IDestroyable {
 public:
  std::vector<Kestav::GameCore::int2> shape = BigObjectHelper::DefaultShape();
  std::vector<Kestav::GameCore::int2> Shape() override { return shape; }
  host::Routine Destroying() override { return WaitFrames(0); }
  int destroyReward() const override { return 100; }
  bool CanItContainChip() override { return true; }
  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent&) override {}
};

// Falls straight down when the slot below is free.
class DownPhysic : public IChipPhysic {
 public:
  int initialized = 0;
  Slot* GetFallingSlot(Slot* current) override {
    Slot* below = current->falling.contains(Kestav::GameCore::Side::Bottom)
                      ? current->falling[Kestav::GameCore::Side::Bottom].get()
                      : nullptr;
    return below != nullptr && below->chip() == nullptr && below->block() == nullptr ? below : nullptr;
  }
  void Initialize() override { ++initialized; }
};

// An empty world with a running level (playing, rule in the given mode,
// active area 9x9) and no slots.
// The touch box the slot template carries, sized as field creation sizes it.
inline void GiveTouchBox(Slot& slot) {
  host::GameObject& touch = host::GameObject::Create("Touch");
  touch.SetLayer(ControlAssistant::kTouchLayer);
  touch.AddComponent<host::BoxCollider2D>();
  touch.transform().SetParent(&slot.transform(), false);
  ControlAssistant::FitTouchTarget(slot);
}

class FieldFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    auto& reg = host::TypeRegistry::Main();
    host::RegisterHostTypes(reg);
    Kestav::GameCore::RegisterCoreTypes(reg);
    RegisterFieldTypes(reg);
    RegisterUiTypes(reg);
    host::GameObject& ruleObject = host::GameObject::Create("Rule");
    rule = &ruleObject.AddComponent<LevelRule>();
    rule->mode = PlayingMode::Wait;
    auto session = std::make_unique<SessionInfo>();
    session->rule = host::Ref<LevelRule>(rule);
    session->isPlaying = true;
    session->activeArea = Kestav::GameCore::area(Kestav::GameCore::int2(0, 0), Kestav::GameCore::int2(9, 9));
    physic = std::make_shared<DownPhysic>();
    session->chipPhysic = physic;
    SessionInfo::SetCurrent(std::move(session));
  }
  void TearDown() override { Reset(); }

  static void Reset() { host::testing::ResetProcessState(RegisterGameTestResets); }

  // A slot at (x, y) standing where field creation puts it.
  Slot& MakeSlot(int x, int y) {
    host::GameObject& object = host::GameObject::Create("Slot_" + std::to_string(x) + "x" + std::to_string(y));
    Slot& slot = object.AddComponent<Slot>();
    Kestav::GameCore::ILiveContent::Add(slot);
    object.transform().SetPosition(host::Vector3((x + 0.5f) * 0.7f, (y + 0.5f) * 0.7f, 0.0f));
    slot.position = Kestav::GameCore::int2(x, y);
    GiveTouchBox(slot);
    Slot::all.emplace(slot.position, host::Ref<Slot>(&slot));
    return slot;
  }

  // Every slot of a w x h board, initialised.
  void MakeBoard(int w, int h) {
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) MakeSlot(x, y);
    Slot::InitializeAll();
  }
  template <class T>
  T& Make(const std::string& name, Slot* slot = nullptr) {
    host::GameObject& object = host::GameObject::Create(name);
    T& content = object.AddComponent<T>();
    Kestav::GameCore::ILiveContent::Add(content);
    if (slot != nullptr) content.Setup(slot);
    return content;
  }
  static Slot* At(int x, int y) { return Slot::HasSlot(x, y); }

  // A score number among the registered templates (in a new registry when
  // there is none), so that scoring hits show their points; each number
  // stays while its ten-second clip plays.
  static void AddScoreNumbers() {
    auto& reg = host::TypeRegistry::Main();
    if (reg.Find(typeid(host::Animation)) == nullptr) host::RegisterAnimTypes(reg);
    if (reg.Find(typeid(host::ui::Text)) == nullptr) host::ui::RegisterUiTypes(reg);
    if (reg.Find(typeid(ScoreEffect)) == nullptr) RegisterSessionTypes(reg);
    host::GameObject& number = Template<ScoreEffect>("ScoreNumber");
    number.GetComponent<ScoreEffect>()->label = host::Ref<host::ui::Text>(&number.AddComponent<host::ui::Text>());
    // The number's label shows the colour it was shown in.
    number.AddComponent<SetSpriteColor>().target = SetSpriteColor::Target::Text;
    GiveClips(number, {"Effect"}, 10.0f);
    AddToRegistry(number);
  }
  // Adds the template to the content registry (a new one when there is
  // none), so that it can be emitted.
  static void AddToRegistry(host::GameObject& item) {
    Kestav::GameCore::Content* registry = Kestav::GameCore::Content::main();
    if (registry == nullptr) {
      host::GameObject& holder = host::GameObject::Create("Content");
      holder.SetActive(false);
      registry = &holder.AddComponent<Kestav::GameCore::Content>();
      holder.SetActive(true);
    }
    registry->cItems.emplace_back(item);
    registry->content = {};  // rebuilt with the template added
    registry->Initialize();
  }
  // The score numbers shown, oldest first.
  static std::vector<std::string> ShownScores() {
    std::vector<std::string> shown;
    for (ScoreEffect* effect : Kestav::GameCore::ILiveContent::GetAll<ScoreEffect>())
      shown.push_back(effect->label ? effect->label->text : "?");
    return shown;
  }
  // An inactive object with a T, to register as a template.
  template <class T>
  static host::GameObject& Template(const std::string& name) {
    host::GameObject& t = host::GameObject::Create(name);
    t.SetActive(false);
    t.AddComponent<T>();
    return t;
  }
  // Runs frames of 0.05 s until the slot holds a chip (at most 2 s); the chip.
  static IChip* WaitForDrop(Slot* slot) {
    for (int i = 0; i < 40 && slot->chip() == nullptr; ++i) host::Host::Step(0.05f);
    return slot->chip();
  }
  // Takes the slot's chip away, as a hit would.
  static void Empty(Slot* slot) {
    IChip* c = slot->chip();
    slot->DetachContent(c);
    c->Hide();
  }

  LevelRule* rule = nullptr;
  std::shared_ptr<DownPhysic> physic;
};

}  // namespace field_test
