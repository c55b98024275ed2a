#pragma once

#include <string>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/routine.h"

class IBooster;
namespace host {
class Animation;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace host

// The overlay over the board while a booster runs: the booster's message
// and a cancel button. Its clips play in real time, whatever the time scale.
class BoosterUI : public host::Component {
 public:
  static constexpr const char* kShowClip = "ScoreBonusShow";
  static constexpr const char* kHideClip = "ScoreBonusHide";

  host::Ref<host::ui::Button> cancel;
  host::Ref<host::ui::Text> Info;
  host::Ref<host::Animation> anim;

  static BoosterUI* main() { return main_.get(); }

  void Awake() override;
  void OnDestroy() override;

  [[nodiscard]] host::Routine Show(IBooster* booster);
  [[nodiscard]] host::Routine Hide();
  [[nodiscard]] host::Routine Play(std::string clip);
  // Cancels the running booster.
  void Cancel();

 private:
  static inline host::Ref<BoosterUI> main_;
};
