#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/core/host.h"
#include "core/urandom.h"
#include "host/core/random.h"
#include "host/data/type_registry.h"
#include "host/physics2d/collider2d.h"
#include "host/physics2d/physics2d_types.h"
#include "host/render/render_types.h"
#include "host/render/sprite.h"
#include "host/render/texture.h"
#include "match3/field/slot.h"
#include "match3/rules/evolve_chip.h"
#include "match3/rules/match_pair_evolve_rule.h"
#include "match3/rules/pair_evolve_test_chip.h"
#include "match3/session/session_info.h"
#include "match3/session/session_test_fixture.h"
#include "title/grelm_match_pair_evolve_rule.h"

using int2 = Kestav::GameCore::int2;
using Actions = EvolveChip::Actions;
using Types = MatchPairEvolveRule::Types;

namespace pair_evolve_testing {


// A pair-evolve level on a grid of slots 0.7 apart, with evolve chips made
// by hand the way the field makes them: each sits in its slot and is given
// an undealt place by the rule.
class PairEvolveFixture : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // The chips clone their pictures.
    host::RegisterRenderTypes(host::TypeRegistry::Main());
    host::RegisterPhysics2DTypes(host::TypeRegistry::Main());
    host::Random::InitState(11);
    // The deal draws from the title's generator too; seeded, a deal is the same every run.
    Kestav::GameCore::URandom::main().SetLast(11);
    host::GameObject& ruleObject = host::GameObject::Create("Rule");
    // The rule the title's templates name.
    rule = &ruleObject.AddComponent<Qv::GrelmMatchPairEvolveRule>();
    rule->SlotBorder = 0;
    SessionInfo& s = *SessionInfo::SetCurrent(std::make_unique<SessionInfo>());
    s.SetDesign(std::make_unique<LevelDesign>());
    s.rule = host::Ref<LevelRule>(rule);
    session = &s;
    picture = Square(40);
    rule->OnFieldIsPrepared();
  }
  void TearDown() override {
    Slot::all = {};
    Slot::allActive = {};
    SessionInfo::SetCurrent(nullptr);
    SessionFixture::TearDown();
  }

  void Grid(int width, int height) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        host::GameObject& object = host::GameObject::Create("Slot");
        Slot& slot = object.AddComponent<Slot>();
        slot.position = int2(x, y);
        slot.isActiveSlot = true;
        object.transform().SetLocalPosition(host::Vector3(0.7f * x, 0.7f * y, 0.0f));
        Slot::all.emplace(slot.position, host::Ref<Slot>(&slot));
        Slot::allActive.emplace(slot.position, host::Ref<Slot>(&slot));
      }
  }

  // A chip of the colour in the next free slot, with `steps` steps (halves
  // on each when asked).
  EvolveChip& Chip(ItemColor color, int steps = 1, bool coin = false, bool halves = false) {
    Slot* slot = nullptr;
    for (const auto& [position, ref] : Slot::all)
      if (ref && ref->chip() == nullptr) {
        slot = ref.get();
        break;
      }
    EvolveChip& chip = MakeEvolveChip(color, picture, steps, coin, halves);
    if (slot != nullptr) chip.Setup(slot);
    rule->PlaceItOnUndealt(&chip);
    return chip;
  }
  void Chips(ItemColor color, int count, int steps = 1, bool halves = false) {
    for (int i = 0; i < count; ++i) Chip(color, steps, false, halves);
  }

  void Deal(int budget) {
    session->design()->movesCount = budget;
    rule->CreateChips();
    host::Host::Step(0.0f);
  }
  std::vector<EvolveChipPlace*> Dealt() const {
    return rule->GetPlaces(static_cast<int>(MatchPairEvolveRule::GetPlacesFilters::Chip));
  }
  // Game time in frames of a sixtieth of a second.
  static void Wait(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 60.0f));
    for (int i = 0; i < frames; ++i) host::Host::Step(1.0f / 60.0f);
  }
  // A tap: the touch begins at the point and ends the next frame.
  void Tap(const host::Vector3& at) {
    rule->Control(true, true, false, host::Vector2(at.x, at.y));
    rule->Control(false, false, false, host::Vector2());
  }

  MatchPairEvolveRule* rule = nullptr;
  SessionInfo* session = nullptr;
  std::shared_ptr<host::Sprite> picture;
};

class PairEvolveJoinTest : public PairEvolveFixture {
 protected:
  // Two red pairs, far apart, and one green chip, dealt as the level does.
  void DealPairs() {
    Grid(8, 8);
    Chips(ItemColor::Red, 4);
    Chips(ItemColor::Green, 2);
    Deal(3);
    host::Host::Step(1.0f / 60.0f);
  }
  std::vector<EvolveChip*> Of(ItemColor color) {
    std::vector<EvolveChip*> chips;
    for (EvolveChipPlace* p : Dealt())
      if (p->Chip->color() == color) chips.push_back(p->Chip.get());
    return chips;
  }
  // Moves the place where nothing else lies, so a tap finds it alone.
  void Spread() {
    float x = 0.5f;
    for (EvolveChipPlace* p : Dealt()) {
      p->Pos = host::Vector3(x, 0.5f, p->Pos.z);
      x += 0.8f;
      rule->RefreshPlace(p);
    }
    host::Host::Step(1.0f / 60.0f);
  }
};

}  // namespace pair_evolve_testing
