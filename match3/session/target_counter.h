#pragma once

#include <string>
#include <vector>

#include "framework/visuals/any_sprite.h"
#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/core/transform.h"
#include "host/ui/widgets.h"
#include "match3/field/content_animator.h"
#include "match3/field/i_slot_content.h"
#include "match3/field/item_color.h"

class ILevelGoal;

// The HUD counter of one goal: an icon, a number and the clips "Complete"
// (and "Failed" for the kinds that can show it). The goal writes its value
// into it until the counter is completed.
class TargetCounter : public host::Component, public IAnimated {
 public:
  // The label that shows the value; may be empty.
  host::Ref<host::ui::Text> counter;
  // Where collection flights land and icons are placed.
  host::Ref<host::Transform> nodeTarget;
  host::Ref<ContentAnimator> animator;
  // The goal the counter belongs to.
  host::Ref<ILevelGoal> mode;
  // Set once the counter shows its goal as reached; it then takes no more values.
  bool complete = false;

  void Awake() override;
  std::vector<std::string> GetAnimationNames() override { return {"Complete"}; }

  // Shows the goal as reached: hides the number and plays "Complete".
  virtual void Complete();
  // Binds the counter to a live goal (the running level's HUD).
  virtual void SetGoal(ILevelGoal* goal);
  // Binds the counter to a goal for a preview; nothing here.
  virtual void ReviewGoal(ILevelGoal* goal) { (void)goal; }
  virtual void ShowValue(const std::string& value);

 protected:
  void PlayClip(const std::string& name);
};

// A counter that can show that its goal was missed.
class ITargetCounterByFailed {
 public:
  virtual ~ITargetCounterByFailed() = default;
  virtual void ShowFailedIfNotComplete() = 0;
};

// A counter whose labels sit on a counter object of their own; it can show
// its goal as failed.
class VimoTargetCounter : public TargetCounter, public ITargetCounterByFailed {
 public:
  // Holds the value labels; the counter's own object when empty.
  host::Ref<host::GameObject> CounterObject;
  // When false a value "0" is shown as an empty text.
  bool IsShowingNull = false;
  // The UI label on CounterObject (may be missing).
  host::Ref<host::ui::Text> richTextLabelUI;

  void Awake() override;
  std::vector<std::string> GetAnimationNames() override { return {"Complete", "Failed"}; }
  void Complete() override;
  void ShowValue(const std::string& value) override;
  // Hides the labels and plays "Failed", unless the counter is complete.
  void ShowFailedIfNotComplete() override;

 protected:
  void SetLabelsVisible(bool visible);
};

// A counter of one colour: setting the colour paints its colour setters.
class TargetCounterColor : public VimoTargetCounter {
 public:
  ItemColor _color = ItemColor::Unknown;

  virtual ItemColor color() const { return _color; }
  virtual void SetColor(ItemColor value);
};

// A colour counter that shows a colour icon from the running level's icon set.
class TargetCounterMultiIconColor : public TargetCounterColor {
 public:
  bool IsFailedIcon = false;
  // Icon templates; at least one.
  std::vector<host::Ref<Zelvo::Visuals::AnySprite>> Icons;

  std::vector<std::string> GetAnimationNames() override { return {"Complete", "Failed"}; }
  // Stores the colour and adds an "Icon" of the level's icon set under
  // nodeTarget painted in it (each call adds one); the counter's own colour
  // setters keep their colour.
  void SetColor(ItemColor value) override;
};

// The counter of a multi-icon ingredients goal: the icon of the goal's
// ingredient, and no number while one ingredient is left.
class TargetCounterMultiIconIngredient : public VimoTargetCounter {
 public:
  bool IsFailedIcon = false;
  // Icon templates; at least one.
  std::vector<host::Ref<host::GameObject>> Icons;
  // Where the icon goes; nodeTarget when empty.
  host::Ref<host::Transform> IconContainer;
  // The icon shown now.
  host::Ref<host::GameObject> icon;

  std::vector<std::string> GetAnimationNames() override { return {"Complete", "Failed"}; }
  void Complete() override;
  void SetGoal(ILevelGoal* goal) override;
  void ShowValue(const std::string& value) override;
  void ShowFailedIfNotComplete() override;
  // Replaces the icon by the template at that index (modulo the count), a
  // random one for an index below 0.
  void LoadIcon(int iconIndex);
};

// A panel that fills itself with the counters of the running level's goals
// each time it is enabled.
class TargetPanel : public host::Component {
 public:
  void OnEnable() override;
  // The counters to show, subscribed to their goals and showing their values.
  virtual std::vector<TargetCounter*> EmitCounters();
};

// A panel that shows the goals of the selected level's design, for the
// level popups and the result pages. Its counters do not change once shown.
class TargetPanelPreview : public TargetPanel {
 public:
  enum class PreviewType : int { Target = 0, Complete = 1, Current = 2 };
  PreviewType type = PreviewType::Target;

  std::vector<TargetCounter*> EmitCounters() override;
};

// The preview of the lose page: counters of goals that were not met play "Failed".
class TargetPanelPreviewByFailed : public TargetPanelPreview {
 public:
  std::vector<TargetCounter*> EmitCounters() override;
};
