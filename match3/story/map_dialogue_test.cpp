/*
 * Runs scripted map dialogue actions on an opened level map and checks where the camera ends,
 * whether shading is on and which level gets selected. The fixture builds the map and the
 * dialogue, and Run() parses an XML element into an action, starts its routine and steps frames
 * until it ends. Timing tests turn frame counts into seconds with kFrame. The fader test steps
 * more frames after Run(), since the fade goes on when the action's routine has ended.
 */
#include "match3/story/map_dialogue.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/ui/image.h"
#include "match3/meta/horizontal_level_map.h"
#include "match3/meta/level_map_test_fixture.h"
#include "match3/session/level_design.h"

namespace {

// A map opened at level 1 of three parts of ten levels, the first holding the
// reference point "dialogue-5" half a unit past level 5, and a map dialogue on it.
class MapDialogueTest : public LevelMapFixture {
 protected:
  void SetUp() override {
    LevelMapFixture::SetUp();
    Templates();
    LevelMapAssistant& catalogue = Catalogue({10, 10, 10});
    auto* first = dynamic_cast<HorizontalMapLocation*>(catalogue.locationTemplates[0].get());
    host::GameObject& holder = host::GameObject::Create("Referers");
    holder.transform().SetParent(&first->transform(), false);
    host::GameObject& point = host::GameObject::Create("dialogue-5");
    point.transform().SetParent(&holder.transform(), false);
    // The first test expects this point 0.5 to the right of the level 5 button, which puts that
    // button at local x 4.
    point.transform().SetLocalPosition(Vector3(4.5f, 0.0f, 0.0f));
    // The point is attached to the template before OpenMap() runs, so the opened map can find it
    // by name.
    first->RefererPoints = host::Ref<host::GameObject>(&holder);
    Levels(30);
    Pages();
    map = &OpenMap();
    Steps(1);
    host::GameObject& object = host::GameObject::Create("MapDialogue");
    dialogue = &object.AddComponent<MapDialogue>();
    dialogue->SetMapDisplayer(map);
  }

  // The action read from its script element, run on the dialogue; the
  // frames it took.
  template <class Action>
  int Run(const char* script, Action*& action) {
    pugi::xml_document doc;
    doc.load_string(script);
    // owned keeps the action alive after Run() returns; the next Run() destroys it, so a pointer
    // from an earlier call must not be used then.
    owned = ActionInfo::Parse(doc.first_child());
    action = dynamic_cast<Action*>(owned.get());
    // -1 tells that the element gave no action of the requested type; no routine is started.
    if (action == nullptr) return -1;
    action->dialogue = dialogue;
    host::RoutineHandle handle = dialogue->StartRoutine(action->Logic());
    int frames = 0;
    // The cap ends the loop after 1000 frames if the routine never finishes.
    while (host::RoutineScheduler::Main().IsRunning(handle) && frames < 1000) {
      Steps(1);
      ++frames;
    }
    return frames;
  }

  HorizontalLevelMapDisplayer* map = nullptr;
  MapDialogue* dialogue = nullptr;
  std::unique_ptr<ActionInfo> owned;
};

TEST_F(MapDialogueTest, MoveToRefererTakesTheLevelBeforeTheName) {
  ActionMoveToReferer* move = nullptr;
  Run(R"(<ActionMoveToReferer levelIndex="5" refererPoint="dialogue-5" time="0.5"/>)", move);
  ASSERT_NE(move, nullptr);
  EXPECT_NEAR(map->CameraPosition().x, map->GetLevelButton(5)->transform().position().x, 1e-3f);
  // Level index 0 leaves the choice to the name, so the same point now decides the target.
  Run(R"(<ActionMoveToReferer levelIndex="0" refererPoint="dialogue-5" time="0.5"/>)", move);
  EXPECT_NEAR(map->CameraPosition().x, map->GetLevelButton(5)->transform().position().x + 0.5f, 1e-3f);
}

TEST_F(MapDialogueTest, ASkippedMoveIsTenTimesFasterAndShadesAtOnce) {
  ActionMoveToReferer* move = nullptr;
  const int full = Run(R"(<ActionMoveToReferer levelIndex="8" time="2"/>)", move);
  // Takes the camera away from level 8 again, so the skipped move has a distance to cover.
  Run(R"(<ActionMoveToReferer levelIndex="2" time="0.1"/>)", move);
  dialogue->IsSkipping = true;
  const int skipped = Run(R"(<ActionMoveToReferer levelIndex="8" time="2" shader="1"/>)", move);
  EXPECT_TRUE(dialogue->IsShaderOn);
  // Two seconds and the tenth after it, against a fifth of a second.
  EXPECT_NEAR(full * kFrame, 2.1f, 4 * kFrame);
  // A tenth of 2 s is 0.2 s; the tolerance is four frames.
  EXPECT_NEAR(skipped * kFrame, 0.2f, 4 * kFrame);
}

TEST_F(MapDialogueTest, LoadLevelWithoutAFaderDoesNothing) {
  ActionLoadLevel* load = nullptr;
  Run(R"(<ActionLoadLevel levelIndex="3"/>)", load);
  ASSERT_NE(load, nullptr);
  Steps(120);
  EXPECT_EQ(LevelDesign::selected, nullptr);
}

TEST_F(MapDialogueTest, FaderDarkensSelectsTheLevelAfterItsFadeIn) {
  host::GameObject& fadeObject = host::GameObject::Create("Fader");
  StoryFader& fader = fadeObject.AddComponent<StoryFader>();
  host::GameObject& layer = host::GameObject::Create("Layer");
  layer.transform().SetParent(&fadeObject.transform(), false);
  fader.FaderLayer = host::Ref<host::ui::Image>(&layer.AddComponent<host::ui::Image>());
  dialogue->Fader = host::Ref<StoryFader>(&fader);
  Steps(1);
  ActionLoadLevel* load = nullptr;
  Run(R"(<ActionLoadLevel levelIndex="3" fadeOutTime="0"/>)", load);
  // 0.1 s before the fade starts, then a second to full strength.
  Steps(static_cast<int>(std::lround(1.0f / kFrame)) + 6);
  EXPECT_NEAR(fader.FaderTransparency, 1.0f, 1e-4f);
  // The layer's alpha is 0.4 when FaderTransparency is 1, so the latter measures progress and is
  // not the alpha itself.
  EXPECT_NEAR(fader.FaderLayer->color.a, 0.4f, 1e-4f);
  Steps(6);
  ASSERT_NE(LevelDesign::selected, nullptr);
  EXPECT_EQ(LevelDesign::selected->number, 3);
}

}  // namespace
