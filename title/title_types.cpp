#include "title/title_types.h"

#include "title/grelm_level_map.h"

#include "host/data/type_registry.h"
#include "host/ui/controls.h"
#include "host/ui/text.h"
#include "match3/session/level_rule_helper.h"
#include "title/example.h"
#include "title/grelm_final_story_rule.h"
#include "title/grelm_match_click_rule.h"
#include "title/grelm_match_pair_evolve_rule.h"
#include "title/grelm_match_three_swap_rule.h"
#include "framework/visuals/any_sprite.h"
#include "framework/visuals/rich_text_sprite.h"
#include "title/qv_game_menu.h"
#include "title/qv_game_scene.h"
#include "title/qv_interactor.h"
#include "title/zqk_language_selector.h"
#include "title/zqk_level_assistant.h"
#include "title/grelm_service.h"
#include "title/qv_globals.h"
#include "title/zqk_service.h"
#include "title/zqk_service_platform.h"

namespace Qv {

void RegisterTitleTypes(host::TypeRegistry& registry) {
  RegisterQvGlobalsTypes(registry);
  RegisterLevelMapTypes(registry);
  using Partners = ZQKService::Partners;
  host::RegisterEnum<Partners>(registry, "ZQKService.Partners",
                               {{"VaskGames", Partners::VaskGames},
                                {"Hurlow", Partners::Hurlow},
                                {"Mapsy", Partners::Mapsy},
                                {"Trevanel", Partners::Trevanel},
                                {"Vrelta", Partners::Vrelta},
                                {"Skorin", Partners::Skorin},
                                {"Pellum", Partners::Pellum}});
  using Filters = ZQKService::PlatformFilters;
  host::RegisterEnum<Filters>(registry, "ZQKService.PlatformFilters",
                              {{"IsLife", Filters::IsLife},
                               {"IsCoinStore", Filters::IsCoinStore},
                               {"IsFreeCoin", Filters::IsFreeCoin},
                               {"UICanvasHeight", Filters::UICanvasHeight},
                               {"IsIAP", Filters::IsIAP},
                               {"IsAdverts", Filters::IsAdverts},
                               {"IsSocials", Filters::IsSocials},
                               {"IsRating", Filters::IsRating},
                               {"IsExit", Filters::IsExit},
                               {"IsMultiProfiles", Filters::IsMultiProfiles}});
  using Actions = ZQKServicePlatformFilter::FilterActions;
  host::RegisterEnum<Actions>(registry, "ZQKServicePlatformFilter.FilterActions",
                              {{"Activate", Actions::Activate},
                               {"Deactivate", Actions::Deactivate},
                               {"UnlockButton", Actions::UnlockButton},
                               {"LockButton", Actions::LockButton}});

  host::Reflect<ZQKService>(registry, "ZQKService", "Component")
      .Field("xLevelStart", &ZQKService::xLevelStart)
      .Field("xTestLog", &ZQKService::xTestLog)
      .Field("xTestLogOnConsole", &ZQKService::xTestLogOnConsole)
      .Field("xTestLogFileNamePrefix", &ZQKService::xTestLogFileNamePrefix)
      .Field("xTesterCodes", &ZQKService::xTesterCodes)
      .Field("xTesterLogin", &ZQKService::xTesterLogin)
      .Field("xTesterPrefsID", &ZQKService::xTesterPrefsID)
      .Field("BenefitAtLoseAddition", &ZQKService::BenefitAtLoseAddition)
      .Field("BenefitByMoveUsedRatioP", &ZQKService::BenefitByMoveUsedRatioP)
      .Field("BenefitMoveRangeMaxOffset", &ZQKService::BenefitMoveRangeMaxOffset)
      .Field("BenefitMoveRangeMaxRatio", &ZQKService::BenefitMoveRangeMaxRatio)
      .Field("BenefitCentreValueForMoves", &ZQKService::BenefitCentreValueForMoves)
      .Field("BenefitMeasuringLoseMovesForColorGoal", &ZQKService::BenefitMeasuringLoseMovesForColorGoal)
      .Field("BenefitMeasuringLoseMovesForIngredientGoal", &ZQKService::BenefitMeasuringLoseMovesForIngredientGoal)
      .Field("BenefitMeasuringLoseMovesForGlassGoal", &ZQKService::BenefitMeasuringLoseMovesForGlassGoal)
      .Field("BenefitMeasuringLoseMovesForStoneGoal", &ZQKService::BenefitMeasuringLoseMovesForStoneGoal)
      .Field("BenefitMeasuringLoseMovesForSandwichGoal", &ZQKService::BenefitMeasuringLoseMovesForSandwichGoal)
      .Field("BenefitMeasuringLoseMovesForSome", &ZQKService::BenefitMeasuringLoseMovesForSome)
      .Field("TutorialButtonForShop", &ZQKService::TutorialButtonForShop)
      .Field("TutorialButtonForSpining", &ZQKService::TutorialButtonForSpining)
      .Field("Partner", &ZQKService::Partner)
      .Field("UICanvasScaler", &ZQKService::UICanvasScaler)
      .Field("DefaultLevelRuleHelper", &ZQKService::DefaultLevelRuleHelper)
      .Field("CreatedLevelRuleHelpers", &ZQKService::CreatedLevelRuleHelpers)
      .Field("CustomCursor", &ZQKService::CustomCursor)
      .Field("CustomCursorCameraSize", &ZQKService::CustomCursorCameraSize)
      .Field("CustomCursorTimer", &ZQKService::CustomCursorTimer)
      .Method("xTestSendLog", &ZQKService::xTestSendLog);
  host::Reflect<GrelmService>(registry, "GrelmService", "ZQKService");
  host::Reflect<GrelmMatchPairEvolveRule>(registry, "GrelmMatchPairEvolveRule", "MatchPairEvolveRule");
  // The title shell: its play scene, game menu, buttons, language switch,
  // level assistant and rules.
  using Functions = QvInteractor::Functions;
  host::RegisterEnum<Functions>(registry, "QvInteractor.Functions",
                                {{"None", Functions::None},
                                 {"Background", Functions::Background},
                                 {"Box", Functions::Box},
                                 {"Home", Functions::Home},
                                 {"Rules", Functions::Rules},
                                 {"Facebook", Functions::Facebook},
                                 {"Exit", Functions::Exit},
                                 {"Continue", Functions::Continue},
                                 {"TooltipReady", Functions::TooltipReady}});
  host::Reflect<QvGameScene>(registry, "QvGameScene", "SessionScene").Field("Score", &QvGameScene::Score);
  host::Reflect<QvGameMenu>(registry, "QvGameMenu", "SessionMenu")
      .Field("RestartText", &QvGameMenu::RestartText)
      .Field("MovesText", &QvGameMenu::MovesText)
      .Field("ScoreText", &QvGameMenu::ScoreText)
      .Field("NoMoreMoves", &QvGameMenu::NoMoreMoves)
      .Field("LevelIndex", &QvGameMenu::LevelIndex)
      .Method("IncreaseLevel", &QvGameMenu::IncreaseLevel)
      .Method("DecreaseLevel", &QvGameMenu::DecreaseLevel);
  host::Reflect<QvInteractor>(registry, "QvInteractor", "ColliderInteractor")
      .Field("Function", &QvInteractor::Function);
  host::Reflect<ZQKLanguageSelector>(registry, "ZQKLanguageSelector", "Component")
      .Field("next", &ZQKLanguageSelector::next)
      .Field("previous", &ZQKLanguageSelector::previous)
      .Method("Select", &ZQKLanguageSelector::Select);
  host::Reflect<ZQKLevelAssistant>(registry, "ZQKLevelAssistant", "LevelAssistant")
      .Field("FirstPage", &ZQKLevelAssistant::FirstPage)
      .Field("FirstPageIsForced", &ZQKLevelAssistant::FirstPageIsForced);
  host::Reflect<GrelmMatchThreeSwapRule>(registry, "GrelmMatchThreeSwapRule", "ExtendedMatchThreeSwapRule");
  host::Reflect<GrelmMatchClickRule>(registry, "GrelmMatchClickRule", "ExtendedMatchClickRule");
  host::Reflect<GrelmFinalStoryRule>(registry, "GrelmFinalStoryRule", "StoryRule");
  // A profile's name has no file form: a missing name is the default one
  // (see ZQKServicePlatform::Name). Nor has the minimum field area, which
  // keeps (0, 0) in files.
  host::Reflect<ZQKServicePlatform>(registry, "ZQKServicePlatform", "Component")
      .Field("Platforms", &ZQKServicePlatform::Platforms)
      .Field("Partners", &ZQKServicePlatform::Partners)
      .Field("IsLife", &ZQKServicePlatform::IsLife)
      .Field("IsCoinStore", &ZQKServicePlatform::IsCoinStore)
      .Field("IsFreeCoin", &ZQKServicePlatform::IsFreeCoin)
      .Field("UICanvasHeight", &ZQKServicePlatform::UICanvasHeight)
      .Field("IsIAP", &ZQKServicePlatform::IsIAP)
      .Field("IsAdverts", &ZQKServicePlatform::IsAdverts)
      .Field("IsSocials", &ZQKServicePlatform::IsSocials)
      .Field("IsRating", &ZQKServicePlatform::IsRating)
      .Field("IsTapping", &ZQKServicePlatform::IsTapping)
      .Field("IsExit", &ZQKServicePlatform::IsExit)
      .Field("IsMultiProfiles", &ZQKServicePlatform::IsMultiProfiles);
  host::Reflect<ZQKServicePlatformFilter>(registry, "ZQKServicePlatformFilter", "Component")
      .Field("Filter", &ZQKServicePlatformFilter::Filter)
      .Field("IsTrue", &ZQKServicePlatformFilter::IsTrue)
      .Field("IsFalse", &ZQKServicePlatformFilter::IsFalse)
      .Field("MinValue", &ZQKServicePlatformFilter::MinValue)
      .Field("MaxValue", &ZQKServicePlatformFilter::MaxValue)
      .Field("DefaultValue", &ZQKServicePlatformFilter::DefaultValue)
      .Field("FilterObject", &ZQKServicePlatformFilter::FilterObject)
      .Field("Action", &ZQKServicePlatformFilter::Action);
  // The mail test form.
  host::Reflect<Example>(registry, "Example", "Component")
      .Field("resultText", &Example::resultText)
      .Field("SMTPClient", &Example::SMTPClient)
      .Field("SMTPPort", &Example::SMTPPort)
      .Field("UserName", &Example::UserName)
      .Field("UserPass", &Example::UserPass)
      .Field("To", &Example::To)
      .Field("Subject", &Example::Subject)
      .Field("Body", &Example::Body)
      .Field("AttachFile", &Example::AttachFile)
      .Method("sendEmail", &Example::sendEmail);
}

}  // namespace Qv
