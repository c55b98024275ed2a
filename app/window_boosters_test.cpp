// The board's boosters in a real window on a virtual X display, as a player
// meets them: the glove waits for the player's pick (or is called off by its
// own button), a booster the player owns none of offers its own pack, and
// each button's count shows whole inside it.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/screen_layout.h"
#include "app/title_start_steps.h"
#include "app/window_click_through.h"
#include "app/window_player.h"
#include "host/render/camera.h"
#include "host/ui/text.h"
#include "match3/content/booster_assistant.h"
#include "match3/content/i_booster.h"
#include "match3/field/i_chip.h"
#include "match3/field/item_color.h"
#include "match3/field/slot.h"
#include "match3/meta/current_user.h"
#include "match3/meta/item_id.h"
#include "match3/session/item_counter.h"
#include "match3/session/level_rule.h"
#include "match3/session/session_info.h"
#include "match3/ui/booster_panel.h"
#include "match3/ui/c_panel.h"
#include "match3/ui/ui_assistant.h"

namespace {

using grelm::testing::CurrentLevelOnTheMap;
using grelm::testing::OnPage;
using grelm::testing::PanelTexts;
using grelm::testing::TitleButton;
using grelm::testing::WindowPlayer;

// From Home to the first level's board, its boosters menu passed.
std::vector<WindowPlayer::Step> ToTheBoard() {
  return {{"play on Home", [] { return TitleButton("Home", "Play"); }},
          {"a level on the map", {}, CurrentLevelOnTheMap},
          OnPage("play in the popup", "LevelSelectedPopup", "LevelSelectedPopup", "Play"),
          OnPage("start in the boosters menu", "BoostersMenu", "BoostersMenu", "Start")};
}

bool BoardWaits() {
  const SessionInfo* session = SessionInfo::current();
  const LevelRule* rule = session != nullptr ? session->rule.get() : nullptr;
  const UIAssistant* ui = UIAssistant::main();
  const UIAssistant::Page* page = ui != nullptr ? ui->GetCurrentPage() : nullptr;
  return rule != nullptr && rule->GetMode() == PlayingMode::Wait && CPanel::uiAnimation == 0 && page != nullptr &&
         page->name == "Field";
}

// The board panel's button of the booster that spends the item.
BoosterButton* BoardBooster(ItemID item) {
  for (BoosterButton* b : host::Object::FindObjectsOfType<BoosterButton>()) {
    const IBooster* booster = b->template_.get();
    if (booster != nullptr && booster->itemID == item && b->isActiveAndEnabled() &&
        b->GetComponentInParent<BoosterPanel>() != nullptr && b->GetComponentInParent<BoosterPanel>()->IsOnField)
      return b;
  }
  return nullptr;
}

host::ui::Button* BoardBoosterButton(ItemID item) {
  BoosterButton* b = BoardBooster(item);
  return b != nullptr ? b->button.get() : nullptr;
}

IBooster* Running() {
  BoosterAssistant* assistant = BoosterAssistant::main();
  return assistant != nullptr ? assistant->currentLogic.get() : nullptr;
}

int Owned(ItemID item) {
  CurrentUser* user = CurrentUser::main();
  return user != nullptr ? user->GetItemCount(item) : -1;
}

void Give(ItemID item, int count) {
  if (CurrentUser* user = CurrentUser::main()) (*user)[item] = count;
  ItemCounter::RefreshAll();
}

std::optional<host::Vector2> OnScreen(const Slot& slot) {
  const host::Camera* camera = host::Camera::main();
  if (camera == nullptr) return std::nullopt;
  const host::Vector3 p = camera->WorldToScreenPoint(slot.transform().position());
  return host::Vector2(p.x, p.y);
}

// A coloured chip in the middle of the board, that the glove may take.
Slot* ACellToPick() {
  Slot* picked = nullptr;
  for (const auto& [position, ref] : Slot::allActive) {
    Slot* slot = ref.get();
    if (slot == nullptr || slot->chip() == nullptr || !ItemColorUtils::IsPhysicalColor(slot->color())) continue;
    picked = slot;
    if (position.x >= 3 && position.y >= 3) break;
  }
  return picked;
}

// The glove shows its message and then waits: a second later nothing is
// taken and it still waits; the player's click on a cell takes that chip
// and one glove. Its own button, clicked again while it waits, calls it
// off: nothing is taken, no glove spent.
TEST_F(WindowClickThrough, TheGloveWaitsForThePlayersPickAndItsButtonCallsItOff) {
  struct Seen {
    int glovesWhileWaiting = -1;
    bool stillWaiting = false;
    std::string message;
    host::Ref<IChip> picked;
    int glovesAfterThePick = -1;
    bool pickedChipStays = true;
    int glovesAfterTheCancel = -1;
    bool endedAfterTheCancel = false;
  };
  auto seen = std::make_shared<Seen>();
  auto frames = std::make_shared<int>(0);
  std::vector<WindowPlayer::Step> steps = ToTheBoard();
  steps.push_back({"the glove", [] {
                     if (!BoardWaits()) return static_cast<host::ui::Button*>(nullptr);
                     if (Owned(ItemID::glove) != 2) Give(ItemID::glove, 2);
                     return BoardBoosterButton(ItemID::glove);
                   }});
  steps.push_back({"a cell, a second later", {}, [seen, frames]() -> std::optional<host::Vector2> {
                     // A second after the click, whatever the glove did meanwhile.
                     if (++*frames < 60) return std::nullopt;
                     seen->glovesWhileWaiting = Owned(ItemID::glove);
                     seen->stillWaiting = dynamic_cast<IMultipleUseBooster*>(Running()) != nullptr;
                     seen->message = PanelTexts("Field");
                     Slot* cell = ACellToPick();
                     if (cell == nullptr) return std::nullopt;
                     seen->picked = host::Ref<IChip>(cell->chip());
                     return OnScreen(*cell);
                   }});
  steps.push_back({"the glove again", [seen, frames] {
                     if (Running() != nullptr || !BoardWaits()) return static_cast<host::ui::Button*>(nullptr);
                     seen->glovesAfterThePick = Owned(ItemID::glove);
                     IChip* chip = seen->picked.get();
                     seen->pickedChipStays = chip != nullptr && !chip->destroying();
                     *frames = 0;
                     return BoardBoosterButton(ItemID::glove);
                   }});
  steps.push_back({"the glove's button while it waits", [frames] {
                     if (Running() == nullptr || ++*frames < 30) return static_cast<host::ui::Button*>(nullptr);
                     return BoardBoosterButton(ItemID::glove);
                   }});
  steps.push_back({"home from the level", [seen] {
                     if (Running() != nullptr) return static_cast<host::ui::Button*>(nullptr);
                     seen->endedAfterTheCancel = true;
                     seen->glovesAfterTheCancel = Owned(ItemID::glove);
                     return grelm::testing::HomeInTheLevel();
                   }});
  const Run run = Play(std::move(steps));
  ASSERT_EQ(run.pages.size(), 9u) << ::testing::PrintToString(run.pages);
  EXPECT_TRUE(seen->stillWaiting) << "the glove ended by itself before the player picked a cell";
  EXPECT_EQ(seen->glovesWhileWaiting, 2) << "a glove was spent before the player picked a cell";
  EXPECT_NE(seen->message.find("Pick a chip to remove"), std::string::npos) << seen->message;
  EXPECT_EQ(seen->glovesAfterThePick, 1);
  EXPECT_FALSE(seen->pickedChipStays) << "the picked chip is still on the board";
  EXPECT_TRUE(seen->endedAfterTheCancel);
  EXPECT_EQ(seen->glovesAfterTheCancel, 1) << "the called-off glove was spent";
  EXPECT_EQ(run.problems, std::vector<std::string>{});
}

// With none of a booster, its button offers that booster's own pack, or
// says the store has none of it (never another booster's pack); and each
// button shows its count (or the sign that there is none) whole, inside
// the button.
TEST_F(WindowClickThrough, EachBoosterOffersItsOwnPackAndShowsItsCountWhole) {
  struct Case {
    ItemID item;
    const char* offer;
  };
  constexpr const char* kNone = "The store has no pack of this booster.";
  const std::vector<Case> cases = {{ItemID::firework, kNone},
                                   {ItemID::glove, "gloves"},
                                   {ItemID::paint, kNone},
                                   {ItemID::pearl, kNone},
                                   {ItemID::tornado, kNone}};
  auto badges = std::make_shared<std::vector<std::string>>();
  std::vector<WindowPlayer::Step> steps = ToTheBoard();
  for (const Case& c : cases) {
    const ItemID item = c.item;
    steps.push_back({std::string("the ") + ::ToString(item) + " with none", [item, badges] {
                       if (!BoardWaits()) return static_cast<host::ui::Button*>(nullptr);
                       BoosterButton* b = BoardBooster(item);
                       if (b == nullptr) return static_cast<host::ui::Button*>(nullptr);
                       // The count's sign, drawn whole and inside its button.
                       const host::Rect button = grelm::testing::ScreenRectOf(*b->GetComponent<host::ui::RectTransform>());
                       for (host::ui::Text* text : b->GetComponentsInChildren<host::ui::Text>(false)) {
                         if (text == b->title.get() || text->text.empty()) continue;
                         text->ForceMeshUpdate();
                         const host::Rect at = grelm::testing::ScreenRectOf(*text->rectTransform());
                         const bool inside = at.XMin() >= button.XMin() - 0.5f && at.XMax() <= button.XMax() + 0.5f &&
                                             at.YMin() >= button.YMin() - 0.5f && at.YMax() <= button.YMax() + 0.5f;
                         badges->push_back(text->text + (text->layout().fits ? "" : " clipped") +
                                           (inside ? "" : " outside"));
                       }
                       return b->button.get();
                     }});
    WindowPlayer::Step close = OnPage("close the offer", "BoosterStore", "BoosterStore", "BoosterStoreClose");
    close.look = [] { return PanelTexts("BoosterStore"); };
    steps.push_back(close);
  }
  steps.push_back({"home from the level", grelm::testing::HomeInTheLevel});
  const Run run = Play(std::move(steps));
  ASSERT_EQ(run.looks.size(), cases.size()) << ::testing::PrintToString(run.pages);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(::ToString(cases[i].item));
    // The offer names its booster's pack, or says there is none.
    EXPECT_NE(run.looks[i].find(cases[i].offer), std::string::npos) << run.looks[i];
    if (cases[i].item != ItemID::glove) {
      EXPECT_EQ(run.looks[i].find("gloves"), std::string::npos) << run.looks[i];
    }
  }
  for (const std::string& badge : *badges) EXPECT_EQ(badge.find_first_of(" "), std::string::npos) << badge;
  EXPECT_EQ(badges->size(), cases.size());
  EXPECT_EQ(run.problems, std::vector<std::string>{});
}

}  // namespace
