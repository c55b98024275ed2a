/*
 * Builds the one table that maps script element names to action factories. It is made on the first
 * call of types() and shared from then on; ActionInfo::Parse finds its classes here.
 */
#include "match3/story/action_info.h"
#include "match3/story/character.h"
#include "match3/story/dialogue_helper.h"
#include "match3/story/dialogue_settings.h"
#include "match3/story/limit_actions.h"
#include "match3/story/map_dialogue.h"
#include "match3/story/speech_bubble.h"
#include "match3/story/wait_actions.h"
#include "match3/story/zqk_dialogue.h"

namespace {
// The fold adds one entry per class; if two classes shared a name, emplace would keep the first.
template <class... Actions>
ActionInfo::Registry Build() {
  ActionInfo::Registry registry;
  (registry.emplace(Actions::kClassName, &Actions::Create), ...);
  return registry;
}
}  // namespace

// Every concrete action class: its class name is its script element name.
const ActionInfo::Registry& ActionInfo::types() {
  // An action class missing from this list still compiles, but Parse returns null for its
  // elements.
  static const Registry registry =
      Build<ActionAddBomb, ActionAnimation, ActionCharacter, ActionDelay, ActionHelper, ActionHelperOnLimits,
            ActionHighlightSlots, ActionLimitInteraction, ActionLimitInteractionAdvanced, ActionSay, ActionSettings,
            ActionShader, ActionSkipButton, ActionUIBlocker, ActionWaitMoves, ActionWaitNextMove,
            ActionWaitNextMoveOnLimit, ActionMoveToReferer, ActionLoadLevel>();
  return registry;
}
