// The title shell's thin subclasses: the play scene's memory of pressed and
// clicked buttons, the game menu's level number and the language switch.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "framework/visuals/rich_text_sprite.h"
#include "core/core_types.h"
#include "framework/common/common_types.h"
#include "framework/visuals/visuals_types.h"
#include "host/anim/animation.h"
#include "host/data/host_types.h"
#include "host/data/paths.h"
#include "host/data/templates.h"
#include "host/data/type_registry.h"
#include "host/render/render_types.h"
#include "match3/content/content_types.h"
#include "match3/field/field_types.h"
#include "match3/rules/match_click_rule.h"
#include "match3/rules/rules_types.h"
#include "match3/session/level_rule.h"
#include "match3/session/project.h"
#include "match3/story/story_types.h"
#include "match3/ui/ui_types.h"
#include "title/title_types.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/render/rich_text_mesh.h"
#include "host/testing/scene_fixture.h"
#include "title/qv_game_menu.h"
#include "title/qv_game_scene.h"
#include "title/qv_interactor.h"
#include "title/test_resets.h"
#include "title/zqk_language_selector.h"

namespace Qv {
namespace {

using Functions = QvInteractor::Functions;

class TitleShellTest : public host::testing::SceneFixture {
 protected:
  TitleShellTest() : SceneFixture(RegisterGameTestResets) {}
};

TEST_F(TitleShellTest, ButtonsReportPressesAndReleasesToTheirPlayScene) {
  enum class Step { Press, Drag, Release };
  struct Touch {
    Step step;
    Functions on;
  };
  struct Case {
    const char* what;
    std::vector<Touch> touches;
    Functions clicked;
    bool isSceneClicked;
  };
  const Case cases[] = {
      {"a tooltip press remembers nothing, so its release clicks nothing",
       {{Step::Press, Functions::TooltipReady}, {Step::Release, Functions::TooltipReady}}, Functions::None, false},
      {"a press on Home released on the background is a click of the scene, no function",
       {{Step::Press, Functions::Home}, {Step::Release, Functions::Background}}, Functions::None, true},
      {"a press and release on Exit clicks Exit",
       {{Step::Press, Functions::Exit}, {Step::Release, Functions::Exit}}, Functions::Exit, false},
      {"a release on another function clicks nothing",
       {{Step::Press, Functions::Exit}, {Step::Release, Functions::Home}}, Functions::None, false},
      {"a box dragged and released is a click of the scene",
       {{Step::Press, Functions::Box}, {Step::Drag, Functions::Box}, {Step::Release, Functions::Box}}, Functions::None,
       true},
      {"a release without a press is no click",
       {{Step::Release, Functions::Background}}, Functions::None, false},
      {"a new press forgets the last click",
       {{Step::Press, Functions::Exit}, {Step::Release, Functions::Exit}, {Step::Press, Functions::Home}},
       Functions::None, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host::GameObject& sceneObject = host::GameObject::Create("Play");
    QvGameScene& scene = sceneObject.AddComponent<QvGameScene>();
    int n = 0;
    for (const Touch& touch : c.touches) {
      host::GameObject& button = host::GameObject::Create("Button" + std::to_string(++n));
      button.transform().SetParent(&sceneObject.transform());
      QvInteractor& interactor = button.AddComponent<QvInteractor>();
      interactor.Function = touch.on;
      const host::Vector3 pos(static_cast<float>(n), 2.0f, 0.0f);
      bool handled = false;
      switch (touch.step) {
        case Step::Press: handled = interactor.OnColliderInteractorIsPressedOn(pos); break;
        case Step::Drag: handled = interactor.OnColliderInteractorIsDraggingOn(pos, true); break;
        case Step::Release: handled = interactor.OnColliderInteractorIsReleasedOn(pos, true); break;
      }
      EXPECT_TRUE(handled);
      EXPECT_EQ(interactor.Scene(), &scene);
    }
    EXPECT_EQ(scene.lastClickedButtonFunction, c.clicked);
    EXPECT_EQ(scene.isClickHappened, c.isSceneClicked);
    if (c.touches.back().step == Step::Release) {
      EXPECT_EQ(scene.lastPressedButtonFunction, Functions::None);
    }
  }
}

TEST_F(TitleShellTest, AButtonWithoutAPlaySceneAnswersLikeAPlainTarget) {
  QvInteractor& interactor = host::GameObject::Create("Lone").AddComponent<QvInteractor>();
  EXPECT_FALSE(interactor.OnColliderInteractorIsPressedOn(host::Vector3()));
  EXPECT_FALSE(interactor.OnColliderInteractorIsOverOn(host::Vector3(), true, 0));
  EXPECT_EQ(interactor.Scene(), nullptr);
}

TEST_F(TitleShellTest, TheMenusLevelNumberStaysAtOneOrMoreAndIsShown) {
  struct Case {
    int start;
    bool isIncrease;
    int expected;
  } const cases[] = {{1, false, 1}, {2, false, 1}, {0, false, 0}, {1, true, 2}, {9, true, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + (c.isIncrease ? " up" : " down"));
    host::GameObject& go = host::GameObject::Create("Menu");
    QvGameMenu& menu = go.AddComponent<QvGameMenu>();
    host::GameObject& label = host::GameObject::Create("Restart");
    label.AddComponent<host::RichTextMesh>();
    auto& text = label.AddComponent<Zelvo::Visuals::RichTextSprite>();
    menu.RestartText = host::Ref<Zelvo::Visuals::RichTextSprite>(&text);
    menu.LevelIndex = c.start;
    if (c.isIncrease)
      menu.IncreaseLevel();
    else
      menu.DecreaseLevel();
    EXPECT_EQ(menu.LevelIndex, c.expected);
    EXPECT_EQ(text.Text(), "Level:" + std::to_string(c.expected));
  }
}

TEST_F(TitleShellTest, TheLanguageSwitchStepsRoundTheAvailableCodes) {
  const std::vector<std::string> three{"en", "de", "fr"};
  struct Case {
    std::string current;
    std::vector<std::string> codes;
    int direction;
    std::optional<std::string> chosen;
  } const cases[] = {
      {"fr", three, 1, "en"},  {"fr", three, -1, "de"}, {"en", three, -1, "fr"}, {"en", three, 1, "de"},
      {"it", three, 1, std::nullopt}, {"it", three, -1, "fr"}, {"en", {"en"}, 1, std::nullopt},
      {"en", {}, -1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current + " " + std::to_string(c.direction) + " of " + std::to_string(c.codes.size()));
    EXPECT_EQ(ZQKLanguageSelector::ChooseCode(c.current, c.codes, c.direction), c.chosen);
  }
}

TEST_F(TitleShellTest, TheSampleRulesAreTheTitlesOwnRuleTypes) {
  host::TypeRegistry& registry = host::TypeRegistry::Main();
  host::RegisterHostTypes(registry);
  host::RegisterRenderTypes(registry);
  host::RegisterAnimTypes(registry);
  Kestav::GameCore::RegisterCoreTypes(registry);
  Zelvo::Common::RegisterCommonTypes(registry);
  Zelvo::Visuals::RegisterVisualsTypes(registry);
  RegisterSessionTypes(registry);
  RegisterFieldTypes(registry);
  RegisterRulesTypes(registry);
  RegisterContentTypes(registry);
  RegisterUiTypes(registry);
  RegisterStoryTypes(registry);
  RegisterTitleTypes(registry);
  const std::filesystem::path contentDir = host::Paths::ContentDir();
  host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
  // The plain tap rule stays the kit's own: its level shows the kit's rule.
  const std::pair<const char*, const char*> cases[] = {
      {"SwapRule", "GrelmMatchThreeSwapRule"},    {"ExtendedTapRule", "GrelmMatchClickRule"},
      {"PairRule", "GrelmMatchPairEvolveRule"},   {"EvolveRule", "GrelmMatchPairEvolveRule"},
      {"HalvesRule", "GrelmMatchPairEvolveRule"}, {"StoryRule", "GrelmFinalStoryRule"},
      {"TapRule", "MatchClickRule"},
  };
  for (const auto& [templateName, typeName] : cases) {
    SCOPED_TRACE(templateName);
    host::GameObject* root = host::Templates::Get(templateName);
    ASSERT_NE(root, nullptr);
    LevelRule* rule = root->GetComponent<LevelRule>();
    ASSERT_NE(rule, nullptr);
    const host::TypeInfo* info = registry.Find(typeid(*rule));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->name, typeName);
  }
  host::Paths::SetContentDir(contentDir);
}

}  // namespace
}  // namespace Qv
