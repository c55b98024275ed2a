/*
 * Registers one named reset that puts the story folder's static state back to empty, so that a
 * dialogue, limit, character or bubble left by one test does not reach the next.
 */
#include "match3/story/test_resets.h"

#include "host/core/test_reset.h"
#include "match3/story/character.h"
#include "match3/story/dialogue.h"
#include "match3/story/dialogue_helper.h"
#include "match3/story/dialogue_settings.h"
#include "match3/story/limit_actions.h"
#include "match3/story/speech_bubble.h"
#include "match3/story/zqk_dialogue.h"

void RegisterStoryTestResets() {
  host::TestReset::Add("match3/story: dialogue statics", [] {
    Dialogue::ResetStatics();
    ZQKDialogue::IsShadedForAutoplayer = false;
    ActionLimitInteractionAdvanced::ResetStatics();
    ActionSettings::KeyPath.reset();
    ActionCharacter::characters.reset();
    ActionCharacter::current.reset();
    DialogueHelper::activeHelper = {};
    ActionHighlightSlots::highlight = {};
    // Six static references, one for each corner and size; a new static bubble must be added here
    // too.
    ActionSay::leftBubble = ActionSay::rightBubble = ActionSay::left1Bubble = {};
    ActionSay::right1Bubble = ActionSay::left2Bubble = ActionSay::right2Bubble = {};
  });
}
