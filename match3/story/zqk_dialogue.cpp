/*
 * Runs the skip button and the shade of a dialogue, together with the script actions that drive
 * them. An action arms a label through SetSkipOn; a click, or the base dialogue's IsSkipped flag,
 * then leads to SkipTo, after which IsActionSkipped passes over actions until a mark with the
 * armed label turns up. IsSkipButtonOn and IsShaderOn hold only the wanted state:
 * ProcessSkipButton and Update bring the button and the shade there over the following frames. The
 * actions reach all this through AsZQK and do nothing under another kind of dialogue.
 */
#include "match3/story/zqk_dialogue.h"

#include <algorithm>

#include "host/core/time.h"
#include "host/ui/widgets.h"
#include "match3/session/session_info.h"
#include "match3/story/dialogue_helper.h"
#include "match3/story/limit_actions.h"
#include "title/zqk_service.h"

ZQKDialogue* AsZQK(Dialogue* dialogue) { return dynamic_cast<ZQKDialogue*>(dialogue); }

void ZQKDialogue::Setup(const LevelExtensionInfo& record) {
  LoadSkip();
  LoadShader();
  if (host::GameObject* button = SkipButton.get())
    if (auto* b = button->GetComponent<host::ui::Button>()) skipClick_ = b->onClick.Add(*this, [this] { Skip(); });
  Dialogue::Setup(record);
}

std::vector<std::string> ZQKDialogue::GetAnimationNames() {
  std::vector<std::string> names{"SkipShow", "SkipHide"};
  for (std::string& n : Dialogue::GetAnimationNames()) names.push_back(std::move(n));
  return names;
}

void ZQKDialogue::LoadSkip() {
  IsSkipping = false;
  SkipLabel.reset();
  IsSkipAnimation = false;
  IsSkipButtonOn = false;
  if (host::GameObject* button = SkipButton.get()) button->SetActive(false);
}

void ZQKDialogue::LoadShader() {
  IsShaderOn = false;
  shaderTransparency = 0.f;
  IsShaderPaused = false;
  if (host::ui::Image* shade = ShaderLayer.get()) shade->gameObject().SetActive(false);
}

// An absent or empty label disarms instead, so the button is not offered without a target. Arming
// also ends a skip that is still running.
void ZQKDialogue::SetSkipOn(const std::optional<std::string>& label) {
  if (!label || label->empty()) {
    ClearSkip();
    return;
  }
  IsSkipping = false;
  SkipLabel = label;
  SetSkipButton(true);
}

void ZQKDialogue::ClearSkip() {
  if (!SkipLabel || SkipLabel->empty()) return;
  IsSkipping = false;
  SkipLabel.reset();
  SetSkipButton(false);
}

// One ProcessSkipButton routine at a time: while it is at work, changing the flag is enough,
// because the routine compares the flag again after its yield.
void ZQKDialogue::SetSkipButton(bool on) {
  if (IsSkipButtonOn == on) return;
  IsSkipButtonOn = on;
  if (!IsSkipAnimation) (void)StartRoutine(ProcessSkipButton());
}

void ZQKDialogue::SkipTo(const std::optional<std::string>& label) {
  IsSkipping = true;
  // Without a label the one armed earlier stays the target; the button's own click relies on this.
  if (label && !label->empty()) SkipLabel = label;
  SetSkipButton(false);
  Qv::ZQKService::xTest("Dialogue.SkipTo: " + SkipLabel.value_or(""));
  DialogueHelper::StopActive();
  SetUIBlockers(true);
  ActionHighlightSlots::Hide();
}

bool ZQKDialogue::IsActionSkipped(ActionInfo* action) {
  if (!IsSkipping) return false;
  if (action == nullptr) return true;
  // Only a Label or SkipOff mark can end the skip. Armed with "end", a Label mark "end" returns
  // false and so runs itself, while a SkipOn action carrying "end" is passed over like the rest.
  if (auto* mark = dynamic_cast<ActionSkipButton*>(action);
      mark != nullptr &&
      (mark->type == ActionSkipButton::Types::Label || mark->type == ActionSkipButton::Types::SkipOff) &&
      mark->labelID == SkipLabel) {
    ClearSkip();
    return false;
  }
  return true;
}

host::Routine ZQKDialogue::ProcessSkipButton() {
  if (IsSkipAnimation) co_return;
  IsSkipAnimation = true;
  while (true) {
    // Copied before the yield so that a change during it is noticed: if on is true and
    // SetSkipButton(false) comes in meanwhile, the loop goes round once more and plays SkipHide.
    const bool on = IsSkipButtonOn;
    if (host::GameObject* button = SkipButton.get()) button->SetActive(on);
    ContentAnimator::PlayOn(gameObject(), on ? "SkipShow" : "SkipHide");
    co_yield nullptr;
    if (IsSkipButtonOn == on) break;
  }
  IsSkipAnimation = false;
}

void ZQKDialogue::Update() {
  if (Dialogue::IsSkipped) {
    // Consumed even when the button is off, so an early request does not fire once the button
    // appears.
    Dialogue::IsSkipped = false;
    if (IsSkipButtonOn) SkipTo(std::nullopt);
  }
  host::ui::Image* shade = ShaderLayer.get();
  if (shade == nullptr) return;
  const float before = shaderTransparency;
  const float dt = host::Time::DeltaTime();
  // Both times are for a full ramp: with ShaderOffTime at 0.5, a frame of 0.1 s lowers the value
  // by 0.2.
  if (!IsShaderOn || IsShaderPaused || IsSkipping)
    shaderTransparency = std::max(0.f, shaderTransparency - dt / ShaderOffTime);
  else
    shaderTransparency = std::min(1.f, shaderTransparency + dt / ShaderOnTime);
  // The clamps return exactly 0 or 1 at the ends, so a settled shade compares equal and the image
  // is left alone.
  if (shaderTransparency == before) return;
  if (shaderTransparency > 0.f) {
    shade->color.a = shaderTransparency * ShaderTransparencyMax;
    shade->gameObject().SetActive(true);
  } else {
    shade->gameObject().SetActive(false);
  }
  IsShadedForAutoplayer = shaderTransparency > 0.f;
}

bool OnLevelDialogue::IsShowable() {
  SessionInfo* session = SessionInfo::current();
  return session != nullptr && session->isPlaying;
}

// ---- ActionSkipButton ------------------------------------------------------------

void ActionSkipButton::Serialize(pugi::xml_node element) const {
  script::WriteInt(element, "type", static_cast<int>(type));
  script::WriteText(element, "label", labelID && !labelID->empty() ? *labelID : "-");
}

// "-" is the written form of no label and reads back as none; a missing attribute keeps the label
// already set.
void ActionSkipButton::Deserialize(const pugi::xml_node& element) {
  type = static_cast<Types>(script::Int(element, "type", static_cast<int>(type)));
  if (element.attribute("label")) {
    std::string label = script::Text(element, "label", "");
    if (label.empty() || label == "-")
      labelID.reset();
    else
      labelID = label;
  }
}

host::Routine ActionSkipButton::Logic() {
  ZQKDialogue* d = AsZQK(dialogue);
  if (d == nullptr || IsSkipped()) co_return;
  switch (type) {
    case Types::SkipOn:
      d->SetSkipOn(labelID);
      break;
    case Types::SkipOff:
      d->ClearSkip();
      break;
    case Types::SkipIfNoLimitedInteraction:
      // With no input limit active the script jumps at once; otherwise the player is merely
      // offered the button.
      if (ActionLimitInteractionAdvanced::activeLimitType == ActionLimitInteractionAdvanced::LimitTypes::NoActive)
        d->SkipTo(labelID);
      else
        d->SetSkipOn(labelID);
      break;
    // Running a label has no effect; it matters only as the target IsActionSkipped looks for.
    case Types::Label:
      break;
  }
}

void ActionSkipButton::OnDialogueComplete() {
  if (ZQKDialogue* d = AsZQK(dialogue)) d->ClearSkip();
}

// ---- ActionShader ----------------------------------------------------------------

host::Routine ActionShader::Logic() {
  // A skipped action asks for the shade off even when isOn is set, so the screen does not darken
  // again once the skip ends.
  if (ZQKDialogue* d = AsZQK(dialogue)) d->SetShader(IsSkipped() ? false : isOn);
  co_return;
}

void ActionShader::OnDialogueComplete() {
  if (ZQKDialogue* d = AsZQK(dialogue)) d->SetShader(false);
}
