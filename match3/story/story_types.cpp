/*
 * Describes the story component types to the type registry in a single call. Each Reflect ties a
 * class to a type name and the name of its base, and the chained Field calls add members as pairs
 * of a name and a member pointer. A derived type lists just the fields it adds and reaches the
 * rest through its base's name: MapDialogue names ZQKDialogue, which names Dialogue. Where a base
 * is registered here too, it comes before the types that name it.
 */
#include "match3/story/story_types.h"

#include "host/data/type_registry.h"
#include "match3/story/character.h"
#include "match3/story/dialogue.h"
#include "match3/story/dialogue_helper.h"
#include "match3/story/dialogue_settings.h"
#include "match3/story/question.h"
#include "match3/story/question_by_exit.h"
#include "match3/story/speech_bubble.h"
#include "match3/story/map_dialogue.h"
#include "match3/story/zqk_dialogue.h"

void RegisterStoryTypes(host::TypeRegistry& registry) {
  // The strings repeat the member names letter for letter, descritpion included, so renaming a
  // member means deciding about its string as well; the compiler checks only the pointer.
  host::Reflect<Question>(registry, "Question", "Component")
      .Field("descritpion", &Question::descritpion)
      .Field("title", &Question::title)
      .Field("answerButtons", &Question::answerButtons);
  host::Reflect<QuestionByExit>(registry, "QuestionByExit", "Question")
      .Field("exitButton", &QuestionByExit::exitButton)
      .Field("exitResult", &QuestionByExit::exitResult)
      .Field("answerOne", &QuestionByExit::answerOne)
      .Field("answerVertical", &QuestionByExit::answerVertical)
      .Field("answerHorizontal", &QuestionByExit::answerHorizontal)
      .Field("answerButtonsOne", &QuestionByExit::answerButtonsOne)
      .Field("answerButtonsHorizontal", &QuestionByExit::answerButtonsHorizontal);
  host::Reflect<Dialogue>(registry, "Dialogue", "ILevelExtension")
      .Field("canvas", &Dialogue::canvas)
      .Field("containerT", &Dialogue::containerT)
      .Field("UIBlockers", &Dialogue::UIBlockers);
  host::Reflect<ZQKDialogue>(registry, "ZQKDialogue", "Dialogue")
      .Field("SkipButton", &ZQKDialogue::SkipButton)
      .Field("ShaderLayer", &ZQKDialogue::ShaderLayer)
      .Field("ShaderTransparencyMax", &ZQKDialogue::ShaderTransparencyMax)
      .Field("ShaderOnTime", &ZQKDialogue::ShaderOnTime)
      .Field("ShaderOffTime", &ZQKDialogue::ShaderOffTime);
  // Adds no fields of its own, but still needs its entry to be known under its own name, with
  // ZQKDialogue as base.
  host::Reflect<OnLevelDialogue>(registry, "OnLevelDialogue", "ZQKDialogue");
  host::Reflect<MapDialogue>(registry, "MapDialogue", "ZQKDialogue").Field("Fader", &MapDialogue::Fader);
  host::Reflect<StoryFader>(registry, "StoryFader", "Component")
      .Field("FaderLayer", &StoryFader::FaderLayer)
      .Field("FaderTransparencyMax", &StoryFader::FaderTransparencyMax)
      .Field("FaderOnTime", &StoryFader::FaderOnTime)
      .Field("FaderOffTime", &StoryFader::FaderOffTime)
      .Field("IsKilledAfterAutoFadedIN", &StoryFader::IsKilledAfterAutoFadedIN);
  // Only references and tuning values are listed. The state of a running line, such as clicked,
  // teletypeIndex, teletypeLength and copyOfVertices, stays out because the bubble works it out
  // while it is shown. IAnimated, the second base class, is not named either: an entry carries one
  // base name.
  host::Reflect<SpeechBubble>(registry, "SpeechBubble", "ILiveContent")
      .Field("arrow", &SpeechBubble::arrow)
      .Field("label", &SpeechBubble::label)
      .Field("labelRichText", &SpeechBubble::labelRichText)
      .Field("clickHandler", &SpeechBubble::clickHandler)
      .Field("teletypeWait", &SpeechBubble::teletypeWait)
      .Field("teletypeSpeed", &SpeechBubble::teletypeSpeed)
      .Field("teletypeLetterScale", &SpeechBubble::teletypeLetterScale)
      .Field("teletypeEffectLength", &SpeechBubble::teletypeEffectLength)
      .Field("teletypeShowTimeMin", &SpeechBubble::teletypeShowTimeMin)
      .Field("teletypeShowTimeByChar", &SpeechBubble::teletypeShowTimeByChar)
      .Field("scaleLayer", &SpeechBubble::scaleLayer)
      .Field("scaleNormal", &SpeechBubble::scaleNormal)
      .Field("scale175", &SpeechBubble::scale175)
      .Field("arrowConnector", &SpeechBubble::arrowConnector)
      .Field("arrowConnnectorScale", &SpeechBubble::arrowConnnectorScale);
  host::Reflect<Character>(registry, "Character", "ILiveContent");
  host::Reflect<CharacterPose>(registry, "CharacterPose", "Component")
      .Field("bubbleConnector", &CharacterPose::bubbleConnector);
  host::Reflect<DialogueHelper>(registry, "DialogueHelper", "ILiveContent")
      .Field("HighlightCirclePx", &DialogueHelper::HighlightCirclePx);
  host::Reflect<StoryAnimator>(registry, "StoryAnimator", "Component").Field("Clips", &StoryAnimator::Clips);
}
