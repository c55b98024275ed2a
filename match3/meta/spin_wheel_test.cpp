/*
 * Tests the spin wheels by pressing their buttons and running frames, with the outcome read from
 * the user's item balances, the disc's angle, the sounds mixed and the events recorded. The
 * fixture supplies a sector template, a reward table and a user, and MakeWheel builds a wheel on
 * top of them. Typed tests put both wheel classes through the same checks, helped by overloads
 * that hide their different member names. Drawing, ticking and the look of the sectors are tested
 * separately.
 */
#include "match3/meta/spin_wheel.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/content.h"
#include "host/core/random.h"
#include "host/core/transform.h"
#include "host/data/type_registry.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "host/ui/widgets.h"
#include "match3/field/content_sound.h"
#include "match3/ui/audio_assistant.h"
#include <algorithm>
#include "match3/meta/clock_test_fixture.h"
#include "match3/meta/meta_types.h"

namespace {

using Reward = SpinWheelAssistant::Reward;

// The sector angle in -180..180 degrees.
float Wrapped(float degrees) {
  // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 270 becomes
  // -90, and -180 becomes 180.
  float a = std::fmod(degrees, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}

// A sector template in the registry, a reward table of eight sectors, and
// a profile with spins.
class SpinWheelTest : public ClockFixture {
 protected:
  void SetUp() override {
    ClockFixture::SetUp();
    user = &Install(5, 5);
    host::GameObject& sector = host::GameObject::CreateInScene("Sector", host::GameObject::kNoScene);
    auto& view = sector.AddComponent<SpinWhellItem>();
    // The text sits on the sector's own object here; the upright test later gives one sector a
    // child object instead.
    view.counter = host::Ref<host::ui::Text>(&sector.AddComponent<host::ui::Text>());
    view.oddColor = host::Color(1.0f, 0.0f, 0.0f, 1.0f);
    view.evenColor = host::Color(0.0f, 0.0f, 1.0f, 1.0f);
    MakeContentRegistry({&sector});
    host::GameObject& audio = host::GameObject::Create("Audio");
    audio.AddComponent<AudioAssistant>().sounds = {{"Tick", "", "Tick", {"Sounds/Landing"}},
                                                   {"ButtonFailed", "", "ButtonFailed", {"Sounds/SwapFailed"}}};
    table = &host::GameObject::Create("Wheels").AddComponent<SpinWheelAssistant>();
    // Even rows give coins and odd rows gloves, 10 to 17 of them. No two amounts are equal, so a
    // gain in the balance tells which row was drawn.
    for (int i = 0; i < 8; ++i) table->rewards.emplace_back(i % 2 == 0 ? ItemID::coin : ItemID::glove, 10 + i, 1.0f);
  }

  template <class W> W& MakeWheel() {
    host::GameObject& object = host::GameObject::Create("Wheel");
    // Stays inactive until the references below are set, so that the wheel does not wake without
    // its disc and button.
    object.SetActive(false);
    host::GameObject& disc = host::GameObject::Create("Disc");
    disc.transform().SetParent(&object.transform(), false);
    host::GameObject& button = host::GameObject::Create("Spin");
    button.transform().SetParent(&object.transform(), false);
    ContentSound& sound = object.AddComponent<ContentSound>();
    sound.clips = {{"Tick", "Tick"}, {"ButtonFailed", "ButtonFailed"}};
    sound.onlyDuringSession = false;
    W& wheel = object.AddComponent<W>();
    // The two classes spell their members differently; if constexpr compiles only the branch that
    // fits W.
    if constexpr (std::is_same_v<W, SpinWheel>) {
      wheel.wheel = host::Ref<host::Transform>(&disc.transform());
      wheel.spinButton = host::Ref<host::ui::Button>(&button.AddComponent<host::ui::Button>());
    } else {
      wheel.Wheel = host::Ref<host::Transform>(&disc.transform());
      wheel.SpinButton = host::Ref<host::ui::Button>(&button.AddComponent<host::ui::Button>());
    }
    object.SetActive(true);
    return wheel;
  }
  // These overloads let the templates below reach the button, disc and spin flag of either class.
  static host::ui::Button& ButtonOf(SpinWheel& w) { return *w.spinButton; }
  static host::ui::Button& ButtonOf(SpinWheenBySpinOrTimer& w) { return *w.SpinButton; }
  static host::Transform& DiscOf(SpinWheel& w) { return *w.wheel; }
  static host::Transform& DiscOf(SpinWheenBySpinOrTimer& w) { return *w.Wheel; }
  static bool Spinning(SpinWheel& w) { return w.spinnig; }
  static bool Spinning(SpinWheenBySpinOrTimer& w) { return w.isSpinning; }

  // Runs frames until the spin ends; the clockwise travel of the disc in degrees.
  template <class W> float RunSpin(W& wheel) {
    float travel = 0.0f;
    float last = DiscOf(wheel).localEulerAngles().z;
    // Gives up after 3600 frames, a minute at 60 a second, so a spin that never ends fails the
    // check below instead of hanging the run.
    for (int i = 0; i < 60 * 60 && Spinning(wheel); ++i) {
      Frame();
      const float now = DiscOf(wheel).localEulerAngles().z;
      // Wrapping handles the step over zero: from 10 to 350 the raw change is 340, wrapped -20,
      // which adds 20 of clockwise travel. This holds while the disc turns less than half a turn
      // per frame.
      travel -= Wrapped(now - last);
      last = now;
    }
    EXPECT_FALSE(Spinning(wheel));
    return travel;
  }
  int Count(ItemID id) { return (*user)[id]; }
  static int Played(const std::string& name) {
    // Counts what is in the buffer now, so a test that compares exact numbers clears it first.
    return static_cast<int>(std::count(AudioAssistant::mixBuffer.begin(), AudioAssistant::mixBuffer.end(), name));
  }
  std::vector<std::string> PressKeys() const {
    std::vector<std::string> keys;
    for (const RecordedEvent& e : events)
      if (e.name == "Spin Wheel Pressed") keys.insert(keys.end(), e.keys.begin(), e.keys.end());
    return keys;
  }

  CurrentUser* user = nullptr;
  SpinWheelAssistant* table = nullptr;
};

TEST_F(SpinWheelTest, DrawsByWeightAndNeverAWeightlessRowAfterOthers) {
  table->rewards = {Reward(ItemID::coin, 1, 1.0f), Reward(ItemID::coin, 2, 1.0f), Reward(ItemID::coin, 3, 2.0f),
                    Reward(ItemID::coin, 4, 0.0f)};
  host::Random::InitState(11);
  int counts[4] = {0, 0, 0, 0};
  // DrawReward returns a pointer into the table, and subtracting the table's start gives the row
  // number.
  for (int i = 0; i < 10000; ++i) ++counts[table->DrawReward() - table->rewards.data()];
  // Row 2 has weight 2 out of 4, so about half of the 10000 draws. The margin of 250 is five
  // standard deviations.
  EXPECT_NEAR(counts[2], 5000, 250);
  EXPECT_EQ(counts[3], 0);
  table->rewards.clear();
  EXPECT_EQ(table->EmitReward(), nullptr);
}

// The farthest the drawn sector's centre may stop from the zero angle, in degrees, for each wheel
// class.
template <class W> struct Landing {
  static float Range();
};
// Half of a 45-degree sector, so this wheel may stop anywhere up to the sector's edge.
template <> float Landing<SpinWheel>::Range() { return 22.5f; }
// Nine tenths of the half sector, which keeps the stop 2.25 degrees away from the edge.
template <> float Landing<SpinWheenBySpinOrTimer>::Range() { return 20.25f; }

template <class W> class SpinWheelKinds : public SpinWheelTest {};
using WheelKinds = ::testing::Types<SpinWheel, SpinWheenBySpinOrTimer>;
// Runs each TYPED_TEST once per class. Inside them the base class depends on the type, hence the
// this-> before fixture members.
TYPED_TEST_SUITE(SpinWheelKinds, WheelKinds);

TYPED_TEST(SpinWheelKinds, EachPressTakesOneSpinGrantsAndLandsOnTheDrawnSector) {
  // Each seed gives its own repeatable draw, so several sectors and stopping places get tried.
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    host::Random::InitState(seed);
    TypeParam& wheel = this->template MakeWheel<TypeParam>();
    (*this->user)[ItemID::spin] = 1;
    const int coins = this->Count(ItemID::coin), gloves = this->Count(ItemID::glove);
    this->ButtonOf(wheel).Press();
    this->ButtonOf(wheel).Press();  // a second press during the spin does nothing
    const float travel = this->RunSpin(wheel);
    EXPECT_EQ(this->Count(ItemID::spin), 0);
    int drawn = -1;
    // Finds the row from the gain in its item. An item that was not granted gained 0, which
    // matches no row since the amounts start at 10.
    for (const Reward& r : this->table->rewards)
      if (this->Count(r.item) - (r.item == ItemID::coin ? coins : gloves) == r.count) drawn = r.index;
    ASSERT_GE(drawn, 0);
    // The total grew by that one reward, so nothing was granted twice.
    EXPECT_EQ(this->Count(ItemID::coin) + this->Count(ItemID::glove), coins + gloves + this->table->rewards[drawn].count);
    // Sector n sits at 45 * n degrees on the disc, so the sum is the sector's angle as seen from
    // outside. With row 3 drawn, a disc at 225 gives 360, which wraps to 0.
    const float sector = Wrapped(this->DiscOf(wheel).localEulerAngles().z + 45.0f * static_cast<float>(drawn));
    EXPECT_LE(std::fabs(sector), Landing<TypeParam>::Range() + 0.01f);
    EXPECT_GE(travel, 720.0f);
    // Removed at once, so the next seed starts with a single wheel.
    host::Object::DestroyImmediate(&wheel.gameObject());
  }
}

TYPED_TEST(SpinWheelKinds, ASpinStoppedMidwayKeepsItsRewardAndFreesTheWheel) {
  TypeParam& wheel = this->template MakeWheel<TypeParam>();
  (*this->user)[ItemID::spin] = 2;
  const int before = this->Count(ItemID::coin) + this->Count(ItemID::glove);
  this->ButtonOf(wheel).Press();
  // Half a second, well before the spin would end.
  this->Frame(30);
  wheel.gameObject().SetActive(false);  // the page closes mid-spin
  EXPECT_FALSE(this->Spinning(wheel));
  // One of the two spins is spent, and the reward below is already in the balance although the
  // disc never landed.
  EXPECT_EQ(this->Count(ItemID::spin), 1);
  EXPECT_GT(this->Count(ItemID::coin) + this->Count(ItemID::glove), before);
  wheel.gameObject().SetActive(true);
  // A spin flag left set would make this press do nothing, and the last spin would remain.
  this->ButtonOf(wheel).Press();
  this->RunSpin(wheel);
  EXPECT_EQ(this->Count(ItemID::spin), 0);
}

TEST_F(SpinWheelTest, WithoutASpinOrARewardNothingIsTakenAndThePressFails) {
  struct Case {
    int spins;
    bool emptyTable;
  };
  // The case with the empty table comes last because clearing the rewards lasts for the rest of
  // the test.
  for (const Case& c : {Case{0, false}, Case{3, true}}) {
    SCOPED_TRACE(c.spins);
    events.clear();
    AudioAssistant::mixBuffer.clear();
    if (c.emptyTable) table->rewards.clear();
    SpinWheel& wheel = MakeWheel<SpinWheel>();
    (*user)[ItemID::spin] = c.spins;
    const int coins = Count(ItemID::coin);
    ButtonOf(wheel).Press();
    EXPECT_EQ(Played("ButtonFailed"), 1);
    // Leaves time for a late start to show itself before the balances are compared.
    Frame(60);
    EXPECT_FALSE(wheel.spinnig);
    EXPECT_EQ(Count(ItemID::spin), c.spins);
    EXPECT_EQ(Count(ItemID::coin), coins);
    // One press records one event, here with this single key.
    EXPECT_EQ(PressKeys(), (std::vector<std::string>{"Success:False"}));
    host::Object::DestroyImmediate(&wheel.gameObject());
  }
}

TEST_F(SpinWheelTest, TicksComeMoreThanTheRateOverTheSpeedApart) {
  SpinWheel& wheel = MakeWheel<SpinWheel>();
  // More than 0.04 s apart at full speed (every third frame of 1/60 s),
  // more than 0.2 s at a fifth of it, none standing still.
  struct Case {
    float speed;
    int ticks;
  };
  for (const Case& c : {Case{500.0f, 20}, Case{100.0f, 5}, Case{0.0f, 0}}) {
    AudioAssistant::mixBuffer.clear();
    int ticks = 0;
    for (int i = 0; i < 60; ++i) {
      // Called directly with a fixed speed, so the tick spacing is tested without a spin's
      // changing speed.
      wheel.Sound(c.speed);
      // Emptying the buffer every frame lets each tick be counted once.
      ticks += Played("Tick");
      AudioAssistant::mixBuffer.clear();
      Frame();
    }
    // The allowance of one covers where the first tick falls and rounding at the limit: 0.2 s is
    // right at 12 frames.
    EXPECT_NEAR(ticks, c.ticks, 1) << c.speed;
  }
}

TEST_F(SpinWheelTest, SectorsTakeTheirColourAndSendCopiesByCount) {
  SpinWheel& wheel = MakeWheel<SpinWheel>();
  ASSERT_EQ(wheel.items.size(), 8u);
  SpinWhellItem& third = *wheel.items.at(3);
  EXPECT_EQ(third.gameObject().name(), "Item#3");
  EXPECT_EQ(third.BaseColor(), host::Color(1.0f, 0.0f, 0.0f, 1.0f));  // odd
  EXPECT_EQ(wheel.items.at(4)->BaseColor(), host::Color(0.0f, 0.0f, 1.0f, 1.0f));
  EXPECT_EQ(third.counter->text, "13");
  // Three sectors of 45 degrees each.
  EXPECT_NEAR(third.transform().localEulerAngles().z, 135.0f, 0.01f);
  // The counts stand on both sides of the steps: 101 sends ten copies and 100 sends five, while
  // small counts send one copy per item.
  for (auto [count, copies] : {std::pair{150, 10}, {101, 10}, {100, 5}, {20, 5}, {6, 5}, {5, 5}, {3, 3}, {0, 0}})
    EXPECT_EQ(SpinWhellItem::FlyingCopies(count), copies) << count;
}

// A sector's count and picture on objects of their own read upright however
// the disc has turned; one on the sector's own object keeps its place.
TEST_F(SpinWheelTest, ASectorsCountAndPictureStayUprightWhileTheDiscTurns) {
  SpinWheel& wheel = MakeWheel<SpinWheel>();
  SpinWhellItem& third = *wheel.items.at(3);
  host::GameObject& count = host::GameObject::Create("Count");
  count.transform().SetParent(&third.transform(), false);
  host::GameObject& picture = host::GameObject::Create("Icon");
  picture.transform().SetParent(&third.transform(), false);
  third.counter = host::Ref<host::ui::Text>(&count.AddComponent<host::ui::Text>());
  third.icon = host::Ref<host::ui::Image>(&picture.AddComponent<host::ui::Image>());
  for (const float turn : {0.0f, 70.0f, 181.0f}) {
    SCOPED_TRACE(turn);
    DiscOf(wheel).SetLocalEulerAngles({0.0f, 0.0f, turn});
    // The disc is turned by hand, so a frame has to pass before the sector straightens its
    // children.
    Frame();
    EXPECT_NEAR(Wrapped(count.transform().eulerAngles().z), 0.0f, 0.01f);
    EXPECT_NEAR(Wrapped(picture.transform().eulerAngles().z), 0.0f, 0.01f);
    // Sector 4 still has its text on its own object, so it turns with the disc: 180 degrees of its
    // own plus the disc's turn.
    EXPECT_NEAR(Wrapped(wheel.items.at(4)->transform().eulerAngles().z), Wrapped(turn + 180.0f), 0.01f);
  }
}

}  // namespace
