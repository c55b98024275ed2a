/*
 * Takes a stack of two layers through a series of view heights in both ways of hiding: parked 1000
 * units to the right, or deactivated when the offset is 0. Stack builds the layers, LoadComponent
 * prepares them and Shown judges the result by the rule that fits the offset. A second test uses a
 * main camera that has no view height.
 */
#include "framework/visuals/ortho_zoom_layers.h"

#include <gtest/gtest.h>

#include "framework/visuals/any_sprite.h"
#include "framework/visuals/ortho_camera.h"
#include "framework/visuals/visuals_fixture.h"
#include "host/render/renderer.h"
#include "host/testing/log_capture.h"

namespace Zelvo::Visuals {
namespace {

class OrthoZoomLayersTest : public testing::VisualsFixture {
 protected:
  // Layer 0 shown from 0; layer 1 from 10, fading over 5, covering.
  OrthoZoomLayers& Stack(float invisibleOffset) {
    OrthoZoomLayers& layers = host::GameObject::Create("Layers").AddComponent<OrthoZoomLayers>();
    layers.InvisibleOffset = invisibleOffset;
    for (int i = 0; i < 2; ++i) {
      host::GameObject& object = host::GameObject::Create(i == 0 ? "Far" : "Near");
      object.transform().SetPosition(host::Vector3(1.0f + static_cast<float>(i), 2.0f, 0.0f));
      object.AddComponent<host::SpriteRenderer>();
      object.AddComponent<PureSprite>();
      OrthoZoomLayer layer;
      layer.LayerObject = host::Ref<host::GameObject>(&object);
      layer.VisibleHeight = i == 0 ? 0.0f : 10.0f;
      layer.FadingOnViewHeight = i == 0 ? 0.0f : 5.0f;
      layers.Layers.push_back(layer);
    }
    layers.Layers.push_back(OrthoZoomLayer());  // no object: skipped everywhere
    return layers;
  }
  static bool Shown(OrthoZoomLayers& layers, int i, float offset) {
    host::GameObject& o = *layers.Layers[static_cast<std::size_t>(i)].LayerObject;
    // Without an offset only the active flag changes. Parked layers stay active, so there being
    // shown means standing at the recorded position.
    if (offset == 0.0f) return o.activeSelf();
    return o.transform().position() == layers.Layers[static_cast<std::size_t>(i)].LayerOriginalPosition;
  }
};

TEST_F(OrthoZoomLayersTest, LayersFollowTheViewHeight) {
  for (float offset : {1000.0f, 0.0f}) {
    SCOPED_TRACE(offset);
    OrthoCamera& camera = MakeCamera<OrthoCamera>();
    OrthoZoomLayers& layers = Stack(offset);
    layers.LoadComponent();
    struct Case {
      float height;
      bool far, near;
      float nearTransparency;
    };
    // Layer 1 starts at 10 and fades over 5: 12.5 gives 2.5 / 5 = 0.5 with both layers shown, and
    // from 15 on it hides layer 0. A transparency of -1 means hidden and is not checked. The
    // return to 8 proves that the changes reverse.
    for (Case c : {Case{8.0f, true, false, -1.0f}, Case{12.5f, true, true, 0.5f}, Case{15.0f, false, true, 1.0f},
                   Case{20.0f, false, true, 1.0f}, Case{8.0f, true, false, -1.0f}}) {
      SCOPED_TRACE(c.height);
      camera.SetViewHeight(c.height);
      layers.RefreshLayers();
      EXPECT_EQ(Shown(layers, 0, offset), c.far);
      EXPECT_EQ(Shown(layers, 1, offset), c.near);
      if (c.nearTransparency >= 0.0f) {
        EXPECT_FLOAT_EQ(layers.Layers[1].LayerSprite()->LocalTransparency(), c.nearTransparency);
      }
    }
    // The last case left the height at 8, below this layer's 10, so it is hidden here.
    host::GameObject& near = *layers.Layers[1].LayerObject;
    if (offset == 0.0f) {
      EXPECT_EQ(layers.Layers[1].LayerOriginalPosition, host::Vector3());  // never recorded
      EXPECT_EQ(near.transform().position(), host::Vector3(2.0f, 2.0f, 0.0f));
    } else {
      EXPECT_TRUE(near.activeSelf());
      EXPECT_EQ(near.transform().position(), host::Vector3(1002.0f, 2.0f, 0.0f));  // parked
      camera.SetViewHeight(12.5f);
      layers.RefreshLayers();
      EXPECT_EQ(near.transform().position(), host::Vector3(2.0f, 2.0f, 0.0f));  // back exactly
    }
    // Gives the second offset a fresh fixture; references from this pass must not be used
    // afterwards.
    TearDown();
    SetUp();
  }
}

TEST_F(OrthoZoomLayersTest, AMainCameraWithoutAViewHeightIsReportedOnce) {
  MakeCamera<PureCamera>();
  OrthoZoomLayers& layers = Stack(1000.0f);
  host::testing::LogCapture log;
  layers.LoadComponent();
  // Loading has refreshed once already, so this second failure must add no log line.
  layers.RefreshLayers();
  EXPECT_EQ(log.Count("OrthoZoomLayers: RefreshLayers: the main camera is not an OrthoCamera"), 1);
  // The refresh returns before it touches a layer.
  EXPECT_TRUE(layers.Layers[0].LayerObject->activeSelf());
}

}  // namespace
}  // namespace Zelvo::Visuals
