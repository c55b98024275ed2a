/*
 * Builds labels on objects that are still inactive, activates them and compares the text of their
 * ui::Text target with the expected string. Masks pair a placeholder with either a named word or
 * an inventory item, and the installed user supplies the item counts. The selected level design is
 * shared static state, so tests that depend on it set it themselves. The last test drives frames
 * by hand to count timed refreshes.
 */
#include "match3/ui/vimo_label.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/time.h"
#include "host/render/text_mesh.h"
#include "host/ui/text.h"
#include "match3/meta/clock_test_fixture.h"
#include "match3/session/item_counter.h"
#include "match3/session/level_design.h"

namespace {

using Mask = VimoLabel::Mask;

Mask WordMask(const std::string& key, const std::string& value) {
  Mask m(key);
  m.value = value;
  return m;
}

Mask ItemMask(const std::string& key) {
  Mask m(key);
  m.item = true;
  return m;
}

class VimoLabelTest : public ClockFixture {
 protected:
  void SetUp() override {
    ClockFixture::SetUp();
    user = &Install(5, 5);
  }
  // The object stays inactive until text and masks are set, so the refresh in OnEnable already
  // works with both.
  template <class L = VimoLabel> L& Label(const std::string& text, std::vector<Mask> masks) {
    host::GameObject& object = host::GameObject::Create("Label");
    object.SetActive(false);
    object.AddComponent<host::ui::Text>();
    L& label = object.AddComponent<L>();
    label.text = text;
    label.masks = std::move(masks);
    object.SetActive(true);
    return label;
  }
  static std::string Shown(const VimoLabel& label) { return label.label->text; }

  CurrentUser* user = nullptr;
};

TEST_F(VimoLabelTest, WordsAndItemsFillTheirPlaceholders) {
  LevelDesign design;
  design.number = 12;
  (*user)[ItemID::coin] = 321;
  struct Case {
    std::string text;
    Mask mask;
    bool selected;
    std::string shown;
  };
  // A mask's key has to equal the text between the braces: "{c}" stays as it is under the key
  // "item:coin". An item word of the right form with an unknown item gives "{WrongKey}"; one
  // without a colon, or with another first part than "item", gives "{N/A}".
  const Case cases[] = {
      {"Level {L}", WordMask("L", "CurrentLevel"), true, "Level 12"},
      {"Level {L}", WordMask("L", "CurrentLevel"), false, "Level "},
      {"{c} coins", ItemMask("item:coin"), false, "{c} coins"},
      {"{item:coin} coins", ItemMask("item:coin"), false, "321 coins"},
      {"{item:gold}", ItemMask("item:gold"), false, "{WrongKey}"},
      {"{coin}", ItemMask("coin"), false, "{N/A}"},
      {"{x:coin}", ItemMask("x:coin"), false, "{N/A}"},
      {"[{S}]", WordMask("S", "CurrentScore"), false, "[0]"},
      {"[{M}]", WordMask("M", "CurrentMoves"), false, "[]"},
      {"[{U}]", WordMask("U", "NoSuchWord"), false, "[]"},
      {"{L}/{L}", WordMask("L", "CurrentLevel"), true, "12/12"},
      {"{E}", WordMask("E", "ExtraLifesCount"), false, "0"},
      {"{P} by {C}", WordMask("P", "ProductName"), false, "Grelm by {C}"},
  };
  for (const Case& c : cases) {
    LevelDesign::selected = c.selected ? &design : nullptr;
    VimoLabel& label = Label(c.text, {c.mask});
    EXPECT_EQ(Shown(label), c.shown) << c.text;
    host::Object::DestroyImmediate(&label.gameObject());
  }
  // The design is a local of this test, so the static pointer must not outlive it.
  LevelDesign::selected = nullptr;
}

TEST_F(VimoLabelTest, TheTwinShowsThePlayersLevelWithoutADesign) {
  LevelDesign::selected = nullptr;
  VimoLabel& plain = Label("{L}", {WordMask("L", "CurrentLevel")});
  VimoLabelExt& twin = Label<VimoLabelExt>("{L}|{N}", {WordMask("L", "CurrentLevel"), WordMask("N", "CurrentObjectNumber")});
  EXPECT_EQ(Shown(plain), "");
  EXPECT_EQ(Shown(twin), "1|");
  EXPECT_EQ(VimoLabel::words.size(), 16u);
  // The twin's table holds the 16 common words plus "CurrentObjectNumber", which is empty here
  // without a design.
  EXPECT_EQ(VimoLabelExt::words.size(), 17u);
}

TEST_F(VimoLabelTest, LabelsFollowTheCountersAndRefreshOnRealTimeWhilePaused) {
  VimoLabel& label = Label("{item:glove}", {ItemMask("item:glove")});
  (*user)[ItemID::glove] = 4;
  ItemCounter::RefreshAll();
  EXPECT_EQ(Shown(label), "4");

  int refreshes = 0;
  VimoLabel::words["Counted"] = [&refreshes] { return std::to_string(++refreshes); };
  VimoLabel& ticking = Label("{n}", {WordMask("n", "Counted")});
  ticking.update = true;
  ticking.delay = 0.2f;
  // Drops the refresh made when the label was shown, so only timed ones count: 2 s / 0.2 s gives
  // 10, or 9 when frame steps overshoot the delay.
  refreshes = 0;
  host::Time::SetTimeScale(0.0f);
  Frame(120);  // two seconds of real time
  EXPECT_GE(refreshes, 9);
  EXPECT_LE(refreshes, 10);
}

}  // namespace
