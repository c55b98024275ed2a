/*
 * Exercises slots on small boards: neighbour links, ownership of content, hits and scoring,
 * gravity, XML, highlighting and cloning. Coordinates start at the bottom left and y grows
 * upwards, so the top slot of a column has the highest y. Slots share static state, such as the
 * interactive and active lists, and also read the current session, so the order of steps within a
 * test matters. MakeBoard leaves its slots initialised, whereas slots from MakeSlot still need
 * InitializeAll.
 */
#include "match3/field/slot.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/errors.h"
#include "host/data/clone.h"

#include "match3/field/field_test_kinds.h"

using namespace field_test;
using Kestav::GameCore::int2;
using Kestav::GameCore::Side;

class SlotTest : public FieldFixture {};

TEST_F(SlotTest, InputIsClosedUntilTheFirstFieldIsInitialised) {
  Slot& a = MakeSlot(0, 0);
  EXPECT_FALSE(Slot::IsInteractive(a));
  // Before initialisation even a side that leads off the board throws; afterwards such a side
  // gives nullptr.
  EXPECT_THROW(a.Item(Side::Right), std::out_of_range);
  Slot::InitializeAll();
  EXPECT_TRUE(Slot::IsInteractive(a));
  // Once set, the list admits only the coordinates it names, so the slot at (0, 0) is refused here
  // and accepted when its own position is listed.
  Slot::interactive = std::vector<int2>{int2(1, 1)};
  EXPECT_FALSE(Slot::IsInteractive(a));
  Slot::interactive = std::vector<int2>{int2(0, 0)};
  EXPECT_TRUE(Slot::IsInteractive(a));
}

TEST_F(SlotTest, NeighboursFallingTargetsAndActiveArea) {
  MakeBoard(3, 3);
  Slot* corner = At(0, 0);
  Slot* centre = At(1, 1);
  EXPECT_EQ(centre->Item(Side::TopLeft), At(0, 2));
  EXPECT_EQ(centre->Item(Side::Bottom), At(1, 0));
  EXPECT_EQ(centre->Item(Side::Null), nullptr);
  EXPECT_EQ(centre->nearSlot.size(), 9u);
  EXPECT_EQ(corner->Item(Side::Left), nullptr);
  EXPECT_EQ(corner->Item(Side::BottomRight), nullptr);
  // Off the board the falling target stays empty; inside it is the neighbour.
  EXPECT_EQ(corner->falling[Side::Bottom].get(), nullptr);
  EXPECT_EQ(centre->falling[Side::Bottom].get(), At(1, 0));
  EXPECT_EQ(physic->initialized, 1);

  // The area starts at (0, 1) and is 3 wide and 2 high, so it covers rows 1 and 2: 3 x 2 = 6
  // active slots, with the corner in row 0 left out.
  SessionInfo::current()->activeArea = Kestav::GameCore::area(int2(0, 1), int2(3, 2));
  Slot::CalculateActiveSlots();
  EXPECT_FALSE(corner->isActiveSlot);
  EXPECT_TRUE(centre->isActiveSlot);
  EXPECT_EQ(Slot::allActive.size(), 6u);

  // Neighbour maps are filled once per new set of slots.
  EXPECT_THROW(Slot::InitializeAll(), Kestav::GameCore::ArgumentError);
}

TEST_F(SlotTest, SettingTheChipMovesItBetweenSlotsWithoutMovingIt) {
  MakeBoard(1, 2);
  Slot* a = At(0, 1);
  Slot* b = At(0, 0);
  TestChip& chip = Make<TestChip>("Chip", a);
  // Taken before the move because the chip gets a new parent: its world position must stay the
  // same, so its local position has to change.
  host::Vector3 before = chip.transform().position();
  b->SetChip(&chip);
  EXPECT_EQ(a->chip(), nullptr);
  EXPECT_EQ(b->chip(), &chip);
  EXPECT_EQ(chip.slot(), b);
  EXPECT_EQ(chip.transform().parent(), &b->transform());
  EXPECT_EQ(chip.transform().position(), before);
  // Clearing the slot has to clear the chip's link back to it as well, or the chip would still
  // name a slot that no longer holds it.
  b->SetChip(nullptr);
  EXPECT_EQ(chip.slot(), nullptr);
}

TEST_F(SlotTest, ABlockShieldsTheChipAndHidesItsColour) {
  MakeBoard(1, 1);
  Slot* s = At(0, 0);
  TestChip& chip = Make<TestChip>("Chip", s);
  chip.colorValue = ItemColor::Blue;
  EXPECT_EQ(s->color(), ItemColor::Blue);
  LayeredBlock& block = Make<LayeredBlock>("Block", s);
  TestModifier& modifier = Make<TestModifier>("Mod", s);
  // The chip is still blue underneath, but the slot reports the colour of its topmost content, now
  // the block.
  EXPECT_EQ(s->color(), ItemColor::Unknown);
  EXPECT_EQ(s->GetCurrentContent(), &block);
  EXPECT_EQ(s->GetCurrentType(), &typeid(LayeredBlock));
  // The order is part of what is checked: block, then chip, then modifiers, although the chip was
  // made first.
  EXPECT_EQ(s->Content(), (std::vector<ISlotContent*>{&block, &chip, &modifier}));

  // The block takes the hit alone, so the result holds its reward only, and neither chip nor
  // modifier starts to be destroyed.
  EXPECT_EQ(s->Hit(nullptr), 5);
  EXPECT_FALSE(chip.destroying());
  EXPECT_FALSE(modifier.destroying());
  // An uncoloured block stops the repaint of the chip under it.
  s->Repaint(ItemColor::Red);
  EXPECT_EQ(chip.colorValue, ItemColor::Blue);
}

TEST_F(SlotTest, ModifiersAreHitBeforeTheChipAndRewardsAdd) {
  MakeBoard(1, 1);
  Slot* s = At(0, 0);
  std::vector<std::string> order;
  auto crushes = Project::onSlotContentPrepareToDestroy.Add(
      [&](ISlotContent* c) { order.push_back(c->gameObject().name()); });
  TestChip& chip = Make<TestChip>("Chip", s);
  TestModifier& first = Make<TestModifier>("First", s);
  TestModifier& second = Make<TestModifier>("Second", s);
  // Each reward fills its own decimal digit, so 321 shows that all three were counted exactly
  // once; a modifier hit twice would change the sum.
  chip.reward = 1;
  first.reward = 20;
  second.reward = 300;
  // The modifier list never holds one object twice.
  s->AttachContent(&first);
  EXPECT_EQ(s->modifiers.size(), 2u);
  EXPECT_EQ(s->Hit(nullptr), 321);
  // The order is compared only after a host step, so that destruction work done over frames gets
  // its turn.
  host::Host::Step(0.02f);
  EXPECT_EQ(order, (std::vector<std::string>{"First", "Second", "Chip"}));
}

TEST_F(SlotTest, InactiveSlotsIgnoreHitsAndStayPressed) {
  MakeBoard(1, 2);
  // Only the slot at (0, 1) lies in this 1 x 1 area, which leaves (0, 0) inactive.
  SessionInfo::current()->activeArea = Kestav::GameCore::area(int2(0, 1), int2(1, 1));
  Slot::CalculateActiveSlots();
  Slot* inactive = At(0, 0);
  Slot* empty = At(0, 1);
  TestChip& chip = Make<TestChip>("Chip", inactive);
  inactive->OnPress();
  EXPECT_EQ(inactive->Hit(nullptr), 0);
  // The inactive slot ignores the hit before it clears the press. The active but empty slot below
  // does clear it, though there is nothing to hit and the result is 0 in both cases.
  EXPECT_TRUE(inactive->isPressed);
  EXPECT_FALSE(chip.destroying());
  // Content outside the active area is not hit even straight.
  EXPECT_EQ(chip.Hit(nullptr), 0);
  empty->OnPress();
  EXPECT_EQ(empty->Hit(nullptr), 0);
  EXPECT_FALSE(empty->isPressed);
}

TEST_F(SlotTest, HitAndScoreShowsAndCountsOnlyRewards) {
  AddScoreNumbers();
  MakeBoard(2, 1);
  int scoreEvents = 0;
  auto listener = Project::onScoreChanged.Add([&] { ++scoreEvents; });
  // A hit on an empty slot gives 0, and a zero must have no side effects: no number shown, no
  // change of score and no event.
  EXPECT_EQ(At(0, 0)->HitAndScore(), 0);
  EXPECT_TRUE(ShownScores().empty());
  EXPECT_EQ(SessionInfo::current()->score, 0);
  EXPECT_EQ(scoreEvents, 0);

  Make<TestChip>("Chip", At(1, 0)).reward = 40;
  // The returned reward, the number shown and the session score must agree, and the listener hears
  // of the change once.
  EXPECT_EQ(At(1, 0)->HitAndScore(), 40);
  EXPECT_EQ(ShownScores(), std::vector<std::string>{"40"});
  EXPECT_EQ(SessionInfo::current()->score, 40);
  EXPECT_EQ(scoreEvents, 1);
}

TEST_F(SlotTest, GravityHandsAnArrivedChipOnOnlyWhileFalling) {
  MakeBoard(1, 3);
  Slot* top = At(0, 2);
  TestChip& chip = Make<TestChip>("Chip", top);
  // Cleared by hand so that the check after the fall can show that handing the chip on sets it
  // again.
  chip.toLand = false;
  EXPECT_FALSE(top->GravityReaction());  // Wait mode
  rule->mode = PlayingMode::Gravity;

  // Still more than slot_offset away from its centre: not arrived.
  chip.transform().SetLocalPosition(host::Vector3(0.0f, 0.75f, 0.0f));
  EXPECT_FALSE(top->GravityReaction());
  // The limit for arrival lies between the two heights tried: 0.75 is still too far from the
  // centre and 0.65 is near enough.
  chip.transform().SetLocalPosition(host::Vector3(0.0f, 0.65f, 0.0f));

  // A destruction under way holds every chip.
  ISlotContent::gravityLockers.emplace_back(&chip);
  EXPECT_FALSE(top->GravityReaction());
  ISlotContent::gravityLockers.clear();

  EXPECT_TRUE(top->GravityReaction());
  // One step per call: the chip is now in the middle slot, still above it.
  EXPECT_EQ(top->chip(), nullptr);
  EXPECT_EQ(At(0, 1)->chip(), &chip);
  EXPECT_TRUE(chip.toLand);
  // Handing the chip on changed its slot but not its place in the world: 0.65 above the top slot
  // plus the 0.7 between slots makes 1.35, so it has not arrived here yet.
  EXPECT_FALSE(At(0, 1)->GravityReaction());  // 1.35 above the middle slot
  // Puts the chip at the middle slot's centre by hand, standing in for the fall itself, so the
  // next call can hand it to the bottom slot.
  chip.transform().SetLocalPosition(host::Vector3::Zero());
  EXPECT_TRUE(At(0, 1)->GravityReaction());
  EXPECT_EQ(At(0, 0)->chip(), &chip);
  EXPECT_FALSE(At(0, 0)->GravityReaction());  // bottom: nowhere to go

  // The chip goes back to the centre of the top slot with the slots below empty and gravity mode
  // still on, so only the stopped session can hold it.
  SessionInfo::current()->isPlaying = false;
  At(0, 0)->SetChip(nullptr);
  top->SetChip(&chip);
  chip.transform().SetLocalPosition(host::Vector3::Zero());
  EXPECT_FALSE(top->GravityReaction());
}

TEST_F(SlotTest, SerializeWritesContentsButNotBigObjects) {
  MakeBoard(5, 5);
  Slot* s = At(3, 3);
  TestBigBlock& big = Make<TestBigBlock>("Shell");
  // Ties the big block to the slot, so the XML check below would find a second child if big
  // objects were written.
  big.BigSetup(s);
  TestChip& chip = Make<TestChip>("RedChip", s);
  chip.colorValue = ItemColor::Red;
  pugi::xml_document doc;
  pugi::xml_node element = doc.append_child("slot");
  s->Serialize(element);
  EXPECT_STREQ(element.attribute("position").value(), "(3, 3)");
  std::vector<std::string> children;
  for (pugi::xml_node child : element.children()) children.emplace_back(child.name());
  EXPECT_EQ(children, std::vector<std::string>{"RedChip"});
  // The child element is named after the chip's object, and its colour is written as a number,
  // with Red as 0.
  EXPECT_EQ(element.child("RedChip").attribute("color").as_int(), 0);
}

TEST_F(SlotTest, HighlightPaintsItsColourSetterInRealColoursOnly) {
  MakeBoard(3, 1);
  std::vector<host::SpriteRenderer*> marks;
  for (int x = 0; x < 3; ++x) {
    host::GameObject& mark = host::GameObject::Create("Mark" + std::to_string(x));
    mark.transform().SetParent(&At(x, 0)->transform(), false);
    marks.push_back(&GiveColorSetter(mark));
    // The third slot gets a mark but no highlight reference, so its blue chip must leave that mark
    // white.
    if (x < 2) At(x, 0)->highlight = host::Ref<host::GameObject>(&mark);
  }
  ContentAnimator& animator = GiveClips(At(1, 0)->gameObject(), {"Highlight", "Unlight"});
  Make<TestChip>("Chip", At(0, 0)).colorValue = ItemColor::Green;
  Make<TestChip>("Chip", At(2, 0)).colorValue = ItemColor::Blue;  // no colour setter set
  At(0, 0)->Highlight();
  // Without content there is no real colour to paint, so the mark stays white, yet the clip still
  // has to play.
  At(1, 0)->Highlight();  // empty: Unknown
  EXPECT_EQ(animator.current_clip, "Highlight");
  At(1, 0)->Unlight();
  EXPECT_EQ(animator.current_clip, "Unlight");
  At(2, 0)->Highlight();
  EXPECT_EQ(marks[0]->color(), RealColors::Get(ItemColor::Green));
  EXPECT_EQ(marks[1]->color(), host::Color::White());
  EXPECT_EQ(marks[2]->color(), host::Color::White());
}

TEST_F(SlotTest, RegisteredTemplatesCloneWithTheirSettings) {
  auto& reg = host::TypeRegistry::Main();
  host::Reflect<TestChip>(reg, "TestChip", "IChip");
  // Both templates are created outside any scene, so they serve only as sources for the copies.
  host::GameObject& slotTemplate = host::GameObject::CreateInScene("SlotTemplate", host::GameObject::kNoScene);
  Slot& slotSource = slotTemplate.AddComponent<Slot>();
  slotSource.gravity = false;
  host::GameObject& mark = host::GameObject::CreateInScene("Highlight", host::GameObject::kNoScene);
  mark.transform().SetParent(&slotTemplate.transform(), false);
  slotSource.highlight = host::Ref<host::GameObject>(&mark);
  host::GameObject& chipTemplate = host::GameObject::CreateInScene("ChipTemplate", host::GameObject::kNoScene);
  TestChip& chip = chipTemplate.AddComponent<TestChip>();
  chip.shortName = "c";

  // Instantiate takes a component and returns the matching component of the copy, so the checks
  // can read its fields directly.
  Slot* slotCopy = host::Instantiate(*slotTemplate.GetComponent<Slot>());
  TestChip* chipCopy = host::Instantiate(chip);
  ASSERT_NE(slotCopy, nullptr);
  ASSERT_NE(chipCopy, nullptr);
  EXPECT_FALSE(slotCopy->gravity);
  // The copy's highlight is its own child, not the template's.
  ASSERT_TRUE(slotCopy->highlight);
  EXPECT_EQ(slotCopy->highlight->transform().parent(), &slotCopy->transform());
  // A new slot may fall downwards until extensions say otherwise.
  EXPECT_EQ(slotCopy->falling.size(), 1u);
  EXPECT_TRUE(slotCopy->falling.contains(Side::Bottom));
  EXPECT_EQ(chipCopy->shortName, "c");
  EXPECT_EQ(chipCopy->birthDate, -1);
}
