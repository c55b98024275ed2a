#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton_assistant.h"
#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/math/color.h"
#include "match3/field/i_slot_content.h"
#include "match3/meta/item_id.h"
#include "match3/ui/i_localized.h"

class CollectionEffect;
class ContentSound;

namespace host {
class Animation;
class GameObject;
class Sprite;
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace host

// The fortune wheels' shared reward table: eight rewards, one per sector,
// drawn by weight for one spin each.
class SpinWheelAssistant : public Kestav::GameCore::SingletonAssistant<SpinWheelAssistant>, public ILocalized {
 public:
  static constexpr const char* localizationItemFormat = "id/{0}";
  static constexpr int itemCount = 8;

  class Reward {
   public:
    enum class Type : std::int32_t { Regular = 0, Rare = 1, Unique = 2 };

    Reward() = default;
    Reward(ItemID _item, int _count, float _weight) : item(_item), count(_count), weight(_weight) {}

    std::int32_t index = 0;
    ItemID item = ItemID::coin;
    Type type = Type::Regular;
    std::int32_t count = 0;
    float weight = 0.0f;
    std::shared_ptr<host::Sprite> icon;
    std::shared_ptr<host::Sprite> iconDrop;
  };

  std::vector<Reward> rewards;

  // Draws a reward and grants it: the count is added and the profile saved.
  // None for an empty table (nothing is granted then).
  Reward* EmitReward();
  // The draw alone: the walk over the weights of a draw from 0 to their sum,
  // both ends included; a draw rounded past the last row takes the last row
  // of positive weight. None for an empty table.
  Reward* DrawReward();
  // Adds the reward to the current profile and saves it.
  static void Grant(const Reward& reward);

  std::vector<std::string> RequriedLocalizationKeys() const override;
};

// The view of one sector: the reward's count, picture and colour, and the
// animation that sends copies of the picture to the player's pile.
class SpinWhellItem : public host::Component {
 public:
  std::int32_t index = 0;
  host::Ref<host::ui::Text> counter;
  host::Ref<host::ui::Image> icon;
  host::Ref<host::ui::Image> background;
  host::Color oddColor = host::Color::White();
  host::Color evenColor = host::Color::White();
  host::Color rareColor = host::Color::White();
  host::Color uniqueColor = host::Color::White();
  host::Ref<host::Animation> animation;
  SpinWheelAssistant::Reward reward;
  host::Ref<CollectionEffect> collectionEffect;
  // What the counter's outline would take; the counter's font has no outline
  // to paint yet.
  host::Color outlineColor;

  void Awake() override;
  // The count and the picture stay upright on the screen while the wheel
  // turns, so no number is ever read upside down.
  void LateUpdate() override;
  void SetInfo(const SpinWheelAssistant::Reward& value);
  void Rewarded(host::Transform* target);

  // The base colour of a sector of this type and index.
  host::Color BaseColor() const;
  // The counter's text colour and outline colour for a base colour.
  static host::Color CounterColor(const host::Color& base);
  static host::Color OutlineColor(const host::Color& base);
  // How many copies fly for a reward of this count.
  static int FlyingCopies(int count);

 private:
  host::Routine RewardedRoutine(host::Ref<host::Transform> target);
};

// What both wheels share: the sectors, the spin with its draw, the turning
// onto the drawn sector, the ticks and the button squash.
class SpinWheelBody : public host::Component {
 public:
  // The sector view of each reward, by the reward's index.
  std::map<int, host::Ref<SpinWhellItem>> items;
  host::Ref<ContentSound> sound;

  // The tick: when more than rate / speed seconds of real time have passed.
  void Tick(float speed, float rate, float& last);
  void OnEnable() override;

 protected:
  virtual host::ui::Button* SpinButtonOf() const = 0;
  virtual host::Transform* WheelOf() const = 0;
  virtual float MaxVelocity() const = 0;
  // Half the landing range, in sectors.
  virtual float LandingOffset() const = 0;
  virtual bool& SpinFlag() = 0;
  virtual void Sound(float speed) = 0;
  virtual void RefreshButtons() = 0;
  virtual void OnNoSpin() = 0;
  // After the flag is set, and at the end of every spin.
  virtual void OnSpinFlagChanged() {}

  void BuildWheel();
  void BindRewardedSpin(host::ui::Button* button);
  host::Routine SpinRoutine();

 private:
  host::Routine ButtonRoutine(float scale, float speed);
  host::RoutineHandle buttonRoutine_;
};

// The wheel of the daily and rewarded spins.
class SpinWheel : public SpinWheelBody, public ISounded {
 public:
  static constexpr float spinningMaxVelocity = 500.0f;
  static constexpr float soundRate = 20.0f;

  host::Ref<host::ui::Button> spinButton;
  host::Ref<host::Transform> wheel;
  host::Ref<host::Animation> notEnoughSpins;
  host::Ref<host::ui::Button> rewardedSpinButton;
  host::Ref<host::GameObject> rewardedSpinTimer;
  // Shown in the timer's place while the rewarded spin waits for an advert
  // rather than for a time, so the timer never counts down nothing; may be
  // empty, and the timer then shows as it is.
  host::Ref<host::GameObject> rewardedSpinNoVideo;
  bool spinnig = false;
  float lastTime = -1.0f;

  void Awake() override;
  void Spin();
  void RewardedRefresh();
  std::vector<std::string> GetSoundNames() override { return {"Tick", "ButtonSuccess", "ButtonFailed"}; }
  void Sound(float speed) override { Tick(speed, soundRate, lastTime); }

 protected:
  host::ui::Button* SpinButtonOf() const override;
  host::Transform* WheelOf() const override;
  float MaxVelocity() const override { return spinningMaxVelocity; }
  float LandingOffset() const override { return 0.5f; }
  bool& SpinFlag() override { return spinnig; }
  void RefreshButtons() override { RewardedRefresh(); }
  void OnNoSpin() override;
};

// The wheel with a spin button, a rewarded-spin button and its timer, and
// a come-back message, each optional, with its own speed and tick rate.
class SpinWheenBySpinOrTimer : public SpinWheelBody, public ISounded {
 public:
  float SpinningMaxVelocity = 500.0f;
  host::Ref<host::ui::Button> SpinButton;
  bool IsSpinButtonDisabledTillSpinning = true;
  host::Ref<host::Transform> Wheel;
  host::Ref<host::GameObject> RewardedSpinTimer;
  host::Ref<host::ui::Button> RewardedSpinButton;
  host::Ref<host::GameObject> RewardedSpinDesc;
  host::Ref<host::GameObject> ComeBackLater;
  float PingRate = 20.0f;
  bool isSpinning = false;
  float lastPingTime = -1.0f;

  void Awake() override { LoadWheel(); }
  void LoadWheel();
  void Spin();
  void RefreshWheel();
  std::vector<std::string> GetSoundNames() override { return {"Tick", "ButtonSuccess", "ButtonFailed"}; }
  void Sound(float speed) override { Tick(speed, PingRate, lastPingTime); }

 protected:
  host::ui::Button* SpinButtonOf() const override;
  host::Transform* WheelOf() const override;
  float MaxVelocity() const override { return SpinningMaxVelocity; }
  float LandingOffset() const override { return 0.45f; }
  bool& SpinFlag() override { return isSpinning; }
  void RefreshButtons() override { RefreshWheel(); }
  void OnNoSpin() override { RefreshWheel(); }
  void OnSpinFlagChanged() override { RefreshWheel(); }
};
