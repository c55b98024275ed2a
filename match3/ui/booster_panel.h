#pragma once

#include <vector>

#include "host/core/component.h"
#include "host/core/event.h"
#include "host/core/ref.h"

class IBooster;
class BoosterButton;
namespace host {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace host

// A list of booster buttons, filled anew each time it is shown: the
// boosters of one sort the running level offers, each with its count.
class BoosterPanel : public host::Component {
 public:
  enum class Type : int { SingleUse = 0, MultipleUse = 1 };

  host::Ref<BoosterButton> button;
  Type type = Type::SingleUse;
  // The panel on the board; it lists what the level offers during play.
  bool IsOnField = false;
  bool IsIconOnField = false;
  int BoostersLimit = 3;

  void OnEnable() override;

  // The booster suits the running level's rule and at least one of its
  // goals (for the kinds that care).
  static bool Validate(const IBooster* boosterTemplate);
  // The templates of the panel's sort in the order the panel shows them,
  // before the offer test: by name, and past the limit shuffled, those
  // the player owns none of dropped from the end, then cut to the limit.
  std::vector<IBooster*> Offered() const;
};

// One booster with its count, icon, title and description; a click picks
// it for the level, or opens a store page when the player owns none.
class BoosterButton : public host::Component {
 public:
  static constexpr const char* kPressedEvent = "Booster Button Pressed";

  host::Ref<host::ui::Button> button;
  host::Ref<host::ui::Text> counter;
  // Shown instead of the counter while the player owns none.
  host::Ref<host::GameObject> nullCounter;
  host::Ref<host::ui::Image> icon;
  host::Ref<host::ui::Text> title;
  host::Ref<host::ui::Text> description;
  host::Ref<IBooster> template_;

  void Awake() override;
  // Listens to the counters' refresh while enabled, so a button shown
  // again after a run shows the new count.
  void OnEnable() override;
  void OnDisable() override;

  void SetTemplate(IBooster* value);
  virtual void Refresh();
  void OnClick();

 protected:
  // The owned count of the template's item, when the profile services and a
  // profile exist.
  bool OwnedCount(int& n) const;

 private:
  host::Connection refreshConnection_;
};

// The same with rich-text labels.
class BoosterButtonRichText : public BoosterButton {
 public:
  host::Ref<host::ui::Text> titleRichText;
  host::Ref<host::ui::Text> descriptionRichText;
  host::Ref<host::ui::Text> counterRichText;

  void Refresh() override;
};
