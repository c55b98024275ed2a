/*
 * Places debug labels and toggles with a stack of groups, each keeping a cursor for its next
 * control and the size used so far. A control takes its rectangle from the innermost group, draws
 * itself, then moves that cursor; closing a group moves its parent past the whole group as if it
 * were one control. The stack is static and shared by all calls, so begins and ends must pair up
 * within one layout.
 */
#include "host/render/debug_gui.h"

#include <algorithm>
#include <vector>

#include "host/core/log.h"
#include "host/data/device.h"
#include "host/input/input.h"
#include "host/render/debug_text.h"

namespace host {
namespace {

struct Group {
  bool horizontal = false;
  float x = 0.0f, y = 0.0f;          // where the next control goes
  float startX = 0.0f, startY = 0.0f;
  float extentW = 0.0f, extentH = 0.0f;  // size used so far
};

struct Layout {
  Rect area;
  std::vector<Group> groups;
};

Layout& State() {
  static Layout layout;
  return layout;
}

// With no group open, adds a vertical one at the area's corner, so there is always a group to
// return. The reference holds only until the stack changes.
Group& Current() {
  Layout& l = State();
  if (l.groups.empty()) l.groups.push_back({false, l.area.x, l.area.y, l.area.x, l.area.y, 0.0f, 0.0f});
  return l.groups.back();
}

// Moves the group past a control of that size.
void Advance(Group& g, float w, float h) {
  if (g.horizontal) {
    g.x += w;
    g.extentW = g.x - g.startX;
    // Across its direction a group is as large as its largest control: heights 12 and 24 in a row
    // give 24.
    g.extentH = std::max(g.extentH, h);
  } else {
    g.y += h;
    g.extentH = g.y - g.startY;
    g.extentW = std::max(g.extentW, w);
  }
}

void BeginGroup(bool horizontal) {
  Group& parent = Current();
  // The braces read parent before push_back can move the stack's storage; parent must not be used
  // after this.
  State().groups.push_back({horizontal, parent.x, parent.y, parent.x, parent.y, 0.0f, 0.0f});
}

void EndGroup(bool horizontal, const char* method) {
  Layout& l = State();
  // The bottom group is never closed here, and a mismatched end leaves the stack as it was.
  if (l.groups.size() < 2 || l.groups.back().horizontal != horizontal) {
    Log::Warning(std::string("DebugGui: ") + method + ": no such group is open");
    return;
  }
  // A copy, since pop_back destroys the group whose size the parent still needs.
  const Group done = l.groups.back();
  l.groups.pop_back();
  Advance(l.groups.back(), done.extentW, done.extentH);
}

bool ClickedInside(const Rect& r) {
  if (!Input::GetMouseButtonDown(0)) return false;
  const Vector3 mouse = Input::MousePosition();
  // GUI rows count down from the top of the screen.
  const float gx = mouse.x, gy = static_cast<float>(Screen::Height()) - mouse.y;
  return gx >= r.x && gx < r.x + r.width && gy >= r.y && gy < r.y + r.height;
}

}  // namespace

void DebugGui::BeginLayout(const Rect& area) {
  State().area = area;
  State().groups.clear();
}

void DebugGui::BeginHorizontal() { BeginGroup(true); }
void DebugGui::EndHorizontal() { EndGroup(true, "EndHorizontal"); }
void DebugGui::BeginVertical() { BeginGroup(false); }
void DebugGui::EndVertical() { EndGroup(false, "EndVertical"); }

void DebugGui::Space(float pixels) {
  Group& g = Current();
  if (g.horizontal)
    Advance(g, pixels, 0.0f);
  else
    Advance(g, 0.0f, pixels);
}

Rect DebugGui::NextRect(float width, float height) {
  const Group& g = Current();
  return Rect(g.x, g.y, width, height);
}

Rect DebugGui::Label(const std::string& text) {
  const Rect r = NextRect(kCharWidth * static_cast<float>(text.size()), kLineHeight);
  DebugText::DrawLabel(r, text, kFontSize, Color::White());
  Advance(Current(), r.width, r.height);
  return r;
}

bool DebugGui::Toggle(bool value, const std::string& text) {
  const std::string shown = (value ? "[x] " : "[ ] ") + text;
  const Rect r = NextRect(kCharWidth * static_cast<float>(shown.size()), kLineHeight);
  const bool result = ClickedInside(r) ? !value : value;
  // Both marks are four characters long, so r, measured with the old one, fits the new one too.
  DebugText::DrawLabel(r, (result ? "[x] " : "[ ] ") + text, kFontSize, Color::White());
  Advance(Current(), r.width, r.height);
  return result;
}

void DebugGui::EndLayout() {
  Layout& l = State();
  // One group left is the normal case: the bottom one that Current adds.
  if (l.groups.size() > 1) Log::Warning("DebugGui: EndLayout: groups left open were closed");
  l.groups.clear();
}

void DebugGui::ResetForTests() { State() = Layout(); }

}  // namespace host
