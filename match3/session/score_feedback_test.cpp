/*
 * Checks score bonuses and floating score numbers against a live session. The fixture builds a
 * session with one rule, and two helpers add what a test needs: a popup, or a registered number
 * template. Clip lengths are chosen so that a test can step past the popup's clip while a number's
 * clip is still far from its end.
 */
#include "match3/session/score_feedback.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/anim/animation.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/transform.h"
#include "host/ui/widgets.h"
#include "match3/field/content_animator.h"
#include "match3/field/field_types.h"
#include "match3/session/score_effect.h"
#include "match3/session/session_test_fixture.h"
#include "match3/ui/set_sprite_color.h"
#include "match3/ui/ui_types.h"

namespace {

using Kestav::GameCore::Content;
using Kestav::GameCore::ILiveContent;

class ScoreFeedbackTest : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    auto& reg = host::TypeRegistry::Main();
    host::ui::RegisterUiTypes(reg);
    host::RegisterAnimTypes(reg);
    RegisterFieldTypes(reg);
    RegisterSessionTypes(reg);
    RegisterUiTypes(reg);

    auto session = std::make_unique<SessionInfo>();
    session->SetDesign(std::make_unique<LevelDesign>());
    session_ = SessionInfo::SetCurrent(std::move(session));
    host::GameObject& ruleObject = host::GameObject::Create("Rule");
    LevelRule& rule = ruleObject.AddComponent<LevelRule>();
    // Two entries share the name on purpose: taking the last match would pay 7 and paying both
    // would give 57, so a score of 50 proves that the first one was used.
    rule.scoreBonus = {{"Megamatch", 50, "Cheer", "Great", 0}, {"Megamatch", 7, "", "Second of the name", 1}};
    session_->rule = host::Ref<LevelRule>(&rule);
  }

  // The popup with a one-second show clip.
  Feedback& MakePopup() {
    host::GameObject& object = host::GameObject::Create("Feedback");
    auto& anim = object.AddComponent<host::Animation>();
    auto clip = std::make_shared<host::AnimationClip>("Show");
    clip->SetLength(1.f);
    // Nothing plays until the popup's routine starts the clip, so isPlaying tells whether a bonus
    // was shown.
    anim.SetPlayAutomatically(false);
    anim.SetClip(clip);
    // Added after the Animation, because Awake looks that component up on the same object.
    Feedback& popup = object.AddComponent<Feedback>();
    popup.text = host::Ref<host::ui::Text>(&object.AddComponent<host::ui::Text>());
    return popup;
  }

  // A score-effect template with a label, registered with the content; a
  // number stays while its ten-second clip "Effect" plays.
  ScoreEffect& AddEffectTemplate() {
    host::GameObject& t = host::GameObject::Create("ScoreNumber");
    t.SetActive(false);
    t.AddComponent<host::Animation>().SetPlayAutomatically(false);
    auto clip = std::make_shared<host::AnimationClip>("Effect");
    clip->SetLength(10.f);
    t.AddComponent<ContentAnimator>().clips = {{"Effect", clip}};
    auto& effect = t.AddComponent<ScoreEffect>();
    effect.label = host::Ref<host::ui::Text>(&t.AddComponent<host::ui::Text>());
    // The label shows the colour the number was shown in.
    t.AddComponent<SetSpriteColor>().target = SetSpriteColor::Target::Text;
    Content* registry = Content::main();
    registry->cItems.emplace_back(t);
    // Cleared and initialized again so that the template just added to cItems is taken into the
    // registry.
    registry->content = {};
    registry->Initialize();
    return effect;
  }

  SessionInfo* session_ = nullptr;
};

TEST_F(ScoreFeedbackTest, ABonusPaysAndShowsOnceWhileThePopupPlays) {
  Feedback& popup = MakePopup();
  // No frame is stepped before the checks, so they rely on StartRoutine running the routine at
  // once up to its first yield.
  Feedback::Play("Megamatch");
  EXPECT_EQ(session_->GetScore(), 50);
  EXPECT_EQ(popup.text->text, "Great\n<size=60%>+50</size>");
  EXPECT_TRUE(popup.animation->isPlaying());

  // A marker text: if the second call wrote the label again, the marker would be gone.
  popup.text->text = "unchanged";
  Feedback::Play("Megamatch");  // both count, only the first shows
  EXPECT_EQ(session_->GetScore(), 100);
  EXPECT_EQ(popup.text->text, "unchanged");

  // Twelve steps of 0.1 seconds make 1.2, past the one-second clip, so the third bonus is shown
  // again as well as paid.
  for (int frame = 0; frame < 12; ++frame) host::Host::Step(0.1f);
  EXPECT_FALSE(popup.animation->isPlaying());
  Feedback::Play("Megamatch");
  EXPECT_EQ(session_->GetScore(), 150);
  EXPECT_EQ(popup.text->text, "Great\n<size=60%>+50</size>");
}

TEST_F(ScoreFeedbackTest, AnUnknownNameDoesNothing) {
  Feedback& popup = MakePopup();
  Feedback::Play("Multimatch");
  EXPECT_EQ(session_->GetScore(), 0);
  EXPECT_FALSE(popup.animation->isPlaying());
}

// Checks that the field is registered under its name, without which a rule template could not fill
// it. The values are not looked at.
TEST_F(ScoreFeedbackTest, RuleTemplatesReadTheirBonuses) {
  const host::TypeInfo* type = host::TypeRegistry::Main().Find("LevelRule");
  ASSERT_NE(type, nullptr);
  bool found = false;
  for (const host::FieldInfo& field : type->fields) found = found || field.name == "scoreBonus";
  EXPECT_TRUE(found);
}

TEST_F(ScoreFeedbackTest, ScoreNumbersShowPositiveScoresFromTheFirstTemplate) {
  AddEffectTemplate();

  // 0 and -5 both fall below ShowScore's limit of 1, so no copy is made.
  ScoreEffect::ShowScore({1.f, 2.f, 0.f}, 0, ItemColor::Red, 1.f);
  ScoreEffect::ShowScore({1.f, 2.f, 0.f}, -5, ItemColor::Red, 1.f);
  EXPECT_EQ(ILiveContent::Count<ScoreEffect>(), 0);

  // The scale of 2 differs from the default 1, so a forgotten scale would be noticed.
  ScoreEffect::ShowScore({1.f, 2.f, 0.f}, 25, ItemColor::Red, 2.f);
  auto effects = ILiveContent::GetAll<ScoreEffect>();
  ASSERT_EQ(effects.size(), 1u);
  ScoreEffect& shown = *effects[0];
  EXPECT_EQ(shown.label->text, "25");
  EXPECT_TRUE(shown.isStarted);
  EXPECT_TRUE(shown.killAfterLifetime);
  EXPECT_EQ(shown.transform().position(), (host::Vector3{1.f, 2.f, 0.f}));
  EXPECT_EQ(shown.transform().localScale(), (host::Vector3{2.f, 2.f, 2.f}));
  EXPECT_EQ(shown.label->color, RealColors::Get(ItemColor::Red));

  ScoreEffect::ShowScore({}, 3, ItemColor::Universal, 1.f);  // not a real colour: not tinted
  ASSERT_EQ(ILiveContent::Count<ScoreEffect>(), 2);
  // The red number is still alive at index 0, since no frame has passed of its ten-second clip, so
  // the new one is at index 1.
  EXPECT_EQ(ILiveContent::GetAll<ScoreEffect>()[1]->label->color, host::Color::White());
}

// mainReference is static and outlives a single test, so this relies on it reading as empty once
// an earlier test's template is gone.
TEST_F(ScoreFeedbackTest, ScoreNumbersWithoutATemplateShowNothing) {
  ScoreEffect::ShowScore({}, 10, ItemColor::Red, 1.f);
  EXPECT_EQ(ILiveContent::Count<ScoreEffect>(), 0);
}

}  // namespace
