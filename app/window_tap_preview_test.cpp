// The tap rule's bomb previews as a player sees them in a real window: on a
// tap level with a bomb that waits to be tapped no group shows the bomb it
// would leave; once the bomb is tapped (a click through the window's event
// queue) and the board waits again, the chips of a group that would leave a
// bomb carry its preview, and the window's own pixels show it over them.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/grelm_app.h"
#include "app/window_click_through.h"
#include "app/window_player.h"
#include "host/core/game_object.h"
#include "host/core/object.h"
#include "host/render/camera.h"
#include "host/render/display.h"
#include "host/render/material.h"
#include "match3/field/i_slot_content.h"
#include "match3/field/slot.h"
#include "match3/rules/i_bomb.h"
#include "match3/rules/match_click_rule.h"
#include "match3/session/session_info.h"
#include "match3/ui/c_panel.h"
#include "match3/ui/sprite_helper.h"
#include "match3/ui/ui_assistant.h"

namespace {

using grelm::testing::WindowPlayer;

// The tap rule once the board waits for the player on the field's page.
MatchClickRule* WaitingTapRule() {
  SessionInfo* session = SessionInfo::current();
  auto* rule = session != nullptr ? dynamic_cast<MatchClickRule*>(session->rule.get()) : nullptr;
  const UIAssistant* ui = UIAssistant::main();
  const UIAssistant::Page* page = ui != nullptr ? ui->GetCurrentPage() : nullptr;
  if (rule == nullptr || rule->GetMode() != PlayingMode::Wait || CPanel::uiAnimation > 0 || page == nullptr ||
      page->name != "Field")
    return nullptr;
  return rule;
}

// The cells whose content shows a bomb preview now.
std::vector<Slot*> PreviewedCells() {
  std::vector<Slot*> cells;
  for (const auto& [position, ref] : Slot::allActive) {
    Slot* slot = ref.get();
    ISlotContent* content = slot != nullptr ? slot->GetCurrentContent() : nullptr;
    if (content == nullptr) continue;
    for (SpriteHelper* helper : content->GetComponentsInChildren<SpriteHelper>(true)) {
      host::SpriteRenderer* r = helper->renderer.get();
      if (r != nullptr && r->material() != nullptr && r->material()->GetTexture("_Tex") != nullptr) {
        cells.push_back(slot);
        break;
      }
    }
  }
  return cells;
}

host::Vector2 OnScreen(const Slot& slot) {
  const host::Vector3 p = host::Camera::main()->WorldToScreenPoint(slot.transform().position());
  return {p.x, p.y};
}

// Once the player's clicks are done and the board waits again with a move
// used: the window's pixels with the previews shown, then (two frames after
// the previews were taken away) without them; then the window is closed.
class PreviewLook : public host::Component {
 public:
  WindowPlayer* hand = nullptr;
  int movesBefore = -1;
  // The tap made no group that leaves a bomb, so one was painted.
  bool painted = false;
  std::vector<host::Vector2> cells;
  std::vector<host::Color32> shown, plain;
  bool done = false;

  void Update() override {
    if (done) return;
    if (phase_ == 0) {
      MatchClickRule* rule = WaitingTapRule();
      const SessionInfo* session = SessionInfo::current();
      if (hand == nullptr || hand->done < hand->steps.size() || rule == nullptr || session == nullptr ||
          movesBefore < 0 || session->GetMovesCount() >= movesBefore) {
        waited_ = 0;
        return;
      }
      // The rule lays the previews out as its Wait mode begins.
      if (++waited_ < 5) return;
      std::vector<Slot*> previewed = PreviewedCells();
      if (previewed.empty()) {
        // The board refills at random; a square of one colour always leaves a bomb.
        painted = true;
        Slot* corner = Slot::HasSlot(3, 3);
        const auto* colored = corner != nullptr ? dynamic_cast<IColored*>(corner->GetCurrentContent()) : nullptr;
        if (colored == nullptr) return;
        const ItemColor color = colored->color();
        for (const Kestav::GameCore::int2 at : {Kestav::GameCore::int2(4, 3), {3, 4}, {4, 4}})
          if (Slot* s = Slot::HasSlot(at); s != nullptr && s->GetCurrentContent() != nullptr)
            ISlotContent::Repaint(s->GetCurrentContent(), color);
        rule->ShowHelpers();
        previewed = PreviewedCells();
      }
      for (Slot* slot : previewed) cells.push_back(OnScreen(*slot));
      phase_ = 1;
      frames_ = 0;
      return;
    }
    if (++frames_ < 2) return;
    frames_ = 0;
    MatchClickRule* rule = WaitingTapRule();
    if (rule == nullptr) {
      Quit();
      return;
    }
    if (phase_ == 1) {
      shown = host::Display::ShownPixels();
      rule->HideHelpers();
      phase_ = 2;
    } else {
      plain = host::Display::ShownPixels();
      rule->ShowHelpers();
      Quit();
    }
  }

 private:
  void Quit() {
    done = true;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
  int phase_ = 0;
  int frames_ = 0;
  int waited_ = 0;
};

TEST_F(WindowClickThrough, ATappedBombLetsTheBoardShowItsBombPreviewsInTheWindow) {
  constexpr int kLevel = 38;  // a tap level with a colour bomb to tap at (2, 2)
  // Reached from `grelm` without a command, by a player whose levels
  // before it are complete.
  grelm::testing::SaveCompleted(grelm::testing::LevelsBefore(kLevel));
  std::string refusal;
  const grelm::PlayOptions options = grelm::testing::StartOf({"grelm"}, refusal);
  ASSERT_EQ(refusal, "");
  std::vector<std::string> clicks;
  std::optional<std::size_t> previewsWithTheBomb;
  int width = 0, height = 0;
  PreviewLook* look = nullptr;
  std::vector<host::Vector2> cells;
  std::vector<host::Color32> shown, plain;
  bool painted = false;
  {
    grelm::GrelmApp app;
    ASSERT_TRUE(app.Start(options)) << app.failure();
    ASSERT_TRUE(app.windowed()) << "no window opened on the virtual display";
    host::GameObject& player = host::GameObject::Create("WindowPlayer");
    host::Object::DontDestroyOnLoad(player);
    auto& hand = player.AddComponent<WindowPlayer>();
    look = &player.AddComponent<PreviewLook>();
    look->hand = &hand;
    hand.steps = grelm::testing::IntoTheCurrentLevel();
    hand.frameBound = 2400;
    hand.steps.insert(hand.steps.end(), {
        {"start in the boosters menu", [] { return grelm::testing::PanelButton("BoostersMenu", "Start"); }},
        {"the bomb", {}, [&]() -> std::optional<host::Vector2> {
           if (WaitingTapRule() == nullptr) return std::nullopt;
           Slot* slot = Slot::HasSlot(2, 2);
           if (slot == nullptr || dynamic_cast<IClickableChip*>(slot->chip()) == nullptr) return std::nullopt;
           previewsWithTheBomb = PreviewedCells().size();
           look->movesBefore = SessionInfo::current()->GetMovesCount();
           return OnScreen(*slot);
         }}});
    EXPECT_EQ(app.PlayLevel(0).level, kLevel);
    clicks = hand.pages;
    ASSERT_TRUE(look->done) << "the board did not wait again after the tap";
    cells = look->cells;
    shown = look->shown;
    plain = look->plain;
    painted = look->painted;
    width = host::Screen::Width();
    height = host::Screen::Height();
    for (const host::LogEntry& entry : app.problems()) ADD_FAILURE() << entry.text;
  }
  EXPECT_EQ(clicks, (std::vector<std::string>{"play on Home on -", "a level on the map on LevelList",
                                              "play in the popup on LevelSelectedPopup",
                                              "start in the boosters menu on BoostersMenu", "the bomb on Field"}));
  // While a bomb waits to be tapped, the board offers only the bomb.
  EXPECT_EQ(previewsWithTheBomb, std::optional<std::size_t>(0));
  // A preview is shown on the four or more chips of a group.
  EXPECT_GE(cells.size(), 4u) << (painted ? "painted" : "as the tap left it");
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  ASSERT_EQ(shown.size(), size);
  ASSERT_EQ(plain.size(), size);
  auto at = [&](const std::vector<host::Color32>& image, int x, int y) -> const host::Color32& {
    return image[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  };
  for (const host::Vector2& centre : cells) {
    // The preview (a ring or bars, whichever bomb the group leaves) lies
    // over the chip's own picture inside its cell.
    int changed = 0;
    for (int dy = -18; dy <= 18; ++dy)
      for (int dx = -18; dx <= 18; ++dx) {
        const int x = static_cast<int>(centre.x) + dx, y = static_cast<int>(centre.y) + dy;
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        const host::Color32& a = at(shown, x, y);
        const host::Color32& b = at(plain, x, y);
        changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
      }
    EXPECT_GT(changed, 20) << "cell at " << centre.x << "," << centre.y;
  }
}

}  // namespace
