/*
 * Shows dialogue lines in speech bubbles, types them out letter by letter and waits for a click.
 * ActionSay creates a bubble when the dialogue starts, and its Logic() calls Say() to set up the
 * line, Show() to reveal it and Hide() once it is done. The two sides meet in the flag clicked,
 * which is set by a click or by the typing routine when the reading time runs out. While letters
 * are still appearing, a click only speeds them up, so ending a typed line early takes a second
 * click.
 */
#include "match3/story/speech_bubble.h"

#include <algorithm>
#include <cmath>

#include "core/content.h"
#include "core/errors.h"
#include "core/utils.h"
#include "framework/common/globals.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/math/vector2.h"
#include "host/text/number_format.h"
#include "match3/story/dialogue.h"
#include "match3/story/dialogue_settings.h"
#include "title/zqk_service.h"

using Kestav::GameCore::Content;
using Corner = ActionCharacter::Corner;


void SpeechBubble::Initialize() {
  animator = host::Ref<ContentAnimator>(gameObject().GetComponent<ContentAnimator>());
  if (host::ui::Button* b = clickHandler.get()) {
    // Hidden until Say() has a line to click away.
    b->gameObject().SetActive(false);
    click_ = b->onClick.Add(*this, [this] { OnClick(); });
  }
}

void SpeechBubble::OnClick() {
  if (IsTeletyping()) {
    // The typing loop reads this flag and runs five times faster; more clicks during typing add
    // nothing.
    IsTeletypingClicked = true;
    return;
  }
  clicked = true;
  if (host::ui::Button* b = clickHandler.get()) b->gameObject().SetActive(false);
}

// The cursor runs past the last letter so that this letter can finish growing. With 10 letters and
// an effect length of 5 the limit is 16, while letter 9 has its full size at 14.
bool SpeechBubble::IsTeletyping() const {
  return teletype && labelRichText && gameObject().activeInHierarchy() &&
         teletypeIndex < teletypeEffectLength + static_cast<float>(teletypeLength) + 1.f;
}

// With typed set, a line whose letters are still appearing does not count as up. A bubble without
// a click handler never counts.
bool SpeechBubble::LineIsUp(bool typed) const {
  if (!gameObject().activeInHierarchy() || clicked || (typed && IsTeletyping())) return false;
  const host::ui::Button* click = clickHandler.get();
  return click != nullptr && click->gameObject().activeInHierarchy();
}

// Prepares the whole line before Show(), which reads teletype to decide whether to type. A null
// character, or one without a pose, is allowed and hides the arrow.
void SpeechBubble::Say(const std::string& text, Character* character, bool typeOut) {
  if (host::ui::Text* l = label.get()) l->text = text;
  if (host::ui::Text* l = labelRichText.get()) l->text = text;
  teletype = typeOut;
  CharacterPose* pose = character != nullptr ? character->currentPose.get() : nullptr;
  if (host::ui::RectTransform* a = arrow.get()) {
    if (pose != nullptr) {
      a->gameObject().SetActive(true);
      arrowConnector = pose->bubbleConnector;
      if (host::Transform* c = arrowConnector.get()) {
        host::Vector3 s = a->transform().localScale();
        // Mirrors the arrow towards the speaker: with the arrow at x 3 and the connector at x 1
        // the scale is 1, the other way round -1.
        s.x = a->transform().position().x > c->position().x ? 1.f : -1.f;
        s.z = 1.f;
        a->transform().SetLocalScale(s);
      }
    } else {
      a->gameObject().SetActive(false);
    }
  } else if (arrowConnector && pose != nullptr) {
    characterBubbleConnector = pose->bubbleConnector;
    // Placed at once, so the connector does not spend a frame at the previous speaker's position.
    LateUpdate();
  }
  if (host::Transform* layer = scaleLayer.get()) {
    const float w = static_cast<float>(Zelvo::Common::Globals::ScreenWidth());
    const float h = static_cast<float>(Zelvo::Common::Globals::ScreenHeight());
    // Screens narrower than 1.75 to 1 use scale175: 1024 by 768 is 1.33 and does, 1920 by 1080 is
    // 1.78 and does not. A height of 0 skips the division and takes scaleNormal.
    const float s = h > 0.f && w / h < 1.75f ? scale175 : scaleNormal;
    layer->SetLocalScale(host::Vector3{s, s, s});
  }
  // Clears the click that ended the previous line; otherwise this line would end at once.
  clicked = false;
  if (host::ui::Button* b = clickHandler.get()) b->gameObject().SetActive(true);
}

// Follows the speaker after the frame's updates, so a moving character keeps its bubble attached.
// An arrow is turned and stretched towards the connector; without one, the bubble's own connector
// is moved onto the character's.
void SpeechBubble::LateUpdate() {
  host::ui::RectTransform* a = arrow.get();
  host::Transform* connector = arrowConnector.get();
  if (a != nullptr) {
    if (connector == nullptr || !a->gameObject().activeInHierarchy()) return;
    // Must come before the angle is computed, which uses the local position that results from this
    // move.
    a->transform().SetPosition(connector->position());
    const host::Vector3 local = a->transform().localPosition();
    // An arrow straight below its parent has an atan2 angle of -90, which becomes 270 and, with 90
    // added, 360: no visible turn.
    float angle = std::atan2(local.y, local.x) * 180.f / 3.14159265f;
    if (angle < 0.f) angle += 360.f;
    a->transform().SetLocalEulerAngles(host::Vector3{0.f, 0.f, angle + 90.f});
    host::Transform* parent = a->transform().parent();
    // The length below is divided by this scale, so a parent flattened to 0 is left alone.
    if (parent == nullptr || parent->lossyScale().y == 0.f) return;
    const host::Vector3 d = connector->position() - parent->position();
    host::Vector3 s = a->transform().localScale();
    // Converts the world distance to the parent's units and then to a stretch factor: a distance
    // of 6 under a scale of 0.02 is 300 units and gives 10. The x sign chosen in Say() is kept.
    s.y = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) / parent->lossyScale().y / 30.f;
    s.z = 1.f;
    a->transform().SetLocalScale(s);
  } else if (connector != nullptr) {
    if (host::Transform* target = characterBubbleConnector.get()) {
      connector->SetPosition(target->position());
      connector->SetRotation(target->rotation());
      if (arrowConnnectorScale > 0.f)
        connector->SetLocalScale(host::Vector3{arrowConnnectorScale, arrowConnnectorScale, arrowConnnectorScale});
    }
  }
}

host::Routine SpeechBubble::Show() {
  // The object must be active before typing starts, because the typing loop stops on an inactive
  // one. Letters and the show animation then run side by side.
  gameObject().SetActive(true);
  StartTeleType();
  co_await ContentAnimator::PlayAndWaitOn(gameObject(), "Show");
}

host::Routine SpeechBubble::Hide() {
  co_await ContentAnimator::PlayAndWaitOn(gameObject(), "Hide");
  // Only after the animation, which would not be seen on an inactive object.
  gameObject().SetActive(false);
}

void SpeechBubble::StartTeleType() {
  host::ui::Text* l = labelRichText.get();
  if (!teletype || l == nullptr) return;
  // Say() has just changed the text, so the mesh is rebuilt before its letters and vertices are
  // counted.
  l->ForceMeshUpdate();
  teletypeIndex = 0.f;
  // Marks the first pass, in which RefreshTeleType() goes over every letter instead of stopping at
  // the cursor.
  teletypeIndexLast = -1.f;
  IsTeletypingClicked = false;
  teletypeLength = static_cast<int>(l->characterInfo().size());
  copyOfVertices.resize(static_cast<std::size_t>(l->meshCount()));
  for (int mesh = 0; mesh < l->meshCount(); ++mesh)
    copyOfVertices[static_cast<std::size_t>(mesh)].resize(l->meshVertices(mesh).size());
  // Puts all letters at the start of the curve now, so the full text does not flash up during
  // teletypeWait.
  RefreshTeleType();
  (void)StartRoutine(ShowTeleType());
}

// Each letter grows around its own centre along the letter-scale curve as
// the cursor passes it: those ahead of the cursor sit at the curve's start,
// those more than teletypeEffectLength behind at its end.
void SpeechBubble::RefreshTeleType() {
  host::ui::Text* l = labelRichText.get();
  if (l == nullptr || teletypeIndex == teletypeIndexLast) return;
  int last = teletypeLength - 1;
  if (teletypeIndexLast < 0.f)
    teletypeIndexLast = 0.f;
  else
    last = std::min(static_cast<int>(std::ceil(teletypeIndex)), teletypeLength - 1);
  const std::vector<host::ui::Text::CharacterInfo>& characters = l->characterInfo();
  last = std::min(last, static_cast<int>(characters.size()) - 1);
  for (int i = 0; i <= last; ++i) {
    const auto letter = static_cast<float>(i);
    // With an effect length of 5 and the cursor at 7, letter 4 is at 0.6. The branches below clamp
    // the ends: letters up to 2 get 1, and letters from 7 on get 0.
    float growth = (teletypeIndex - letter) / teletypeEffectLength;
    if (teletypeIndex - teletypeEffectLength >= letter)
      growth = 1.f;
    else if (teletypeIndex <= letter)
      growth = 0.f;
    const float scale = teletypeLetterScale.Evaluate(growth);
    const host::ui::Text::CharacterInfo& c = characters[static_cast<std::size_t>(i)];
    if (!c.isVisible || c.meshIndex < 0 || static_cast<std::size_t>(c.meshIndex) >= copyOfVertices.size()) continue;
    const std::vector<host::Vector3>& source = l->meshVertices(c.meshIndex);
    std::vector<host::Vector3>& target = copyOfVertices[static_cast<std::size_t>(c.meshIndex)];
    const auto first = static_cast<std::size_t>(c.vertexIndex);
    // A letter is a quad of four vertices. The mesh can have changed size since the copies were
    // made, so a quad that no longer fits in both is skipped.
    if (first + 4 > source.size() || first + 4 > target.size()) continue;
    const host::Vector3 centre = (source[first] + source[first + 1] + source[first + 2] + source[first + 3]) * 0.25f;
    // Scales around the letter's centre: at scale 0.5 a corner 2 units away moves to 1 unit, while
    // the centre stays put.
    for (std::size_t k = first; k < first + 4; ++k) target[k] = (source[k] - centre) * scale + centre;
  }
  for (int mesh = 0; mesh < l->meshCount() && static_cast<std::size_t>(mesh) < copyOfVertices.size(); ++mesh)
    l->UpdateVertexData(mesh, copyOfVertices[static_cast<std::size_t>(mesh)]);
}

host::Routine SpeechBubble::ShowTeleType() {
  co_await host::WaitSeconds{teletypeWait};
  const float end = teletypeEffectLength + static_cast<float>(teletypeLength) + 1.f;
  while (teletypeIndex < end && gameObject().activeInHierarchy()) {
    RefreshTeleType();
    co_yield nullptr;
    // teletypeSpeed is the seconds per letter, so smaller is faster: at 0.05 a frame of 0.02 s
    // moves the cursor 0.4 letters, and after a click 2 letters.
    teletypeIndex += host::Time::DeltaTime() / (IsTeletypingClicked ? teletypeSpeed / 5.f : teletypeSpeed);
  }
  // The loop ends after moving the cursor, so the last step still has to be drawn.
  RefreshTeleType();
  // Reading time grows with the text but has a floor: 30 letters at 0.05 s each make 1.5 s, which
  // a minimum of 2 raises to 2.
  float showTime = std::max(teletypeShowTimeMin, teletypeShowTimeByChar * static_cast<float>(teletypeLength));
  while (true) {
    // A bubble hidden in the meantime stops the countdown without setting clicked.
    if (!gameObject().activeInHierarchy()) co_return;
    if (showTime <= 0.f) {
      // Counts as a click, so the waiting ActionSay::Logic() goes on without the player.
      clicked = true;
      co_return;
    }
    co_yield nullptr;
    showTime -= host::Time::DeltaTime();
  }
}

// ---- ActionSay -------------------------------------------------------------------------

host::Ref<SpeechBubble>& ActionSay::bubble() {
  const bool right = corner == Corner::Right;
  if (size == 1) return right ? right1Bubble : left1Bubble;
  if (size == 2) return right ? right2Bubble : left2Bubble;
  // Every size other than 1 and 2 shares the pair without a number.
  return right ? rightBubble : leftBubble;
}

std::vector<host::Ref<SpeechBubble>*> ActionSay::Slots() {
  return {&leftBubble, &rightBubble, &left1Bubble, &right1Bubble, &left2Bubble, &right2Bubble};
}

std::string ActionSay::TemplateName(Corner corner, int size) {
  std::string name = ActionCharacter::CornerName(corner);
  // Size 0 adds no number; size 1 puts a 1 between the corner's name and the suffix.
  if (size > 0) name += host::text::ToString(size);
  return name + "SpeechBubble";
}

void ActionSay::Serialize(pugi::xml_node element) const {
  script::WriteInt(element, "corner", static_cast<int>(corner));
  script::WriteInt(element, "size", size);
  script::WriteBool(element, "teletype", teletype);
  script::WriteBool(element, "localized", localized);
  // Only the field in use is written, so the unused one of key and text is lost on saving.
  if (localized)
    script::WriteText(element, "key", key);
  else
    script::WriteText(element, "text", text);
}

void ActionSay::Deserialize(const pugi::xml_node& element) {
  corner = static_cast<Corner>(script::Int(element, "corner", static_cast<int>(corner)));
  size = script::Int(element, "size", size);
  teletype = script::BoolEquals1(element, "teletype", teletype);
  // Read before key and text because it decides which of them is read; the other keeps its value.
  localized = script::BoolEquals1(element, "localized", localized);
  if (localized)
    key = script::Text(element, "key", key);
  else
    text = script::Text(element, "text", text);
}

void ActionSay::OnDialogueStart() {
  host::Ref<SpeechBubble>& slot = bubble();
  // A filled slot is kept, so a second start does not create another bubble.
  if (slot) return;
  const std::string name = TemplateName(corner, size);
  SpeechBubble* made = nullptr;
  try {
    made = Content::Emit<SpeechBubble>(std::string_view(name));
  } catch (const std::exception&) {
    // A template that throws and one that yields null are handled alike below.
    made = nullptr;
  }
  if (made == nullptr) {
    // The line still runs, without a bubble, so the dialogue goes on.
    host::Log::Warning("ActionSay: OnDialogueStart: no speech bubble template \"" + name + "\"");
    return;
  }
  slot = host::Ref<SpeechBubble>(made);
  if (dialogue != nullptr)
    if (host::ui::RectTransform* parent = dialogue->containerT.get()) made->transform().SetParent(&parent->transform(), false);
  if (auto* rect = made->gameObject().GetComponent<host::ui::RectTransform>()) {
    // Anchors from 0 to 1 with zero offsets stretch the bubble over its whole parent.
    rect->SetAnchorMin(host::Vector2(0.f, 0.f));
    rect->SetAnchorMax(host::Vector2(1.f, 1.f));
    rect->SetOffsetMin(host::Vector2(0.f, 0.f));
    rect->SetOffsetMax(host::Vector2(0.f, 0.f));
  }
  made->transform().SetLocalScale(host::Vector3{1.f, 1.f, 1.f});
  // Stays hidden until Show(), which also lets Logic() see that it has yet to be shown.
  made->gameObject().SetActive(false);
}

void ActionSay::OnDialogueComplete() {
  host::Ref<SpeechBubble>& slot = bubble();
  if (SpeechBubble* b = slot.get()) b->Kill();
  // Emptied so that the next OnDialogueStart() creates a new bubble.
  slot = host::Ref<SpeechBubble>();
}

std::string ActionSay::Line() const {
  if (!localized) return text;
  const std::string path = ActionSettings::KeyPath.value_or("");
  return Qv::ZQKService::GetFormatedLanguage(host::text::FormatComposite(localizationKeyPathI2, path, key));
}

host::Routine ActionSay::Logic() {
  // A copy of the reference, tested again after each wait, because the bubble may be destroyed
  // while the routine is suspended.
  host::Ref<SpeechBubble> ref = bubble();
  if (IsSkipped()) {
    // A skipped line shows nothing, but it still clears away a bubble left on screen.
    if (SpeechBubble* b = ref.get(); b != nullptr && b->IsShown()) co_await b->Hide();
    co_return;
  }
  SpeechBubble* b = ref.get();
  if (b == nullptr) co_return;
  b->Say(Line(), ActionCharacter::Shown(corner), teletype);
  if (!b->IsShown()) co_await b->Show();
  // A click that arrives during typing is not enough: the line ends only when clicked is set and
  // the letters are done. Skipping the dialogue breaks the wait at any point.
  while (ref && (!ref->clicked || ref->IsTeletyping())) {
    if (IsSkipped()) break;
    co_yield nullptr;
  }
  if (ref) co_await ref->Hide();
}

bool ActionSay::ClickOnBubble() {
  // Only the first shown bubble in slot order gets the click; false tells the caller that none was
  // shown.
  for (host::Ref<SpeechBubble>* slot : Slots())
    if (SpeechBubble* b = slot->get(); b != nullptr && b->IsShown()) {
      b->OnClick();
      return true;
    }
  return false;
}

host::Routine ActionSay::HideAll(Dialogue& dialogue) {
  (void)dialogue;
  // Bubbles are hidden one after another, each waiting for the animation of the one before.
  for (host::Ref<SpeechBubble>* slot : Slots())
    if (SpeechBubble* b = slot->get(); b != nullptr && b->IsShown()) co_await b->Hide();
}

std::string ActionSay::GetDetails() const {
  std::string details = std::string(ActionCharacter::CornerName(corner)) + ":";
  if (size > 0) details += "(" + host::text::ToString(size) + ")";
  // The "@" marks a localization key as opposed to literal text: size 1 with key "intro" ends in
  // ":(1) @intro".
  return details + " " + (localized ? "@" + key : text);
}

std::vector<std::pair<std::string, std::string>> ActionSay::GetState() const {
  return {{"Last Speach", std::string(ActionCharacter::CornerName(corner)) + ": " + (localized ? "@" + key : text)}};
}
