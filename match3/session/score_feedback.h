#pragma once

#include <string>

#include "core/singleton_assistant.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "match3/session/score_bonus.h"

namespace host {
class Animation;
namespace ui {
class Text;
}
}  // namespace host

// The popup that praises a special play and pays its score bonus.
class Feedback : public Kestav::GameCore::SingletonAssistant<Feedback> {
 public:
  static constexpr const char* kTextFormat = "{0}\n<size=60%>+{1}</size>";

  // Its default clip shows and hides the popup.
  host::Ref<host::Animation> animation;
  host::Ref<host::ui::Text> text;

  // The running rule's first bonus of that name, paid and shown by the
  // popup; nothing for a name the rule does not list.
  static void Play(const std::string& name);
  // Pays the bonus; shows it unless the popup is already showing one.
  host::Routine Playing(ScoreBonus bonus);

  void Awake() override;
};
