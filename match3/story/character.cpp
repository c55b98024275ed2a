/*
 * Shows and hides story characters in the corners of a dialogue. When the dialogue starts, the
 * Show actions emit their characters, inactive, into a static table by corner and template name;
 * Logic then picks from that table and records in a second static map who stands where. Both
 * tables are shared by all character actions and live from OnDialogueStart to OnDialogueComplete,
 * so code that reads them has to expect them empty.
 */
#include "match3/story/character.h"

#include "core/content.h"
#include "host/core/game_object.h"
#include "match3/story/dialogue.h"

using Kestav::GameCore::Content;

void Character::FindPoses() {
  animator = host::Ref<ContentAnimator>(gameObject().GetComponent<ContentAnimator>());
  poses.clear();
  // The true includes inactive children; without it a second call would miss the poses that the
  // first one switched off.
  for (CharacterPose* p : gameObject().GetComponentsInChildren<CharacterPose>(true)) {
    // A pose component on the character's own object is passed over, since switching that object
    // off would hide the whole character.
    if (&p->gameObject() == &gameObject()) continue;
    poses.emplace_back(p);
    p->gameObject().SetActive(false);
  }
}

// The first pose with the name wins. An unknown name leaves currentPose empty and switches all
// poses off.
void Character::SetPose(const std::string& pose) {
  currentPose = host::Ref<CharacterPose>();
  for (const auto& ref : poses)
    if (CharacterPose* p = ref.get(); p != nullptr && p->gameObject().name() == pose) {
      currentPose = ref;
      break;
    }
  for (const auto& ref : poses)
    if (CharacterPose* p = ref.get()) p->gameObject().SetActive(p == currentPose.get());
}

host::Routine Character::Show() {
  // The object is on before its "Show" animation is played; Hide mirrors this and switches off
  // after the animation has ended.
  gameObject().SetActive(true);
  co_await ContentAnimator::PlayAndWaitOn(gameObject(), "Show");
}

host::Routine Character::Hide() {
  co_await ContentAnimator::PlayAndWaitOn(gameObject(), "Hide");
  gameObject().SetActive(false);
}

const char* ActionCharacter::CornerName(Corner c) {
  switch (c) {
    case Corner::Right:
      return "Right";
    case Corner::LeftBehind:
      return "LeftBehind";
    default:
      return "Left";
  }
}

void ActionCharacter::Serialize(pugi::xml_node element) const {
  if (const Character* p = prefab.get()) script::WriteText(element, "prefab", p->gameObject().name());
  // Corner and type are stored as their enum numbers, so renumbering the enums would change the
  // meaning of saved scripts.
  script::WriteInt(element, "corner", static_cast<int>(corner));
  script::WriteInt(element, "type", static_cast<int>(type));
  script::WriteText(element, "pose", pose);
}

void ActionCharacter::Deserialize(const pugi::xml_node& element) {
  if (element.attribute("prefab"))
    prefab = host::Ref<Character>(Content::GetTemplate<Character>(element.attribute("prefab").value()));
  corner = static_cast<Corner>(script::Int(element, "corner", static_cast<int>(corner)));
  type = static_cast<ActionType>(script::Int(element, "type", static_cast<int>(type)));
  pose = script::Text(element, "pose", pose);
}

std::string ActionCharacter::GetDetails() const {
  std::string text = std::string(CornerName(corner)) + ": " + (type == ActionType::Show ? "Show" : "Hide");
  if (type == ActionType::Show) {
    const Character* p = prefab.get();
    text += " " + (p != nullptr ? p->gameObject().name() : std::string("N/A")) + " " + pose;
  }
  return text;
}

Character* ActionCharacter::Shown(Corner c) {
  if (!current) return nullptr;
  auto it = current->find(c);
  return it == current->end() ? nullptr : it->second.get();
}

void ActionCharacter::Empty(Corner c) {
  // The check keeps a late call from touching the map after the dialogue has cleared it.
  if (current) (*current)[c] = host::Ref<Character>();
}

void ActionCharacter::OnDialogueStart() {
  // The first character action of the dialogue creates the shared tables, the others find them in
  // place.
  if (!current) current.emplace(std::map<Corner, host::Ref<Character>>{{Corner::Left, {}}, {Corner::Right, {}}, {Corner::LeftBehind, {}}});
  if (!characters) characters.emplace();
  auto& byName = (*characters)[corner];
  Character* p = prefab.get();
  if (type != ActionType::Show || p == nullptr) return;
  const std::string& name = p->gameObject().name();
  // Several Show actions for the same character and corner share one object. A reference whose
  // object is gone counts as missing, and a new one is made.
  if (byName.contains(name) && byName[name]) return;
  Character* made = Content::Emit<Character>(p);
  if (made == nullptr) return;
  if (dialogue != nullptr)
    if (host::ui::RectTransform* parent = dialogue->containerT.get()) made->transform().SetParent(&parent->transform(), false);
  // Prepared characters stay hidden until Logic shows them.
  made->gameObject().SetActive(false);
  byName[name] = host::Ref<Character>(made);
}

void ActionCharacter::OnDialogueComplete() {
  // The hook runs on every action: the first one kills the characters and clears the tables, and
  // the rest then find nothing to do.
  if (characters)
    for (auto& [c, byName] : *characters)
      for (auto& [n, ref] : byName)
        if (Character* ch = ref.get()) ch->Kill();
  characters.reset();
  current.reset();
}

host::Routine ActionCharacter::Logic() {
  if (Character* shown = Shown(corner)) {
    // The reference notices when the character is destroyed during the wait, which a plain pointer
    // would not.
    host::Ref<Character> ref(shown);
    while (ref && ContentAnimator::IsPlayingOn(ref->gameObject())) co_yield nullptr;
  }
  if (IsSkipped() || type == ActionType::Hide) {
    // Looked up again, because the corner may have changed while the animation was awaited.
    if (Character* shown = Shown(corner)) {
      co_await shown->Hide();
      Empty(corner);
    }
    co_return;
  }
  Character* p = prefab.get();
  if (p == nullptr || !characters) co_return;
  auto& byName = (*characters)[corner];
  auto it = byName.find(p->gameObject().name());
  Character* character = it != byName.end() ? it->second.get() : nullptr;
  if (character == nullptr) co_return;
  Character* shown = Shown(corner);
  // A different character has to leave the corner before the new one comes in.
  if (shown != nullptr && shown != character) {
    co_await shown->Hide();
    Empty(corner);
  }
  character->SetPose(pose);
  // A character already standing here just changes its pose, without a second "Show" animation.
  if (shown == character) co_return;
  (*current)[corner] = host::Ref<Character>(character);
  co_await character->Show();
}

host::Routine ActionCharacter::HideAll(Dialogue& dialogue) {
  (void)dialogue;
  for (Corner c : {Corner::Left, Corner::LeftBehind, Corner::Right}) {
    if (Character* shown = Shown(c)) {
      co_await shown->Hide();
      Empty(c);
    }
  }
}
