#pragma once

// What a player sees of the interface, measured on the screen: the texts
// that do not fit their rectangles, texts and buttons beyond the screen's
// edge, buttons that lie over each other, and interface that covers the
// board. The layout tests ask it page after page, level after level, at
// the screen sizes the game runs on; each fault is one line saying what,
// where and why.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/session_label.h"
#include "host/core/game_object.h"
#include "host/core/object.h"
#include "host/core/transform.h"
#include "host/data/device.h"
#include "host/math/rect.h"
#include "host/render/rich_text_mesh.h"
#include "host/render/camera.h"
#include "host/render/render_clip.h"
#include "host/render/renderer.h"
#include "host/text/number_format.h"
#include "host/ui/canvas.h"
#include "host/ui/controls.h"
#include "host/ui/event_system.h"
#include "host/ui/graphic.h"
#include "host/ui/rect_transform.h"
#include "host/ui/text.h"
#include "host/ui/widgets.h"
#include "host/render/renderer.h"
#include "match3/field/slot.h"
#include "match3/meta/horizontal_level_map.h"
#include "match3/meta/level_button.h"
#include "match3/field/slot_renderer.h"
#include "match3/session/project.h"
#include "match3/ui/ui_assistant.h"

namespace grelm::testing {

// The smallest rectangle round both.
inline host::Rect Union(const std::optional<host::Rect>& a, const host::Rect& b) {
  if (!a) return b;
  return host::Rect::MinMaxRect(std::min(a->XMin(), b.XMin()), std::min(a->YMin(), b.YMin()),
                                std::max(a->XMax(), b.XMax()), std::max(a->YMax(), b.YMax()));
}

// Screen pixels, x right and y up, as the mouse reaches them.
inline host::Rect ScreenRectOf(const host::ui::RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();
  host::ui::Canvas* canvas = rect.GetComponentInParent<host::ui::Canvas>();
  if (canvas != nullptr) canvas = canvas->rootCanvas();
  const host::Camera* camera = canvas != nullptr ? canvas->renderCamera() : nullptr;
  std::optional<host::Rect> r;
  for (const host::Vector3& corner : corners) {
    const host::Vector3 at = camera != nullptr ? camera->WorldToScreenPoint(corner) : corner;
    r = Union(r, host::Rect(at.x, at.y, 0.0f, 0.0f));
  }
  return *r;
}

// The part two rectangles share; none when they only touch. Half a pixel
// of slack takes in rounding to whole pixels.
inline bool Overlap(const host::Rect& a, const host::Rect& b, float slack = 0.5f) {
  return a.XMin() + slack < b.XMax() && b.XMin() + slack < a.XMax() && a.YMin() + slack < b.YMax() &&
         b.YMin() + slack < a.YMax();
}

inline bool OnScreen(const host::Rect& r, float slack = 1.0f) {
  return r.XMin() >= -slack && r.YMin() >= -slack && r.XMax() <= static_cast<float>(host::Screen::Width()) + slack &&
         r.YMax() <= static_cast<float>(host::Screen::Height()) + slack;
}

inline std::string Describe(const host::Rect& r) {
  using host::text::ToString;
  return "(" + ToString(static_cast<int>(r.XMin())) + "," + ToString(static_cast<int>(r.YMin())) + " .. " +
         ToString(static_cast<int>(r.XMax())) + "," + ToString(static_cast<int>(r.YMax())) + ")";
}

// The object's path from its scene root ("UI/Field/Bar/Moves").
inline std::string PathOf(const host::GameObject& object) {
  std::string path = object.name();
  for (const host::Transform* t = object.transform().parent(); t != nullptr; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

// Content that a scroll view moves: it may lie beyond the screen's edge.
inline bool Scrolled(const host::Component& c) {
  for (const host::Transform* t = c.transform().parent(); t != nullptr; t = t->parent())
    if (t->gameObject().GetComponent<host::ui::ScrollRect>() != nullptr) return true;
  return false;
}

// What the screen's canvases draw now, with the alpha it is drawn at.
struct DrawnGraphic {
  host::ui::Graphic* graphic = nullptr;
  host::ui::Canvas* root = nullptr;
  float alpha = 1.0f;
};
inline std::vector<DrawnGraphic> DrawnGraphics() {
  std::vector<DrawnGraphic> drawn;
  for (host::ui::Canvas* canvas : host::ui::Canvas::ScreenCanvases())
    for (const host::ui::Canvas::Entry& entry : canvas->CollectGraphics())
      if (entry.graphic != nullptr && entry.graphic->rectTransform() != nullptr)
        drawn.push_back({entry.graphic, canvas, entry.alpha * entry.graphic->color.a});
  return drawn;
}

// Every text drawn fits its rectangle, and every rectangle of a text drawn
// lies on the screen (but where a scroll view moves it).
inline std::vector<std::string> TextFaults() {
  std::vector<std::string> faults;
  for (const DrawnGraphic& d : DrawnGraphics()) {
    auto* text = dynamic_cast<host::ui::Text*>(d.graphic);
    if (text == nullptr || text->text.empty() || d.alpha <= 0.01f) continue;
    text->ForceMeshUpdate();
    const host::Rect at = ScreenRectOf(*text->rectTransform());
    const std::string what = "text \"" + text->text + "\" of " + PathOf(text->gameObject());
    if (!text->layout().fits) faults.push_back(what + " does not fit its rectangle " + Describe(at));
    if (!Scrolled(*text) && !OnScreen(at)) faults.push_back(what + " lies beyond the screen at " + Describe(at));
  }
  return faults;
}

// Every button drawn lies on the screen (but where a scroll view moves it),
// and no two buttons the player can press lie over each other.
inline std::vector<std::string> ButtonFaults() {
  std::vector<std::string> faults;
  struct Pressable {
    host::ui::Button* button;
    host::Rect at;
  };
  std::vector<Pressable> pressable;
  std::vector<host::ui::Button*> seen;
  for (const DrawnGraphic& d : DrawnGraphics()) {
    host::ui::Button* button = d.graphic->GetComponent<host::ui::Button>();
    if (button == nullptr || !button->isActiveAndEnabled() || d.alpha <= 0.01f) continue;
    if (std::find(seen.begin(), seen.end(), button) != seen.end()) continue;
    seen.push_back(button);
    const host::Rect at = ScreenRectOf(*d.graphic->rectTransform());
    const std::string what = "button " + PathOf(button->gameObject());
    if (!Scrolled(*button) && !OnScreen(at)) faults.push_back(what + " lies beyond the screen at " + Describe(at));
    // One under a window or popup is out of reach, not in the way.
    const host::Vector2 centre(at.x + at.width * 0.5f, at.y + at.height * 0.5f);
    if (host::ui::EventSystem::ButtonAt(centre) == button) pressable.push_back({button, at});
  }
  for (std::size_t i = 0; i < pressable.size(); ++i)
    for (std::size_t j = i + 1; j < pressable.size(); ++j)
      if (Overlap(pressable[i].at, pressable[j].at))
        faults.push_back("buttons " + PathOf(pressable[i].button->gameObject()) + " " + Describe(pressable[i].at) +
                         " and " + PathOf(pressable[j].button->gameObject()) + " " +
                         Describe(pressable[j].at) + " lie over each other");
  return faults;
}

// The screen rectangle round the cells of the board's active area (a deep
// board's rows beyond it may run on under the interface); none without a
// board.
inline std::optional<host::Rect> BoardOnScreen() {
  const host::Camera* camera = host::Camera::main();
  if (camera == nullptr) return std::nullopt;
  const float half = Project::SlotOffset() * 0.5f;
  std::optional<host::Rect> board;
  for (const auto& [cell, ref] : Slot::allActive) {
    const Slot* slot = ref.get();
    if (slot == nullptr) continue;
    const host::Vector3 centre = slot->transform().position();
    const host::Vector3 low = camera->WorldToScreenPoint(centre - host::Vector3(half, half, 0.0f));
    const host::Vector3 high = camera->WorldToScreenPoint(centre + host::Vector3(half, half, 0.0f));
    board = Union(board, host::Rect::MinMaxRect(low.x, low.y, high.x, high.y));
  }
  return board;
}

// The world's moves and score line on the screen.
inline std::optional<host::Rect> SessionLineOnScreen() {
  const host::Camera* camera = host::Camera::main();
  const SessionLabel* label = host::Object::FindObjectOfType<SessionLabel>();
  const host::RichTextMesh* mesh = label != nullptr ? label->GetComponent<host::RichTextMesh>() : nullptr;
  if (camera == nullptr || mesh == nullptr || !mesh->isActiveAndEnabled()) return std::nullopt;
  const host::Transform& t = mesh->transform();
  const host::Vector3 half(mesh->size.x * 0.5f * t.lossyScale().x, mesh->size.y * 0.5f * t.lossyScale().y, 0.0f);
  const host::Vector3 low = camera->WorldToScreenPoint(t.position() - half);
  const host::Vector3 high = camera->WorldToScreenPoint(t.position() + half);
  return host::Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

// The board, and the moves and score line below it, lie on the screen, and
// nothing of the page manager's interface is drawn over them, but veils
// over the whole screen.
inline std::vector<std::string> BoardFaults() {
  std::vector<std::string> faults;
  const std::optional<host::Rect> board = BoardOnScreen();
  if (!board) return {"no board is in view"};
  struct Shown {
    std::string what;
    host::Rect at;
  };
  std::vector<Shown> shown{{"the board's cells", *board}};
  if (const std::optional<host::Rect> line = SessionLineOnScreen()) shown.push_back({"the moves and score line", *line});
  for (const Shown& s : shown)
    if (!OnScreen(s.at)) faults.push_back(s.what + " lie beyond the screen at " + Describe(s.at));
  if (shown.size() > 1 && Overlap(shown[0].at, shown[1].at))
    faults.push_back("the moves and score line " + Describe(shown[1].at) + " lies over the board " +
                     Describe(shown[0].at));
  const UIAssistant* ui = UIAssistant::main();
  const host::ui::Canvas* interface = ui != nullptr ? ui->GetComponent<host::ui::Canvas>() : nullptr;
  const host::Rect screen(0.0f, 0.0f, static_cast<float>(host::Screen::Width()),
                          static_cast<float>(host::Screen::Height()));
  for (const DrawnGraphic& d : DrawnGraphics()) {
    if (d.root != interface || d.alpha <= 0.01f) continue;
    const host::Rect at = ScreenRectOf(*d.graphic->rectTransform());
    if (at.XMin() <= screen.XMin() + 1 && at.YMin() <= screen.YMin() + 1 && at.XMax() >= screen.XMax() - 1 &&
        at.YMax() >= screen.YMax() - 1)
      continue;
    for (const Shown& s : shown)
      if (Overlap(at, s.at))
        faults.push_back(PathOf(d.graphic->gameObject()) + " " + Describe(at) + " covers " + s.what + " " +
                         Describe(s.at));
  }
  return faults;
}

// The level map as its camera shows it: pictures that reach from the
// screen's bottom to its top cover it from its left edge to its right (no
// bare strip), and every level button in view lies wholly on the screen.
inline std::vector<std::string> MapFaults() {
  auto* map = host::Object::FindObjectOfType<HorizontalLevelMapDisplayer>();
  if (map == nullptr || !map->isActiveAndEnabled()) return {"no level map is shown"};
  const host::Camera* camera = map->mapCamera.get();
  if (camera == nullptr) return {"the level map has no camera"};
  const float width = static_cast<float>(host::Screen::Width());
  const float height = static_cast<float>(host::Screen::Height());
  auto onScreen = [camera](const host::Renderer& r) {
    const host::Bounds b = r.bounds();
    const host::Vector3 low = camera->WorldToScreenPoint(b.Min());
    const host::Vector3 high = camera->WorldToScreenPoint(b.Max());
    return host::Rect::MinMaxRect(low.x, low.y, high.x, high.y);
  };
  std::vector<std::string> faults;
  std::vector<std::pair<float, float>> covered;
  for (const MapLocation* location : map->LoadedLocations()) {
    for (const host::Renderer* r : location->GetComponentsInChildren<host::Renderer>(false)) {
      if (!r->enabled()) continue;
      const host::Rect at = onScreen(*r);
      if (at.YMin() <= 1.0f && at.YMax() >= height - 1.0f) covered.emplace_back(at.XMin(), at.XMax());
    }
    for (const LevelButton* button : location->GetComponentsInChildren<LevelButton>(false)) {
      const host::Renderer* r = button->GetComponent<host::Renderer>();
      if (r == nullptr) continue;
      const host::Rect at = onScreen(*r);
      const bool inView = at.XMax() > 0.0f && at.XMin() < width && at.YMax() > 0.0f && at.YMin() < height;
      if (inView && !OnScreen(at))
        faults.push_back("level button " + host::text::ToString(button->level) + " lies across the screen's edge at " +
                         Describe(at));
    }
  }
  std::sort(covered.begin(), covered.end());
  float reached = 0.0f;
  for (const auto& [from, to] : covered) {
    if (from > reached + 1.0f) break;
    reached = std::max(reached, to);
  }
  if (reached < width - 1.0f)
    faults.push_back("the level map leaves the screen bare from x " + host::text::ToString(static_cast<int>(reached)));
  return faults;
}

// No cell beyond the board's active window is drawn (a deep board's other
// rows would run on under the interface above and below it): every renderer
// of the board, its background mesh included, keeps the cells of the slots
// outside the window clipped away.
inline std::vector<std::string> RowsBeyondTheWindowFaults() {
  std::vector<std::string> faults;
  std::vector<const host::Renderer*> board;
  for (const SlotRenderer* mesh : host::Object::FindObjectsOfType<SlotRenderer>())
    if (const auto* r = mesh->GetComponent<host::Renderer>(); r != nullptr && r->isActiveAndEnabled()) board.push_back(r);
  const float half = Project::SlotOffset() * 0.5f;
  for (const auto& [cell, ref] : Slot::all) {
    const Slot* slot = ref.get();
    if (slot == nullptr || Slot::allActive.find(cell) != Slot::allActive.end()) continue;
    const host::Vector3 centre = slot->transform().position();
    // A little inside the cell: the clip may run along its border.
    const host::Rect at = host::Rect::MinMaxRect(centre.x - half * 0.8f, centre.y - half * 0.8f, centre.x + half * 0.8f,
                                                 centre.y + half * 0.8f);
    std::vector<const host::Renderer*> drawn = board;
    for (const host::Renderer* r : slot->GetComponentsInChildren<host::Renderer>(false))
      if (r->isActiveAndEnabled()) drawn.push_back(r);
    for (const host::Renderer* r : drawn) {
      const std::optional<host::Rect> clip = host::RenderClip::Of(*r);
      if (!clip || Overlap(*clip, at, 0.0f)) {
        faults.push_back(PathOf(r->gameObject()) + " draws the cell " + cell.ToString() +
                         " beyond the active window");
        break;
      }
    }
  }
  return faults;
}

}  // namespace grelm::testing
