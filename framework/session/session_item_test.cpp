/*
 * Exercises session items from several sides: their rectangles, what they take over from a slice,
 * how interactions reach them, how they make slices and copy content, and what they answer to a
 * snapshot. The tests add objects through the fixture and then move the session on, since loading
 * copies content and starting opens the way for interactions. Two small item kinds stand in for
 * derived items, one recording interactions and one creating slices.
 */
#include "framework/session/session_item.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/session/session_item_interactor.h"
#include "framework/session/session_test_fixture.h"
#include "framework/visuals/any_sprite.h"
#include "host/render/renderer.h"

namespace Zelvo::Session {
namespace {

using testing::SessionFixture;
using testing::TestSlice;
using testing::TraceItem;
using Interactions = SessionItemInteractor::Interactions;
using Results = SessionItem::InspectingToMakeSnapshotResults;
using States = Session::States;

// Answers every interaction as told and keeps what it was told.
class TouchItem : public SessionItem {
 public:
  bool isHandling = true;
  std::vector<Interactions> told;
  bool OnSessionItemIsInteracted(SessionItemInteractor*, Interactions interaction) override {
    // Recorded before answering, so a refused interaction also shows in the list; one missing from
    // it never reached the item.
    told.push_back(interaction);
    return isHandling;
  }
};

// Makes its slices on the object it is given.
class SlicingItem : public SessionItem {
 public:
  SessionItemSlice* OnSessionItemIsCreatingSliceAsSource(host::GameObject* sliceObject) override {
    return &sliceObject->AddComponent<TestSlice>();
  }
};

using ItemTest = SessionFixture;

TEST_F(ItemTest, RectanglesOfSizesOffsetsAndSizeTransforms) {
  TraceItem& item = AddItem("i", nullptr);
  item.transform().SetPosition({10.0f, 20.0f, 0.0f});
  // A zero height makes the size a sphere, with the width 2 used as the diameter in both
  // directions.
  item.Size = {2.0f, 0.0f};
  item.SizeOffset = {1.0f, -1.0f};
  EXPECT_TRUE(item.IsSizeSphere());
  // Relative to the item: the offset (1, -1) less half the size, 1 each way, puts the corner at
  // (0, -2).
  const host::Rect defined = item.DefinedRect();
  EXPECT_EQ((std::vector<float>{defined.x, defined.y, defined.width, defined.height}),
            (std::vector<float>{0.0f, -2.0f, 2.0f, 2.0f}));
  // The same rectangle moved by the item's position: 0 + 10 and -2 + 20.
  const host::Rect world = item.Rect();
  EXPECT_EQ((std::vector<float>{world.x, world.y, world.width, world.height}),
            (std::vector<float>{10.0f, 18.0f, 2.0f, 2.0f}));

  host::GameObject& sizer = Child("sizer", &item.gameObject());
  sizer.transform().SetLocalScale({2.0f, 3.0f, 1.0f});
  sizer.transform().SetLocalPosition({0.5f, 0.25f, 0.0f});
  item.SizeTransfrom = &sizer.transform();
  // With a size of 1 x 1 and no offset, the results below are simply the child's local scale and
  // local position.
  item.Size = {1.0f, 1.0f};
  item.SizeOffset = {0.0f, 0.0f};
  EXPECT_FALSE(item.IsSizeSphere());
  EXPECT_FLOAT_EQ(item.SizeValid().x, 2.0f);
  EXPECT_FLOAT_EQ(item.SizeValid().y, 3.0f);
  EXPECT_FLOAT_EQ(item.SizeOffsetValid().x, 0.5f);
  EXPECT_FLOAT_EQ(item.SizeOffsetValid().y, 0.25f);
}

TEST_F(ItemTest, WhatASliceHandsToItsItems) {
  struct Case {
    SessionItemSlice::Sets set;
    host::Color expected;
    bool isPlaced;
  };
  const host::Color own{0.1f, 0.2f, 0.3f, 1.0f};
  const host::Color slices{0.9f, 0.8f, 0.7f, 0.5f};
  // Transparency replaces the alpha alone and keeps the item's own red, green and blue. Color
  // brings the slice's alpha along, so it gives the same result as ColorAndTransparency. Position
  // leaves the colour untouched.
  const std::vector<Case> cases = {
      {SessionItemSlice::Sets::Transparency, {0.1f, 0.2f, 0.3f, 0.5f}, false},
      {SessionItemSlice::Sets::Color, slices, false},
      {SessionItemSlice::Sets::ColorAndTransparency, slices, false},
      {SessionItemSlice::Sets::Position, own, true},
      {SessionItemSlice::Sets::All, slices, true},
  };
  Source("tree");
  session->SetState(States::Loading);
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = std::to_string(n++);
    TestSlice& slice = Slice("s" + name, "tree", {3.0f, 4.0f});
    // Has to be set before LoadItem, which is where the slice's values are passed to the item.
    slice.Set = c.set;
    slice.gameObject().AddComponent<host::SpriteRenderer>();
    slice.gameObject().AddComponent<Visuals::PureSprite>().SetColor(slices);
    // An item of its own given with the slice: the slice dresses it.
    TraceItem& ownItem = AddItem("i" + name, nullptr);
    ownItem.gameObject().AddComponent<host::SpriteRenderer>();
    ownItem.gameObject().AddComponent<Visuals::PureSprite>().SetColor(own);
    // The item is passed in ready made together with the slice, so what it ends up with shows
    // which values the slice replaced.
    SessionItem* item = session->LoadItem(&ownItem, nullptr, true, &slice);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->Sprite(), nullptr);
    const host::Color got = item->Sprite()->Color();
    EXPECT_EQ((std::vector<float>{got.r, got.g, got.b, got.a}),
              (std::vector<float>{c.expected.r, c.expected.g, c.expected.b, c.expected.a}))
        << static_cast<int>(c.set);
    // The slice stands at x = 3, so the item is found there exactly when its position was handed
    // over.
    EXPECT_EQ(item->transform().position().x == 3.0f, c.isPlaced) << static_cast<int>(c.set);
  }
}

TEST_F(ItemTest, InteractorsAskTheItemAndKeepTheLastInteraction) {
  TouchItem& item = AddItem<TouchItem>("touch", predefined);
  auto& interactor = item.gameObject().AddComponent<SessionItemInteractor>();
  session->SetState(States::Loading);
  // A loaded session is not started yet: the item refuses.
  EXPECT_FALSE(interactor.OnColliderInteractorIsPressedOn({1.0f, 2.0f, 0.0f}));
  // A refused press leaves the level at -1, and the item is not even asked.
  EXPECT_EQ(interactor.CurrentTouch1Level, -1);
  EXPECT_TRUE(item.told.empty());
  session->SetState(States::Starting);

  EXPECT_TRUE(interactor.OnColliderInteractorIsPressedOn({1.0f, 2.0f, 0.0f}));
  EXPECT_EQ(interactor.CurrentTouch1Level, 0);
  // Moves the current interaction and its position into the last ones, then resets the current to
  // None and the level to -1, so a later press starts from a clean state.
  interactor.OnColliderInteractorIsPreparingToNextInteraction();
  EXPECT_EQ(interactor.LastInteractions, Interactions::Pressed);
  EXPECT_FLOAT_EQ(interactor.LastTouch1PosInside.y, 2.0f);
  EXPECT_EQ(interactor.CurrentInteractions, Interactions::None);
  EXPECT_EQ(interactor.CurrentTouch1Level, -1);

  // Turned away by the interactor itself, so no drag shows up in the told list.
  EXPECT_FALSE(interactor.OnColliderInteractorIsDraggingOn({5.0f, 5.0f, 0.0f}, true));  // drags are off
  interactor.OnColliderInteractorIsCancelledOn();  // still reported: presses are on
  // Key presses have to be switched on before they are passed to the item.
  interactor.IsKeyPressed = true;
  EXPECT_FALSE(interactor.OnColliderInteractorIsKeyDown(host::KeyCode{}));  // handled, yet passed on
  // From here the item refuses, yet the release is still reported to it and its refusal becomes
  // the interactor's answer.
  item.isHandling = false;
  EXPECT_FALSE(interactor.OnColliderInteractorIsReleasedOn({0.0f, 0.0f, 0.0f}, false));
  // Four entries: the press before the start and the drag are absent, while the refused release is
  // present.
  EXPECT_EQ(item.told,
            (std::vector<Interactions>{Interactions::Pressed, Interactions::Cancelled, Interactions::KeyDown,
                                       Interactions::Released}));
  EXPECT_EQ(interactor.Item(), &item);
}

TEST_F(ItemTest, OnlyTemplatesCreateSlices) {
  SlicingItem& plain = AddItem<SlicingItem>("plain", nullptr);
  // Compared again after the refused call, to show that no half-made slice object is left under
  // the item.
  const std::size_t before = plain.transform().childCount();
  EXPECT_EQ(plain.CreateSlice(nullptr), nullptr);
  EXPECT_EQ(plain.transform().childCount(), before);

  host::GameObject& holder = Child("holder", nullptr);
  SlicingItem& source = AddItem<SlicingItem>("source", &holder, true);
  source.transform().SetLocalPosition({1.0f, 2.0f, 0.0f});
  // The new slice becomes a sibling of its source, under the same parent and at the same local
  // position, with the source as its template.
  SessionItemSlice* slice = source.CreateSlice(nullptr);
  ASSERT_NE(slice, nullptr);
  EXPECT_EQ(slice->SourceTemplate.get(), &source);
  EXPECT_EQ(slice->Set, SessionItemSlice::Sets::All);
  EXPECT_EQ(slice->transform().parent(), &holder.transform());
  EXPECT_FLOAT_EQ(slice->transform().localPosition().y, 2.0f);
}

TEST_F(ItemTest, ATemplateContentIsCopiedIntoTheItem) {
  host::GameObject& library = Child("library", nullptr);
  auto& content = Child("content", &library).AddComponent<testing::TestContent>();
  TraceItem& item = AddItem("holder", predefined);
  // Set before loading, because that is when the copy is made.
  item.SourceContent = &content;
  session->SetState(States::Loading);
  ASSERT_NE(item.Content(), nullptr);
  // The item holds a copy of its own: the copy loses the template mark and hangs under the item,
  // while the original in the library keeps the mark.
  EXPECT_NE(item.Content(), &content);
  EXPECT_EQ(item.Content()->transform().parent(), &item.transform());
  EXPECT_FALSE(item.Content()->IsTemplateOrSource);
  EXPECT_EQ(item.Content()->Item(), &item);
  EXPECT_EQ(item.Content()->GetSession(), session);
  EXPECT_TRUE(content.IsTemplateOrSource);
}

TEST_F(ItemTest, WhatItemsAnswerWhenASnapshotIsMade) {
  Source("tree");
  TestSlice& one = Slice("one", "tree");
  TestSlice& many = Slice("many", "tree");
  many.ItemsNumber = 3;
  TraceItem& placed = AddItem("placed", predefined);
  session->SetState(States::Loading);
  // Added after loading, so the session does not know it as a predefined item and it has to be
  // loaded by hand.
  TraceItem& loose = AddItem("loose", nullptr);
  session->LoadItem(&loose);
  struct Case {
    SessionItem* item;
    Results expected;
  };
  // The initialisers run from top to bottom and create the two slice items on the way. An item
  // from a one-item slice answers like a predefined one, NotMakeIt, while the template, the item
  // from the slice of three and the loose item all answer SkipItem.
  const std::vector<Case> cases = {
      {session->GetItemSource("tree"), Results::SkipItem},
      {session->LoadItem(&one), Results::NotMakeIt},
      {session->LoadItem(&many), Results::SkipItem},
      {&placed, Results::NotMakeIt},
      {&loose, Results::SkipItem},
  };
  for (const Case& c : cases) {
    // Catches a LoadItem in the table above that gave no item, before the pointer is used.
    ASSERT_NE(c.item, nullptr);
    EXPECT_EQ(c.item->OnSessionIsInspectingToMakeSnapshot(), c.expected) << c.item->Name;
  }
}

}  // namespace
}  // namespace Zelvo::Session
