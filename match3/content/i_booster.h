#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/live_content.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "match3/field/i_slot_content.h"
#include "match3/meta/item_id.h"

class ContentAnimator;
class ContentSound;
namespace host {
class Component;
class Sprite;
class Transform;
}

// Parents the component's object under the parent (none: left where it is)
// with a reset local transform.
void PlaceUnder(host::Component& component, host::Transform* parent);

// Base of the booster kinds: an inventory item the player spends for an
// effect on the board. Each kind is a template; the booster assistant runs
// a copy of it while the level is in its Booster mode.
class IBooster : public Kestav::GameCore::ILiveContent, public ISounded, public IAnimated {
 public:
  static constexpr const char* kTitleKey = "Booster.Item.{0}.Title";
  static constexpr const char* kDescriptionKey = "Booster.Item.{0}.Description";
  static constexpr const char* kFirstMessageKey = "Booster.Item.{0}.1Message";

  // Texts come from the language texts under the keys above; otherwise from
  // title and description.
  bool localized = true;
  host::Ref<ContentAnimator> animator;
  host::Ref<ContentSound> sound;
  ItemID itemID = ItemID::coin;
  std::shared_ptr<host::Sprite> icon;
  // The picture on the board's panel; may be empty.
  std::shared_ptr<host::Sprite> iconOnField;
  std::string title;
  std::string description;

  void Initialize() override;
  std::vector<std::string> GetSoundNames() override { return {}; }
  std::vector<std::string> GetAnimationNames() override { return {}; }

  // One run of the booster's effect.
  virtual host::Routine Logic() = 0;
  // The message the overlay shows while the booster runs.
  virtual std::string FirstMessage() = 0;
  virtual std::vector<std::string> RequriedLocalizationKeys() const;

  // A key format filled with the name of the booster's item.
  std::string ItemKey(const char* format) const;
  std::string FirstMessageLocalizedKey() const { return ItemKey(kFirstMessageKey); }
  // The text of the first-message key, tags expanded (what most kinds show).
  std::string FirstMessageText() const;
  // The title and description the buttons show.
  std::string TitleText() const;
  std::string DescriptionText() const;
};

// Picked in the boosters menu before the level starts.
class ISingleUseBooster : public IBooster {};

// Picked from the board's panel during play; the player may cancel it while
// it waits for a choice.
class IMultipleUseBooster : public IBooster {
 public:
  bool canceled = false;

  // Starts uncanceled; the base's initialisation is not run.
  void Initialize() override { canceled = false; }
  void Cancel() { canceled = true; }
  bool IsCanceled() const { return canceled; }
};
