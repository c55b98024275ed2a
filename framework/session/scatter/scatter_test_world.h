#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "framework/common/common_types.h"
#include "framework/session/scatter/sc_map.h"
#include "framework/session/scatter/sc_one_map.h"
#include "framework/session/scatter/sc_scatter.h"
#include "framework/session/scatter/sc_unit.h"
#include "framework/session/scatter/scatter_types.h"
#include "framework/visuals/visuals_types.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/data/application.h"
#include "host/render/render_types.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/render/texture.h"
#include "host/testing/scene_fixture.h"
#include "title/test_resets.h"

namespace Zelvo::Scatter::testing {

// The text of the logic error the call raises, else "no error".
template <class F>
std::string ErrorText(F&& f) {
  try {
    f();
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "no error";
}

// An opaque picture of w x h pixels, or one with a transparent corner
// quarter (the lower left) to tell a silhouette from a box.
inline std::shared_ptr<host::Texture2D> Picture(int w, int h, bool isCornerClear = false) {
  auto texture = std::make_shared<host::Texture2D>(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool clear = isCornerClear && x < w / 2 && y < h / 2;
      texture->SetPixel(x, y, clear ? host::Color(0, 0, 0, 0) : host::Color(1, 1, 1, 1));
    }
  }
  texture->Apply();
  return texture;
}

// A world of scatterers in tool mode (loading does nothing there): a plane is
// a sprite renderer whose sprite spans width x height world units at `z`.
class ScatterWorld : public host::testing::SceneFixture {
 protected:
  ScatterWorld() : SceneFixture(RegisterGameTestResets) {}
  void SetUp() override {
    SceneFixture::SetUp();
    host::TypeRegistry& registry = host::TypeRegistry::Main();
    host::RegisterRenderTypes(registry);
    Common::RegisterCommonTypes(registry);
    Visuals::RegisterVisualsTypes(registry);
    RegisterScatterTypes(registry);
    host::Application::SetIsPlaying(false);
  }

  static host::GameObject& Child(const std::string& name, host::GameObject* parent) {
    host::GameObject& go = host::GameObject::Create(name);
    if (parent) go.transform().SetParent(&parent->transform(), false);
    return go;
  }

  // A sprite of w x h world units (10 pixels to a unit), pivot in the middle.
  static std::shared_ptr<host::Sprite> SpriteOf(float w, float h, bool isCornerClear = false) {
    const int pw = static_cast<int>(w * 10.0f);
    const int ph = static_cast<int>(h * 10.0f);
    return host::Sprite::Create(Picture(pw, ph, isCornerClear),
                                host::Rect(0, 0, static_cast<float>(pw), static_cast<float>(ph)), {0.5f, 0.5f}, 10.0f);
  }

  // The scatterer with its plane renderer, woken as the host would wake it
  // (tool mode skips the host's own hooks).
  template <class S = ScScatter>
  S& NewPlane(float width, float height, ScScatter::Dividings fine = ScScatter::Dividings::D128) {
    host::GameObject& go = Child("Plane", nullptr);
    go.transform().SetPosition({width / 2.0f, height / 2.0f, 0.0f});
    go.AddComponent<host::SpriteRenderer>().SetSprite(SpriteOf(width, height));
    S& scatter = go.AddComponent<S>();
    scatter.FineDividing = fine;
    Wake(scatter);
    return scatter;
  }
  static void Wake(ScScatter& scatter) {
    scatter.AwakeMap();
    scatter.AwakeUnits();
    scatter.AwakeScattering();
  }

  // A unit object below `parent` at plane position (x, y), scaled (sx, sy).
  template <class U = ScUnit>
  static U& NewUnit(const std::string& name, host::GameObject* parent, float x, float y, float sx = 1.0f,
                    float sy = 1.0f, ScUnit::Forms form = ScUnit::Forms::CubeOne) {
    host::GameObject& go = Child(name, parent);
    go.transform().SetPosition({x, y, 0.0f});
    go.transform().SetLocalScale({sx, sy, 1.0f});
    U& unit = go.template AddComponent<U>();
    unit.Form = form;
    return unit;
  }

  static int CountFull(const ScMap& map) {
    const ScOneMap* fine = map.GetFineMap();
    if (!fine) return 0;
    int n = 0;
    for (std::uint8_t v : fine->fields) n += v == static_cast<std::uint8_t>(ScMap::Fields::Full);
    return n;
  }
};

}  // namespace Zelvo::Scatter::testing
