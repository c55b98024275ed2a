#include "match3/field/chips_provider.h"

#include "match3/content/booster_assistant.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/content.h"
#include "core/urandom.h"
#include "host/core/random.h"
#include "host/testing/log_capture.h"
#include "match3/content/i_default_slot_content.h"
#include "match3/field/field_test_kinds.h"

using namespace field_test;
using Kestav::GameCore::Content;
using Kestav::GameCore::IntRange;

namespace {

class PlainChip : public TestChip, public IDefaultSlotContent {};
class PearlChip : public TestChip {};

// Runs the provider's reactions on it, as the rule does at the end of a move.
class Reactor : public host::Component {};

class ChipsProviderTest : public FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    host::Random::InitState(77);
    Kestav::GameCore::URandom::main().SetLast(5);
    auto& reg = host::TypeRegistry::Main();
    host::Reflect<PlainChip>(reg, "PlainChip", "IChip");
    host::Reflect<PearlChip>(reg, "PearlChip", "IChip");
    host::GameObject& object = host::GameObject::Create("Content");
    object.SetActive(false);
    auto& registry = object.AddComponent<Content>();
    registry.cItems.emplace_back(Template<PlainChip>("SimpleChip"));
    registry.cItems.emplace_back(Template<PearlChip>("Pearl"));
    object.SetActive(true);
    reactor = &host::GameObject::Create("Rule").AddComponent<Reactor>();
    // A 3x3 board of plain chips.
    MakeBoard(3, 3);
    for (const auto& [position, slot] : Slot::all) Make<PlainChip>("SimpleChip", slot.get());
  }
  static PearlChip* PearlTemplate() { return Content::GetTemplate<PearlChip>("Pearl"); }
  static int Pearls() {
    int count = 0;
    for (const auto& [position, slot] : Slot::all)
      if (dynamic_cast<PearlChip*>(slot->chip()) != nullptr) ++count;
    return count;
  }
  // One move spent: the reaction runs to its end.
  void Move(ChipsProvider& provider) {
    const host::RoutineHandle run = reactor->StartRoutine(provider.GetReactorLogic()());
    for (int i = 0; i < 40 && host::RoutineScheduler::Main().IsRunning(run); ++i) host::Host::Step(0.05f);
    ASSERT_FALSE(host::RoutineScheduler::Main().IsRunning(run));
  }

  Reactor* reactor = nullptr;
};

TEST_F(ChipsProviderTest, DropsTwoChipsEveryPeriodOfMoves) {
  ChipsProvider provider(IntRange(5, 5), IntRange(2, 3), {PearlTemplate()});
  EXPECT_EQ(provider.moves, 5);
  std::vector<int> pearls;
  for (int move = 1; move <= 10; ++move) {
    Move(provider);
    pearls.push_back(Pearls());
  }
  EXPECT_EQ(pearls, (std::vector<int>{0, 0, 0, 0, 2, 2, 2, 2, 2, 4}));
  EXPECT_EQ(provider.moves, 5);
}

TEST_F(ChipsProviderTest, AddChipsPacesItsChipsAndDrawsANegativeCount) {
  ChipsProvider provider(IntRange(5, 5), IntRange(2, 3), {PearlTemplate()});
  reactor->StartRoutine(provider.AddChips(3));
  EXPECT_EQ(Pearls(), 1);  // the first at once
  host::Host::Step(0.05f);
  EXPECT_EQ(Pearls(), 1);
  for (int i = 0; i < 10; ++i) host::Host::Step(0.05f);
  EXPECT_EQ(Pearls(), 3);

  for (int run = 0; run < 10; ++run) {
    const int before = Pearls();
    const host::RoutineHandle drop = reactor->StartRoutine(provider.AddChips(-1));
    for (int i = 0; i < 20 && host::RoutineScheduler::Main().IsRunning(drop); ++i) host::Host::Step(0.05f);
    const int added = Pearls() - before;
    if (Pearls() < 9) {
      EXPECT_GE(added, 2);
      EXPECT_LE(added, 3);
    }
  }
  // Only plain chips are replaced: once none is left, nothing more happens.
  EXPECT_EQ(Pearls(), 9);
}

// The provider belongs to the session, which a new level frees while the
// drop it started waits on the booster assistant: the drop goes on with
// what it was given, and a template destroyed meanwhile is passed over.
TEST_F(ChipsProviderTest, ADropOutlivesItsProviderAndPassesOverADestroyedTemplate) {
  BoosterAssistant& boosters = host::GameObject::Create("Boosters").AddComponent<BoosterAssistant>();
  struct Case {
    bool templateDestroyed;
    int pearls;  // on the board after the drop
  };
  // Three of three, then only the first (made at once) of three.
  for (const Case& c : {Case{false, 3}, Case{true, 4}}) {
    SCOPED_TRACE(c.templateDestroyed);
    auto provider = std::make_unique<ChipsProvider>(IntRange(5, 5), IntRange(2, 3), std::vector<IChip*>{PearlTemplate()});
    host::Ref<PearlChip> pearl(PearlTemplate());
    boosters.StartRoutine(provider->AddChips(3));
    provider.reset();
    if (c.templateDestroyed) host::Object::DestroyImmediate(&pearl->gameObject());
    for (int i = 0; i < 10; ++i) host::Host::Step(0.05f);
    EXPECT_EQ(Pearls(), c.pearls);
  }
}

TEST_F(ChipsProviderTest, ARunningDropGoesOnTheBoosterManager) {
  BoosterAssistant& boosters = host::GameObject::Create("Boosters").AddComponent<BoosterAssistant>();
  ChipsProvider provider(IntRange(1, 1), IntRange(2, 3), {PearlTemplate()});
  const host::RoutineHandle run = reactor->StartRoutine(provider.GetReactorLogic()());
  host::Host::Step(0.05f);
  // Stopping the manager's routines ends the drop; the reaction stops waiting.
  boosters.StopAllRoutines();
  for (int i = 0; i < 5; ++i) host::Host::Step(0.05f);
  EXPECT_FALSE(host::RoutineScheduler::Main().IsRunning(run));
  EXPECT_EQ(Pearls(), 1);
}

TEST_F(ChipsProviderTest, SavedProviderRoundTripsThroughTheRegistry) {
  ChipsProvider provider(IntRange(5, 7), IntRange(2, 3), {PearlTemplate(), Content::GetTemplate<PlainChip>()});
  provider.moves = 4;
  pugi::xml_document doc;
  pugi::xml_node saved = doc.append_child(provider.ClassName().c_str());
  provider.Serialize(saved);
  EXPECT_STREQ(saved.name(), "ChipsProvider");
  EXPECT_STREQ(saved.attribute("moves").value(), "4");
  EXPECT_STREQ(saved.attribute("period").value(), "(5,7)");
  EXPECT_STREQ(saved.attribute("count").value(), "(2,3)");
  EXPECT_STREQ(saved.attribute("templates").value(), "Pearl,SimpleChip");

  std::shared_ptr<IReactionProvider> made = ReactionProviderRegistry::Create("ChipsProvider");
  auto* restored = dynamic_cast<ChipsProvider*>(made.get());
  ASSERT_NE(restored, nullptr);
  restored->Deserizalie(saved);
  EXPECT_EQ(restored->moves, 4);
  EXPECT_EQ(restored->movesPeriod, IntRange(5, 7));
  EXPECT_EQ(restored->chipsCount, IntRange(2, 3));
  ASSERT_EQ(restored->templates.size(), 2u);
  EXPECT_EQ(restored->templates[0].get(), PearlTemplate());

  // A damaged save keeps what it cannot read and leaves unknown kinds out.
  host::testing::LogCapture log;
  pugi::xml_document bad;
  pugi::xml_node damaged = bad.append_child("ChipsProvider");
  damaged.append_attribute("moves").set_value("many");
  damaged.append_attribute("period").set_value("soon");
  damaged.append_attribute("templates").set_value("Ghost,Pearl");
  restored->Deserizalie(damaged);
  EXPECT_EQ(restored->moves, 4);
  EXPECT_EQ(restored->movesPeriod, IntRange(5, 7));
  ASSERT_EQ(restored->templates.size(), 1u);
  EXPECT_EQ(restored->templates[0].get(), PearlTemplate());
  EXPECT_EQ(log.Count("ChipsProvider: Deserizalie:"), 3);
}

}  // namespace
