#pragma once

#include <string>

#include "host/core/game_object.h"
#include "host/data/device.h"
#include "host/render/display.h"
#include "host/render/texture.h"
#include "host/testing/host_fixture.h"
#include "host/ui/widgets.h"

namespace host::testing {

// Builders of canvases, rectangles and what they draw, for tests of any layer.

// An overlay canvas; with a reference resolution it scales with the
// screen size, matching width or height by `match`.
inline ui::Canvas& MakeCanvas(const char* name = "Canvas", Vector2 reference = {}, float match = 0.0f) {
  GameObject& object = GameObject::Create(name);
  object.AddComponent<ui::RectTransform>();
  if (reference.x > 0.0f) {
    ui::CanvasScaler& scaler = object.AddComponent<ui::CanvasScaler>();
    scaler.uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = reference;
    scaler.matchWidthOrHeight = match;
  }
  return object.AddComponent<ui::Canvas>();
}

// A rectangle under `parent` with the given anchors, pivot, size delta and
// anchored position.
inline ui::RectTransform& MakeRect(const std::string& name, Transform& parent, Vector2 anchorMin,
                                   Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta, Vector2 anchored = {}) {
  GameObject& object = GameObject::Create(name);
  object.transform().SetParent(&parent, false);
  ui::RectTransform& rt = object.AddComponent<ui::RectTransform>();
  rt.SetAnchorMin(anchorMin);
  rt.SetAnchorMax(anchorMax);
  rt.SetPivot(pivot);
  rt.SetSizeDelta(sizeDelta);
  rt.SetAnchoredPosition(anchored);
  return rt;
}
inline ui::RectTransform& MakeRect(const std::string& name, Component& parent, Vector2 anchorMin,
                                   Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta, Vector2 anchored = {}) {
  return MakeRect(name, parent.transform(), anchorMin, anchorMax, pivot, sizeDelta, anchored);
}

// A plain image of that colour over a rectangle at (x, y) from the parent's
// bottom left, w x h.
inline ui::Image& MakeBox(const std::string& name, Component& parent, Rect at, Color color) {
  ui::RectTransform& rt = MakeRect(name, parent, {0, 0}, {0, 0}, {0, 0}, at.Size(), at.Min());
  ui::Image& image = rt.gameObject().AddComponent<ui::Image>();
  image.color = color;
  return image;
}

// An empty world with a screen of the given size (the builders above
// build on it).
class CanvasFixture : public HostFixture {
 protected:
  static void SetScreen(int width, int height) { Screen::SetSize(width, height); }

  // The screen drawn as a frame is, over black.
  static Texture2D Frame(int scale = 1) {
    Texture2D image(Screen::Width() * scale, Screen::Height() * scale);
    Display::RenderInto(image, scale);
    return image;
  }
};

}  // namespace host::testing
