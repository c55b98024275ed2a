#include "match3/story/story_types.h"

#include "host/data/type_registry.h"
#include "match3/story/question.h"
#include "match3/story/question_by_exit.h"

void RegisterStoryTypes(host::TypeRegistry& registry) {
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
}
