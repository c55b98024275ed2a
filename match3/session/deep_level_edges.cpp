/*
 * Drives the two edges of a deep level's window. Level start launches the Logic routine, which
 * puts the edges at the rows of the session's active area, then compares that area once a frame
 * with the one it remembers and slides the edges when they differ. The field's clip is set again
 * after every move, so the visible rows follow the edges during a slide too. Level end stops the
 * routine and hides both edges.
 */
#include "match3/session/deep_level_edges.h"

#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/math/rect.h"
#include "host/math/vector3.h"
#include "host/render/render_clip.h"
#include "match3/field/field_assistant.h"
#include "match3/session/project.h"
#include "match3/session/session_info.h"

using Kestav::GameCore::area;

namespace {

// The last row inside the area, not the boundary above it: position.y 3 and size.y 9 give row 11,
// and Logic adds 1 to put the top edge at 12.
float TopRow(const area& a) { return static_cast<float>(a.position.y + a.size.y - 1); }
float BottomRow(const area& a) { return static_cast<float>(a.position.y); }

// The board shows only what lies between the two edges: the rows beyond the
// window would otherwise run on under the interface above and below it.
void ClipFieldBetween(const host::Transform* top, const host::Transform* bottom) {
  FieldAssistant* field = FieldAssistant::main();
  host::Transform* folder = field != nullptr ? field->sceneFolder.get() : nullptr;
  if (folder == nullptr || top == nullptr || bottom == nullptr) return;
  host::RenderClip* clip = folder->gameObject().GetComponent<host::RenderClip>();
  if (clip == nullptr) clip = &folder->gameObject().AddComponent<host::RenderClip>();
  // Wide enough that the clip cuts rows and leaves columns alone.
  constexpr float kWide = 1.0e5f;
  clip->worldRect = host::Rect::MinMaxRect(-kWide, bottom->position().y, kWide, top->position().y);
}

}  // namespace

void DeepLevelEdges::Initialize() {
  ILiveContent::Initialize();
  host::Ref<DeepLevelEdges> self(this);
  levelStart_ = Project::onLevelStart.Add([self] {
    if (DeepLevelEdges* edges = self.get()) edges->logic_ = edges->StartRoutine(edges->Logic());
  });
  levelEnd_ = Project::onLevelEnd.Add([self] {
    if (DeepLevelEdges* edges = self.get()) edges->OnLevelEnd();
  });
}

void DeepLevelEdges::OnLevelEnd() {
  StopRoutine(logic_);
  if (host::Transform* t = top.get()) t->gameObject().SetActive(false);
  if (host::Transform* b = bottom.get()) b->gameObject().SetActive(false);
}

bool DeepLevelEdges::MoveEdge(host::Transform* edge, float target, bool immediate) {
  // A missing edge counts as arrived; otherwise the slide loop in Logic would wait for it without
  // end.
  if (edge == nullptr) return true;
  const float offset = Project::SlotOffset();
  const host::Vector3 goal(0.0f, target * offset, 0.0f);
  if (immediate) {
    edge->SetPosition(goal);
  } else {
    const float step = host::Time::UnscaledDeltaTime() * kSpeed * offset;
    edge->SetPosition(host::Vector3::MoveTowards(edge->position(), goal, step));
  }
  // Exact comparison works because MoveTowards returns the goal itself once the rest is no longer
  // than the step.
  return edge->position() == goal;
}

host::Routine DeepLevelEdges::Logic() {
  auto currentArea = [] {
    SessionInfo* session = SessionInfo::current();
    return session != nullptr ? session->activeArea : area();
  };
  area remembered = currentArea();
  MoveEdge(top.get(), TopRow(remembered) + 1.0f, true);
  MoveEdge(bottom.get(), BottomRow(remembered), true);
  for (;;) {
    ClipFieldBetween(top.get(), bottom.get());
    if (currentArea() == remembered) {
      co_yield nullptr;
      continue;
    }
    for (;;) {
      // Read afresh each frame, so a window that moves again in mid-slide redirects the edges
      // without a restart.
      const area now = currentArea();
      const bool topArrived = MoveEdge(top.get(), TopRow(now) + 1.0f, false);
      const bool bottomArrived = MoveEdge(bottom.get(), BottomRow(now), false);
      ClipFieldBetween(top.get(), bottom.get());
      if (topArrived && bottomArrived) break;
      co_yield nullptr;
    }
    remembered = currentArea();
  }
}
