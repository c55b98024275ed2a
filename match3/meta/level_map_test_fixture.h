/*
 * Builds in code the objects a horizontal level map is tested against. SetUp registers the
 * reflected types and installs a new current user. A test then calls Scene, or Templates,
 * Catalogue, Levels and Pages separately, marks progress with Complete and Presented, opens the
 * map with OpenMap and advances it with Steps. Templates and holder objects stay switched off;
 * OpenMap alone activates what it makes. Page requests collect in shown, by name and in order.
 */
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <algorithm>
#include <gtest/gtest.h>

#include "core/content.h"
#include "core/core_types.h"
#include "host/anim/animation_curve.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/transform.h"
#include "host/data/device.h"
#include "host/data/host_types.h"
#include "host/data/type_registry.h"
#include "host/physics2d/collider2d.h"
#include "host/physics2d/physics2d_types.h"
#include "host/render/camera.h"
#include "host/render/render_types.h"
#include "match3/meta/horizontal_level_map.h"
#include "match3/meta/level_button.h"
#include "match3/meta/meta_types.h"
#include "match3/meta/profile_test_fixture.h"
#include "match3/session/level_assistant.h"
#include "match3/session/level_design.h"
#include "match3/session/project.h"
#include "match3/ui/ui_assistant.h"
#include "match3/ui/ui_types.h"

// A scene with a horizontal map: location templates whose level anchors
// stand one world unit apart, the button templates, the level list, the
// pages and a player.
class LevelMapFixture : public ProfileFixture {
 protected:
  // One frame at 60 frames per second, so Steps(60) advances the host by about one second.
  static constexpr float kFrame = 1.0f / 60.0f;
  using Vector2 = host::Vector2;
  using Vector3 = host::Vector3;

  // The host types go in before the match3 ones, many of which name Component as their base.
  // RegisterMetaTypes also brings in the shell and map types, so those need no call here.
  void SetUp() override {
    ProfileFixture::SetUp();
    auto& registry = host::TypeRegistry::Main();
    host::RegisterHostTypes(registry);
    host::RegisterRenderTypes(registry);
    host::RegisterPhysics2DTypes(registry);
    Kestav::GameCore::RegisterCoreTypes(registry);
    RegisterSessionTypes(registry);
    RegisterUiTypes(registry);
    RegisterMetaTypes(registry);
    // 540 x 960 usable pixels.
    host::Screen::SetSize(540, 1040);
    // Complete and Presented write to this user, so it has to be in place before a test calls
    // them.
    CurrentUser::SetMain(std::make_unique<CurrentUser>());
  }

  // A location template with `anchors` level anchors at x = 0, 1, ... and
  // its connectors half a unit beyond the first and the last.
  MapLocation& LocationTemplate(int anchors, bool horizontal = true) {
    // locations_ keeps counting through the whole test, so the names stay distinct: Scene makes
    // Location0, Location1 and Location2.
    host::GameObject& t = host::GameObject::Create("Location" + std::to_string(locations_++));
    t.SetActive(false);
    MapLocation& location = horizontal ? t.AddComponent<HorizontalMapLocation>() : t.AddComponent<MapLocation>();
    // The name comes from the constant of MapLocation and not from a literal, so a rename there
    // reaches the templates too.
    host::GameObject& folder = host::GameObject::Create(MapLocation::kButtonsFolder);
    folder.transform().SetParent(&t.transform(), false);
    for (int i = 0; i < anchors; ++i) {
      host::GameObject& anchor = host::GameObject::Create("Anchor" + std::to_string(i));
      anchor.transform().SetParent(&folder.transform(), false);
      anchor.transform().SetLocalPosition(Vector3(static_cast<float>(i), 0.0f, 0.0f));
    }
    host::GameObject& previous = host::GameObject::Create("Previous");
    previous.transform().SetParent(&t.transform(), false);
    previous.transform().SetLocalPosition(Vector3(-0.5f, 0.0f, 0.0f));
    host::GameObject& next = host::GameObject::Create("Next");
    next.transform().SetParent(&t.transform(), false);
    // With ten anchors the last stands at x = 9 and this connector at 9.5. Joined to the Previous
    // of another template at -0.5, it leaves 0.5 + 0.5 = 1 unit between the neighbouring anchors,
    // the same step as inside a template.
    next.transform().SetLocalPosition(Vector3(static_cast<float>(anchors) - 0.5f, 0.0f, 0.0f));
    location.previousLocationConnector = host::Ref<host::GameObject>(&previous);
    location.nextLocationConnector = host::Ref<host::GameObject>(&next);
    return location;
  }

  // Makes one template for each entry, in the given order, and calls BuildCatalogue once the list
  // is complete. The entries are anchor counts, so their order decides which level numbers fall to
  // which location.
  LevelMapAssistant& Catalogue(const std::vector<int>& anchors) {
    host::GameObject& object = host::GameObject::Create("LevelMap");
    object.SetActive(false);
    auto& catalogue = object.AddComponent<LevelMapAssistant>();
    for (int n : anchors) catalogue.locationTemplates.emplace_back(&LocationTemplate(n));
    catalogue.BuildCatalogue();
    return catalogue;
  }

  // Levels 1..count, each a plain design; those in `mapDialogues` carry a map dialogue flag.
  void Levels(int count, const std::vector<int>& mapDialogues = {}) {
    host::GameObject& object = host::GameObject::Create("Levels");
    object.SetActive(false);
    auto& levels = object.AddComponent<LevelAssistant>();
    for (int i = 1; i <= count; ++i) {
      auto design = std::make_unique<LevelDesign>();
      design->number = i;
      design->isMapDialog = std::find(mapDialogues.begin(), mapDialogues.end(), i) != mapDialogues.end();
      levels.designs.push_back(std::move(design));
    }
    // Raised by hand because the designs are put in directly and no loading runs here.
    levels.levelsAreLoaded = true;
  }

  // The three button templates carry a button component and a collider; LevelButtonWIP is a bare
  // object with neither.
  void Templates() {
    host::GameObject& object = host::GameObject::Create("Content");
    object.SetActive(false);
    auto& content = object.AddComponent<Kestav::GameCore::Content>();
    for (const char* name : {"LevelButton", "LevelButtonCurrent", "LevelButtonLocked"}) {
      host::GameObject& t = host::GameObject::Create(name);
      t.SetActive(false);
      t.AddComponent<HorizontalLevelButton>();
      // At unit scale, colliders 0.8 wide on anchors one unit apart keep a gap of 0.2, so a point
      // between two levels does not hit both.
      t.AddComponent<host::BoxCollider2D>().size = Vector2(0.8f, 0.8f);
      content.cItems.emplace_back(t);
    }
    host::GameObject& wip = host::GameObject::Create("LevelButtonWIP");
    wip.SetActive(false);
    content.cItems.emplace_back(wip);
    // Comes after the last emplace_back, so Initialize runs with all four templates in cItems.
    content.Initialize();
  }

  void Pages() {
    host::GameObject& object = host::GameObject::Create("UI");
    object.SetActive(false);
    auto& ui = object.AddComponent<UIAssistant>();
    for (const char* name : {"LevelList", "LevelSelectedPopup", "NotEnoughLifes", "MoreLevels"}) {
      UIAssistant::Page page;
      page.name = name;
      ui.pages.push_back(page);
    }
    // The handler captures this, so the connection is kept in a member and ends with the fixture.
    shownPages_ = UIAssistant::onShowPage.Add([this](const UIAssistant::Page& page) { shown.push_back(page.name); });
  }

  // The map of three parts (levels 1-10, 11-22, 23-30) over thirty levels, with its templates and pages.
  void Scene() {
    // The numbers must agree: 10 + 12 + 8 anchors give one place to each of the thirty levels. The
    // map is not opened here, which leaves room to set the player's progress before OpenMap.
    Templates();
    Catalogue({10, 12, 8});
    Levels(30);
    Pages();
  }

  // Scores on the levels: the player has completed them.
  static void Complete(const std::vector<int>& levels) {
    for (int level : levels)
      CurrentUser::main()->UpdateLevelStatistic(level, [](User::LevelStatistic& s) { s.bestScore = 100; });
  }
  // Marks the map dialogue of these levels as played in the player's statistics. Whether a level
  // has such a dialogue at all is set on its design, through Levels.
  static void Presented(const std::vector<int>& levels) {
    for (int level : levels)
      CurrentUser::main()->UpdateLevelStatistic(level, [](User::LevelStatistic& s) { s.mapDialogIsPlayed = true; });
  }

  // The displayer is attached while the object is off, so activation finds it in place. Activation
  // happens inside this call; whatever the map should find on opening has to be set up earlier.
  HorizontalLevelMapDisplayer& OpenMap() {
    host::GameObject& object = host::GameObject::Create("Map");
    object.SetActive(false);
    auto& map = object.AddComponent<HorizontalLevelMapDisplayer>();
    object.SetActive(true);
    return map;
  }

  static void Steps(int frames) {
    for (int i = 0; i < frames; ++i) host::Host::Step(kFrame);
  }

  // An inactive displayer for the drag maths.
  template <class T = HorizontalLevelMapDisplayer>
  static T& Maths() {
    // The object is never switched on here, so the drag functions can be called directly without
    // an open map. T lets a test pass a displayer type of its own.
    host::GameObject& object = host::GameObject::Create("Maths");
    object.SetActive(false);
    return object.AddComponent<T>();
  }

  // Repeats are kept, so a page requested twice appears twice.
  std::vector<std::string> shown;

 private:
  int locations_ = 0;
  // Declared after shown and therefore destroyed before it, because the connected handler writes
  // to shown.
  host::ScopedConnection shownPages_;
};

