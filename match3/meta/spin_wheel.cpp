/*
 * Draws a reward by weight and turns a wheel until the sector of that reward stands at the top.
 * BuildWheel makes one sector per table row and numbers both alike; that number later gives the
 * landing angle and finds the sector to celebrate. SpinRoutine draws, takes the spin and saves the
 * reward before the wheel moves, so the turning merely shows a settled result. The two wheel
 * classes at the end supply their buttons, speed and spin flag, and refresh their buttons when the
 * item counters do.
 */
#include "match3/meta/spin_wheel.h"

#include <cmath>
#include <exception>

#include "core/content.h"
#include "core/hsb_color.h"
#include "core/utils.h"
#include "host/anim/animation.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/random.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/math/mathf.h"
#include "host/text/number_format.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "host/ui/widgets.h"
#include "match3/field/collection_effect.h"
#include "match3/field/content_sound.h"
#include "match3/meta/advertising.h"
#include "match3/meta/current_user.h"
#include "match3/meta/quorb_analytics.h"
#include "match3/meta/spin_tasks.h"
#include "match3/meta/user_utils.h"
#include "match3/meta/weighted_draw.h"
#include "match3/session/item_counter.h"
#include "match3/ui/object_tag.h"
#include "title/zqk_service.h"

// ---- The reward table -----------------------------------------------------------

SpinWheelAssistant::Reward* SpinWheelAssistant::DrawReward() { return DrawByWeight(rewards, true); }

// Adds to the count the player already has and writes the profile to the device at once.
// SpinRoutine relies on that write to store the spin it has just taken as well.
void SpinWheelAssistant::Grant(const Reward& reward) {
  CurrentUser* user = CurrentUser::main();
  if (user == nullptr) {
    host::Log::Warning("SpinWheelAssistant: Grant: there is no profile to grant to");
    return;
  }
  (*user)[reward.item] += reward.count;
  UserUtils::WriteProfileOnDevice(*user);
}

// Draw and grant in one step. SpinRoutine calls the two separately, since it has to take the spin
// in between.
SpinWheelAssistant::Reward* SpinWheelAssistant::EmitReward() {
  Reward* reward = DrawReward();
  if (reward != nullptr) Grant(*reward);
  return reward;
}

// The two notification phrases are the ones DailySpinTask::UpdateNotification looks up, so the
// keys must stay the same in both places.
std::vector<std::string> SpinWheelAssistant::RequriedLocalizationKeys() const {
  std::vector<std::string> keys = ItemPhraseKeys(localizationItemFormat);
  keys.push_back("notifications/daily-title");
  keys.push_back("notifications/daily-message");
  return keys;
}

// ---- A sector -------------------------------------------------------------------

void SpinWhellItem::Awake() {
  if (!animation) animation = host::Ref<host::Animation>(GetComponent<host::Animation>());
}

void SpinWhellItem::LateUpdate() {
  // A count or picture on the sector's own object turns with it: the
  // sector's place on the wheel is its rotation.
  for (host::Transform* part : {counter ? &counter->transform() : nullptr, icon ? &icon->transform() : nullptr})
    if (part != nullptr && part != &transform()) part->SetRotation(host::Quaternion::Identity());
}

// Regular sectors alternate by index. With eight sectors this works all the way round, as 7 is odd
// and its neighbour 0 is even.
host::Color SpinWhellItem::BaseColor() const {
  switch (reward.type) {
    case SpinWheelAssistant::Reward::Type::Unique: return uniqueColor;
    case SpinWheelAssistant::Reward::Type::Rare: return rareColor;
    case SpinWheelAssistant::Reward::Type::Regular: return index % 2 != 0 ? oddColor : evenColor;
  }
  // Reached by a type value outside the enum, which a stored number could hold.
  return host::Color::White();
}

namespace {

host::Color Shifted(const host::Color& base, float brightness, float hue, float saturation) {
  Kestav::GameCore::HSBColor hsb(base);
  hsb.b += brightness;
  hsb.h += hue;
  hsb.s += saturation;
  return hsb.ToColor();
}

}  // namespace

// Lighter and paler than the sector: brightness 0.5 and saturation 0.8 become 0.9 and 0.4.
host::Color SpinWhellItem::CounterColor(const host::Color& base) { return Shifted(base, 0.4f, 0.05f, -0.4f); }

// Shifted the other way, darker and stronger, so that it contrasts with the counter: brightness
// 0.5 and saturation 0.8 become 0.2 and 1.0.
host::Color SpinWhellItem::OutlineColor(const host::Color& base) { return Shifted(base, -0.3f, -0.05f, 0.2f); }

// Needs the view's own index to be set already, since colour and angle are taken from it and not
// from the reward. The reward is copied, so later changes to the table do not reach the sector
// until the next call.
void SpinWhellItem::SetInfo(const SpinWheelAssistant::Reward& value) {
  reward = value;
  if (host::ui::Text* label = counter.get()) label->text = host::text::ToString(reward.count);
  if (host::ui::Image* image = icon.get()) image->sprite = reward.icon;
  const host::Color base = BaseColor();
  if (host::ui::Image* image = background.get()) image->color = base;
  if (host::ui::Text* label = counter.get()) label->color = CounterColor(base);
  outlineColor = OutlineColor(base);
  // Eight sectors share 360 degrees, 45 each: sector 3 stands at 135. The landing angle in
  // SpinRoutine undoes exactly this rotation.
  transform().SetEulerAngles({0.0f, 0.0f, static_cast<float>(index) * 45.0f});
}

// Keeps the flight short for large rewards: 3 gives 3 copies, 6 to 100 give 5, 250 gives 10. A
// count of zero sends none.
int SpinWhellItem::FlyingCopies(int count) {
  if (count > 100) return 10;
  if (count >= 6) return 5;
  return count;
}

void SpinWhellItem::Rewarded(host::Transform* target) {
  // A flight still under way is cut off, so two rewards do not send their copies at the same time.
  StopAllRoutines();
  StartRoutine(RewardedRoutine(host::Ref<host::Transform>(target)));
}

host::Routine SpinWhellItem::RewardedRoutine(host::Ref<host::Transform> target) {
  if (host::Animation* clip = animation.get()) clip->Play();
  // Real seconds, so the flight goes on at its pace even if game time is slowed or paused.
  co_await host::WaitRealSeconds{0.3f};
  // Looked up after the wait, during which the template may have been destroyed. Without one, the
  // sector's clip is all that plays.
  CollectionEffect* reference = collectionEffect.get();
  if (reference == nullptr) co_return;
  const int number = FlyingCopies(reward.count);
  for (int i = 0; i < number; ++i) {
    CollectionEffect* copy = nullptr;
    try {
      copy = Kestav::GameCore::Content::Emit<CollectionEffect>(reference);
    } catch (const std::exception& error) {
      // The reward is in the profile by now, so giving up here costs the player nothing but the
      // remaining pictures.
      host::Log::Warning(std::string("SpinWhellItem: Rewarded: ") + error.what());
      co_return;
    }
    if (copy == nullptr) co_return;
    Kestav::GameCore::Utils::Reset(copy->transform());
    host::Transform& from = icon ? icon->transform() : transform();
    copy->transform().SetPosition(from.position());
    copy->SetIcon(reward.iconDrop ? reward.iconDrop : reward.icon);
    // Earlier copies get the higher order: five copies take 5, 4, 3, 2, 1.
    copy->SetOrder(number - i);
    copy->SetTarget(target.get());
    copy->Play();
    // Spaces the copies out; ten of them leave within about a second.
    co_await host::WaitRealSeconds{0.1f};
  }
}

// ---- Both wheels ----------------------------------------------------------------

void SpinWheelBody::BuildWheel() {
  SpinWheelAssistant* table = SpinWheelAssistant::main();
  host::Transform* wheel = WheelOf();
  if (table == nullptr || wheel == nullptr) return;
  for (std::size_t i = 0; i < table->rewards.size(); ++i) {
    SpinWheelAssistant::Reward& reward = table->rewards[i];
    SpinWhellItem* view = Kestav::GameCore::Content::GetItem<SpinWhellItem>();
    if (view == nullptr) {
      host::Log::Warning("SpinWheel: BuildWheel: no template has a SpinWhellItem");
      return;
    }
    const int index = static_cast<int>(i);
    // Written into the shared table as well as the view, because SpinRoutine gets its landing
    // angle from the drawn reward's index.
    reward.index = index;
    view->index = index;
    view->transform().SetParent(wheel, false);
    // Comes before SetInfo, which sets the sector's angle, so that the angle is what remains.
    Kestav::GameCore::Utils::Reset(view->transform());
    view->gameObject().SetName("Item#" + std::to_string(index));
    view->SetInfo(reward);
    items[index] = host::Ref<SpinWhellItem>(view);
  }
  sound = host::Ref<ContentSound>(GetComponent<ContentSound>());
  // The refresh handler outlives no check: it looks the wheel up through this reference and does
  // nothing once the wheel is gone.
  const host::Ref<SpinWheelBody> self(this);
  ItemCounter::refresh.Add(*this, [self] {
    if (SpinWheelBody* wheelBody = self.get()) wheelBody->RefreshButtons();
  });
}

void SpinWheelBody::BindRewardedSpin(host::ui::Button* button) {
  // The task of the profile current at the click: it asks for the ad and
  // grants the spin when the ad completes.
  if (button != nullptr)
    button->onClick.Add(*this, [] {
      if (CurrentUser* user = CurrentUser::main())
        if (user->rewardedSpin) user->rewardedSpin->Get();
    });
}

void SpinWheelBody::OnEnable() {
  RefreshButtons();
  // The random start is for looks and has no effect on the result, since SpinRoutine reads the
  // real angle before it aims.
  if (host::Transform* wheel = WheelOf()) wheel->SetLocalEulerAngles({0.0f, 0.0f, host::Random::Range(0.0f, 360.0f)});
}

// Ticks follow the turning: at rate 20 the gap is 0.04 s at speed 500 and 0.4 s at speed 50. A
// speed of zero or less leaves early, which also keeps the division valid.
void SpinWheelBody::Tick(float speed, float rate, float& last) {
  const float now = host::Time::UnscaledTime();
  if (speed <= 0.0f || now - last <= rate / speed) return;
  last = now;
  if (ContentSound* s = sound.get()) s->Play("Tick");
}

host::Routine SpinWheelBody::ButtonRoutine(float scale, float speed) {
  host::ui::Button* button = SpinButtonOf();
  if (button == nullptr) co_return;
  const host::Ref<host::Transform> target(&button->transform());
  const host::Vector3 goal(scale, scale, scale);
  while (host::Transform* t = target.get()) {
    // Exact comparison works because MoveTowards stops on the goal instead of passing it.
    if (t->localScale() == goal) break;
    t->SetLocalScale(host::Vector3::MoveTowards(t->localScale(), goal, 3.0f * speed * host::Time::UnscaledDeltaTime()));
    co_await host::NextFrame{};
  }
}

namespace {

// Clears the wheel's spin flag however its routine ends: run to its end,
// stopped by a disabled or destroyed object, or left early.
class SpinFlagGuard {
 public:
  SpinFlagGuard(host::Ref<SpinWheelBody> wheel, bool& flag) : wheel_(wheel), flag_(flag) {}
  // The flag is a member of the wheel, so it may be written only while the wheel still exists.
  ~SpinFlagGuard() {
    if (wheel_.get() != nullptr) flag_ = false;
  }
  // A copy would clear the flag at its own end, while the spin is still running.
  SpinFlagGuard(const SpinFlagGuard&) = delete;
  SpinFlagGuard& operator=(const SpinFlagGuard&) = delete;

 private:
  host::Ref<SpinWheelBody> wheel_;
  bool& flag_;
};

}  // namespace

host::Routine SpinWheelBody::SpinRoutine() {
  bool& flag = SpinFlag();
  // A press during a spin ends here, before the guard exists, so it cannot clear the flag of the
  // spin under way.
  if (flag) co_return;
  flag = true;
  SpinFlagGuard guard(host::Ref<SpinWheelBody>(this), flag);
  OnSpinFlagChanged();

  // The draw comes first: a table that yields nothing answers as no spin,
  // and nothing is taken.
  CurrentUser* user = CurrentUser::main();
  SpinWheelAssistant* table = SpinWheelAssistant::main();
  SpinWheelAssistant::Reward* reward = nullptr;
  if (user != nullptr && table != nullptr && user->GetItemCount(ItemID::spin) > 0) reward = table->DrawReward();
  const bool hasSpin = reward != nullptr;
  QuorbAnalytics::Event("Spin Wheel Pressed", std::vector<std::string>{std::string("Success:") + (hasSpin ? "True" : "False")});
  if (ContentSound* s = sound.get()) s->Play(hasSpin ? "ButtonSuccess" : "ButtonFailed");

  // Two button routines at once would pull the scale towards different goals.
  StopRoutine(buttonRoutine_);
  buttonRoutine_ = StartRoutine(ButtonRoutine(hasSpin ? 0.8f : 0.95f, 1.0f));
  co_await buttonRoutine_;
  // Not awaited: the button grows back while the wheel already turns, at a fifth of the speed
  // after a successful press.
  buttonRoutine_ = StartRoutine(ButtonRoutine(1.0f, hasSpin ? 0.2f : 1.0f));

  if (!hasSpin) {
    // Cleared before OnNoSpin, because RefreshWheel reads the flag and would otherwise show the
    // buttons of a running spin.
    flag = false;
    OnNoSpin();
    co_return;
  }
  // Read again, since frames have passed during the button squash and the profile may have been
  // replaced. If there is none, the guard clears the flag and nothing has been taken.
  user = CurrentUser::main();
  if (user == nullptr) co_return;
  (*user)[ItemID::spin] -= 1;
  // Placed between taking the spin and granting: the counters show the spin gone but not yet the
  // reward, which would give the result away. The refresh after landing shows it.
  ItemCounter::RefreshAll();
  SpinWheelAssistant::Grant(*reward);
  const int index = reward->index;

  host::Transform* wheel = WheelOf();
  const host::Ref<host::Transform> wheelRef(wheel);
  const float top = MaxVelocity();
  float v = 0.0f;
  while (v < top) {
    const float dt = host::Time::UnscaledDeltaTime();
    // The speed grows by its full value per second, so the wheel takes about one second to reach
    // the top.
    v = host::Mathf::MoveTowards(v, top, top * dt);
    if (host::Transform* w = wheelRef.get()) w->SetLocalEulerAngles({0.0f, 0.0f, w->localEulerAngles().z - v * dt});
    Sound(v);
    if (v >= top) break;
    co_await host::NextFrame{};
  }
  // Two seconds at full speed, about 1000 degrees at 500 per second.
  for (float held = 0.0f; held < 2.0f;) {
    co_await host::NextFrame{};
    const float dt = host::Time::UnscaledDeltaTime();
    held += dt;
    if (host::Transform* w = wheelRef.get()) w->SetLocalEulerAngles({0.0f, 0.0f, w->localEulerAngles().z - v * dt});
    Sound(v);
  }

  // Turning the wheel by -45 * index brings that sector upright, and -720 adds two full turns.
  // Index 3 aims at -855, give or take 22.5 degrees with an offset of 0.5 or 20.25 with 0.45.
  const float target = -45.0f * static_cast<float>(index) - 720.0f +
                       host::Random::Range(-LandingOffset(), LandingOffset()) * 45.0f;
  float current = 0.0f;
  // Brought into 0 to 360 so that the target lies at least 697.5 degrees below. The wheel thus
  // keeps its direction and has room to brake.
  if (host::Transform* w = wheelRef.get()) current = host::Mathf::Repeat(w->localEulerAngles().z, 360.0f);
  while (current != target) {
    co_await host::NextFrame{};
    const float dt = host::Time::UnscaledDeltaTime();
    // The speed is drawn towards the degrees left plus one: with 100 to go it heads for 101. The
    // added one keeps the wheel from creeping ever slower just short of the target.
    v = host::Mathf::MoveTowards(v, std::min(top, std::fabs(current - target) + 1.0f), (v + 5.0f) * dt);
    current = host::Mathf::MoveTowards(current, target, v * dt);
    if (host::Transform* w = wheelRef.get()) w->SetLocalEulerAngles({0.0f, 0.0f, current});
    Sound(v);
  }

  // Uses find, as indexing the map would add an empty entry for a sector that was not built.
  auto it = items.find(index);
  if (it != items.end())
    if (SpinWhellItem* view = it->second.get()) view->Rewarded(ObjectTag::GetFirst<host::Transform>("BottomDeep"));
  ItemCounter::RefreshAll();
  // Cleared before the call, so that the handler sees a wheel at rest and brings the buttons back.
  flag = false;
  OnSpinFlagChanged();
}

// ---- SpinWheel ------------------------------------------------------------------

host::ui::Button* SpinWheel::SpinButtonOf() const { return spinButton.get(); }
host::Transform* SpinWheel::WheelOf() const { return wheel.get(); }

void SpinWheel::Awake() {
  if (host::ui::Button* button = spinButton.get()) button->onClick.Add(*this, [this] { Spin(); });
  BuildWheel();
  BindRewardedSpin(rewardedSpinButton.get());
}

void SpinWheel::Spin() { StartRoutine(SpinRoutine()); }

void SpinWheel::OnNoSpin() {
  if (host::Animation* clip = notEnoughSpins.get()) clip->Play();
}

// Shows one of three states: the button when a spin can be had now, the timer while a wait runs,
// and the no-video object when the wait is over but no ad is ready. If that object is not set, the
// timer stands in for it.
void SpinWheel::RewardedRefresh() {
  CurrentUser* user = CurrentUser::main();
  const bool available = user != nullptr && user->rewardedSpin && user->rewardedSpin->IsAvailable();
  if (host::ui::Button* button = rewardedSpinButton.get()) {
    button->gameObject().SetActive(available);
    button->interactable = Advertising::CountOfReadyAds(AdType::Rewarded) > 0;
  }
  const bool counting = user != nullptr && user->rewardedSpin && user->rewardedSpin->nextReward.has_value();
  host::GameObject* noVideo = rewardedSpinNoVideo.get();
  if (host::GameObject* timer = rewardedSpinTimer.get()) timer->SetActive(!available && (counting || noVideo == nullptr));
  if (noVideo != nullptr) noVideo->SetActive(!available && !counting);
}

// ---- SpinWheenBySpinOrTimer -----------------------------------------------------

host::ui::Button* SpinWheenBySpinOrTimer::SpinButtonOf() const { return SpinButton.get(); }
host::Transform* SpinWheenBySpinOrTimer::WheelOf() const { return Wheel.get(); }

void SpinWheenBySpinOrTimer::LoadWheel() {
  if (host::ui::Button* button = SpinButton.get()) button->onClick.Add(*this, [this] { Spin(); });
  // The wheel is optional; without it there are no sectors to build.
  if (!Wheel) return;
  BuildWheel();
  BindRewardedSpin(RewardedSpinButton.get());
}

void SpinWheenBySpinOrTimer::Spin() { StartRoutine(SpinRoutine()); }

void SpinWheenBySpinOrTimer::RefreshWheel() {
  CurrentUser* user = CurrentUser::main();
  if (user == nullptr) return;
  const auto show = [](const host::Ref<host::GameObject>& object, bool value) {
    if (host::GameObject* o = object.get()) o->SetActive(value);
  };
  host::ui::Button* spin = SpinButton.get();
  host::GameObject* rewarded = RewardedSpinButton ? &RewardedSpinButton->gameObject() : nullptr;
  // While turning, every offer is hidden and the spin button is either greyed or hidden, depending
  // on the setting. The refresh after the spin sets each of these again.
  if (isSpinning) {
    if (spin != nullptr) {
      if (IsSpinButtonDisabledTillSpinning) spin->interactable = false;
      else spin->gameObject().SetActive(false);
    }
    if (rewarded != nullptr) rewarded->SetActive(false);
    show(RewardedSpinTimer, false);
    show(RewardedSpinDesc, false);
    show(ComeBackLater, false);
    return;
  }
  // A spin in hand comes first: with one, the rewarded button, timer and description all stay
  // hidden.
  const bool hasSpin = user->GetItemCount(ItemID::spin) > 0;
  if (spin != nullptr) {
    spin->gameObject().SetActive(hasSpin);
    spin->interactable = hasSpin;
  }
  // With adverts and no spin left, either the rewarded button or its timer shows, along with the
  // description. Without adverts the come-back message takes their place.
  if (Qv::ZQKService::IsAdverts()) {
    const bool available = user->rewardedSpin && user->rewardedSpin->IsAvailable();
    show(ComeBackLater, false);
    if (rewarded != nullptr) {
      rewarded->SetActive(!hasSpin && available);
      RewardedSpinButton->interactable = Advertising::CountOfReadyAds(AdType::Rewarded) > 0;
    }
    show(RewardedSpinTimer, !hasSpin && !available);
    show(RewardedSpinDesc, !hasSpin);
  } else {
    show(ComeBackLater, !hasSpin);
    if (rewarded != nullptr) rewarded->SetActive(false);
    show(RewardedSpinTimer, false);
    show(RewardedSpinDesc, false);
  }
}
