/*
 * Turns touches or mouse buttons into down, move and up reports, and offers them once per frame to
 * a chain of interactors sorted by Order until one handles them. Update samples input and notes
 * whether the camera moved; LateUpdate then calls back the components that asked for it, plus
 * those following the camera if it did move. Those components sit in two circular lists threaded
 * through their own links, while interactors sit in a doubly linked chain. Destructors on both
 * sides unhook these raw links. The last part lowers and restores the frame rate to save battery.
 */
#include "framework/visuals/pure_camera.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "framework/common/globals.h"
#include "framework/toolkit/toolkit_objects.h"
#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/data/application.h"
#include "host/data/device.h"
#include "host/ui/event_system.h"

namespace Zelvo::Visuals {

// ---- CommonTouch ----

void CommonTouch::Clear() {
  // Phases ordered after Over are dropped to Invalid; Over and anything before it are left alone,
  // so a hovering mouse survives a Clear.
  if (Phase > TouchPhases::Over) Phase = TouchPhases::Invalid;
}

void CommonTouch::SetTouch(const host::Touch& touch) {
  switch (touch.phase) {
    case host::TouchPhase::Began: Phase = TouchPhases::Began; break;
    case host::TouchPhase::Moved: Phase = TouchPhases::Moved; break;
    case host::TouchPhase::Stationary: Phase = TouchPhases::Stationary; break;
    case host::TouchPhase::Ended: Phase = TouchPhases::Ended; break;
    case host::TouchPhase::Canceled: Phase = TouchPhases::Canceled; break;
  }
  DeltaTime = touch.deltaTime;
  DeltaPosition = touch.deltaPosition;
  TapCount = touch.tapCount;
  FingerId = touch.fingerId;
  Position = touch.position;
}

// Buttons 0 and 1 stand in for the first and second finger. Any other id is treated like Clear.
// DeltaTime and TapCount are not written here.
void CommonTouch::SetMouse(int buttonId) {
  if (buttonId != 0 && buttonId != 1) {
    if (Phase > TouchPhases::Over) Phase = TouchPhases::Invalid;
    return;
  }
  const host::Vector3 mouse3 = host::Input::MousePosition();
  const host::Vector2 mouse(mouse3.x, mouse3.y);
  if (host::Input::GetMouseButtonDown(buttonId)) {
    Phase = TouchPhases::Began;
    // A press starts with no delta. Slot 2 does not follow the pointer while its button is up, so
    // its old Position could otherwise produce a large jump.
    DeltaPosition = host::Vector2();
    Position = mouse;
  } else {
    if (host::Input::GetMouseButtonUp(buttonId)) {
      Phase = TouchPhases::Ended;
    } else if (host::Input::GetMouseButton(buttonId)) {
      // A held button counts as Moved even when the pointer rests; the delta is then simply zero.
      Phase = TouchPhases::Moved;
    } else if (buttonId == 0) {
      // Only button 0 reports hovering. Button 1 without a press becomes Invalid and returns
      // early, keeping its old Position and FingerId.
      Phase = TouchPhases::Over;
    } else {
      Phase = TouchPhases::Invalid;
      return;
    }
    // The delta has to be taken before Position is overwritten, or it would always be zero.
    DeltaPosition = mouse - Position;
    Position = mouse;
  }
  FingerId = buttonId;
}

// Keeps each finger in its slot when the platform lists the touches in another order. If slot1 is
// following finger 7 and the touches arrive as 9, 7, they are swapped, so slot1 goes on with 7 and
// its movement does not jump to the other finger.
void AssignTwoTouches(CommonTouch& slot1, CommonTouch& slot2, const host::Touch& t0, const host::Touch& t1) {
  const bool swapped =
      (slot1.IsTouching() && slot1.FingerId == t1.fingerId) || (slot2.IsTouching() && slot2.FingerId == t0.fingerId);
  slot1.SetTouch(swapped ? t1 : t0);
  slot2.SetTouch(swapped ? t0 : t1);
}

// ---- main camera ----

PureCamera* FindMainPureCamera() {
  Zelvo::Common::Globals* globals = Zelvo::Common::Globals::Current();
  return globals != nullptr ? globals->LoadMainCamera<PureCamera>() : nullptr;
}

// ---- PureCameraInteractor ----

PureCameraInteractor::~PureCameraInteractor() {
  // mChain is a raw pointer, but it cannot outlive its camera: the camera's destructor unlinks its
  // nodes, and Unlink clears mChain.
  if (mLinked && mChain != nullptr) mChain->Unlink(this);
}

// The search happens once, even if it found nothing; later calls return the same result, or null
// once that camera is gone. PureCameraComponent::MainCamera differs: it searches again and throws
// when there is no camera.
PureCamera* PureCameraInteractor::MainCamera() {
  if (!mCameraSought) {
    mCameraSought = true;
    mMainCamera = host::Ref<PureCamera>(FindMainPureCamera());
  }
  return mMainCamera.get();
}

void PureCameraInteractor::AwakeCamera() {
  // The holder is the camera-side interface of a component of the same object.
  holder = nullptr;
  // holder is a plain interface pointer and cannot tell that its object has died. holderRef tracks
  // the same component, so both are tested before each call to the holder.
  holderRef.reset();
  for (host::Component* c : gameObject().GetComponents<host::Component>()) {
    if (auto* h = dynamic_cast<IPureCameraInteractorHolder*>(c)) {
      holder = h;
      holderRef = host::Ref<host::Component>(c);
      break;
    }
  }
}

void PureCameraInteractor::AwakeInteractions() { mIsExclusive = false; }

void PureCameraInteractor::LoadInteraction() {
  if (PureCamera* camera = MainCamera()) camera->AdjustInteractor(this);
}

// Uses the camera already found and does not search for one, so destroying an interactor that
// never met a camera does nothing.
void PureCameraInteractor::DestroyInteraction() {
  if (PureCamera* camera = mMainCamera.get()) camera->TakeOutInteractor(this);
}

PureCameraInteractor::ProcessingResult PureCameraInteractor::ProcessInteraction() {
  if (MainCamera() == nullptr || holder == nullptr || !holderRef) return ProcessingResult::NotHandled;
  const ProcessingResult result = holder->OnInteractorIsProcessing(*this);
  // Exclusivity is decided afresh by each answer, so a holder keeps it only by returning an
  // exclusive result again on the next frame. SkipInteraction takes it away.
  mIsExclusive = result == ProcessingResult::TouchedExclusive || result == ProcessingResult::KeyExclusive;
  return result;
}

void PureCameraInteractor::SkipInteraction() {
  if (holder != nullptr && holderRef) holder->OnInteractorIsSkipping(*this);
  mIsExclusive = false;
}

void PureCameraInteractor::OnComponentIsAwaking() {
  LoadableComponent::OnComponentIsAwaking();
  AwakeCamera();
  AwakeInteractions();
}

void PureCameraInteractor::OnComponentIsLoading() {
  LoadableComponent::OnComponentIsLoading();
  LoadInteraction();
}

void PureCameraInteractor::OnComponentIsDestroying() {
  LoadableComponent::OnComponentIsDestroying();
  DestroyInteraction();
}

// ---- PureCameraComponent ----

PureCameraComponent::PureCameraComponent() { AwakeCamera(); }

PureCameraComponent::~PureCameraComponent() {
  // A component destroyed without its destroying step must not stay linked.
  DestroyCamera();
}

PureCamera* PureCameraComponent::MainCamera() {
  if (!mMainCamera) LoadCamera();
  return mMainCamera.get();
}

// Runs its body once per camera found: with a live camera it returns at once, so OnCameraIsLoaded
// is not repeated. Joining the camera's late-update ring here is what makes the component follow
// later camera moves.
void PureCameraComponent::LoadCamera() {
  if (mMainCamera) return;
  PureCamera* camera = FindMainPureCamera();
  if (camera == nullptr) throw std::runtime_error("There is no main camera on scene!");
  mMainCamera = host::Ref<PureCamera>(camera);
  camera->AddComponentToCameraLateUpdate(this);
  OnCameraIsLoaded();
}

// A component whose links point at itself is outside the ring; InRing relies on this mark.
void PureCameraComponent::AwakeCamera() {
  PrevToLateUpdate = NextToLateUpdate = this;
  PrevToCameraLateUpdate = NextToCameraLateUpdate = this;
}

// Leaves both rings. If the camera is already gone there is nothing to do, because its destructor
// has emptied them.
void PureCameraComponent::DestroyCamera() {
  if (PureCamera* camera = mMainCamera.get()) {
    camera->RemoveComponentFromLateUpdate(this);
    camera->RemoveComponentFromCameraLateUpdate(this);
  }
}

// Asks for a single OnCameraIsLateUpdating call. The entry is removed when it is served, so a
// component wanting another call must ask again.
void PureCameraComponent::RefreshOnLateUpdate() {
  if (PureCamera* camera = MainCamera()) camera->AddComponentToLateUpdate(this);
}

void PureCameraComponent::RemoveFromOnLateUpdate() {
  if (PureCamera* camera = mMainCamera.get()) camera->RemoveComponentFromLateUpdate(this);
}

void PureCameraComponent::OnComponentIsAwaking() {
  LoadableComponent::OnComponentIsAwaking();
  AwakeCamera();
}

void PureCameraComponent::OnComponentIsLoading() {
  LoadableComponent::OnComponentIsLoading();
  LoadCamera();
}

void PureCameraComponent::OnComponentIsDestroying() {
  DestroyCamera();
  LoadableComponent::OnComponentIsDestroying();
}

// ---- PureCamera: rings ----

namespace {

using Next = PureCameraComponent* PureCameraComponent::*;

// A lone head also points at itself, just like a component outside the ring, so it has to be
// recognised by comparing with head.
bool InRing(PureCameraComponent* c, PureCameraComponent* head, Next next) {
  return c == head || c->*next != c;
}

// Appends at the tail, which is head's previous link. Adding C to A, B gives C the neighbours B
// and A, then B and A are pointed at C. A component already in the ring keeps its place, so asking
// twice in a frame gives one call.
void AddToRing(PureCameraComponent* c, PureCameraComponent*& head, Next prev, Next next) {
  if (c == nullptr || InRing(c, head, next)) return;
  if (head == nullptr) {
    head = c;
    c->*prev = c->*next = c;
    return;
  }
  PureCameraComponent* tail = head->*prev;
  c->*prev = tail;
  c->*next = head;
  tail->*next = c;
  head->*prev = c;
}

void RemoveFromRing(PureCameraComponent* c, PureCameraComponent*& head, Next prev, Next next) {
  if (c == nullptr || c->*prev == nullptr || c->*next == nullptr) return;
  if (!InRing(c, head, next)) return;
  // The head moves on before the links change, while c still knows its successor. Removing the
  // only member leaves the ring empty with a null head.
  if (c == head) head = c->*next != c ? c->*next : nullptr;
  (c->*prev)->*next = c->*next;
  (c->*next)->*prev = c->*prev;
  // Pointing back at itself marks the component as out, so it can be added again and a second
  // removal does nothing.
  c->*prev = c->*next = c;
}

}  // namespace

void PureCamera::AddComponentToLateUpdate(PureCameraComponent* component) {
  AddToRing(component, FirstToLateUpdate, &PureCameraComponent::PrevToLateUpdate,
            &PureCameraComponent::NextToLateUpdate);
}

void PureCamera::RemoveComponentFromLateUpdate(PureCameraComponent* component) {
  RemoveFromRing(component, FirstToLateUpdate, &PureCameraComponent::PrevToLateUpdate,
                 &PureCameraComponent::NextToLateUpdate);
}

void PureCamera::AddComponentToCameraLateUpdate(PureCameraComponent* component) {
  AddToRing(component, FirstToCameraLateUpdate, &PureCameraComponent::PrevToCameraLateUpdate,
            &PureCameraComponent::NextToCameraLateUpdate);
}

void PureCamera::RemoveComponentFromCameraLateUpdate(PureCameraComponent* component) {
  RemoveFromRing(component, FirstToCameraLateUpdate, &PureCameraComponent::PrevToCameraLateUpdate,
                 &PureCameraComponent::NextToCameraLateUpdate);
}

// Queues the camera's followers for this late update. The two rings use separate link pairs, so
// adding to one does not disturb the walk over the other.
void PureCamera::AddComponentsForCameraLateUpdateToLateUpdate() {
  PureCameraComponent* head = FirstToCameraLateUpdate;
  if (head == nullptr) return;
  PureCameraComponent* c = head;
  do {
    AddComponentToLateUpdate(c);
    c = c->NextToCameraLateUpdate;
  } while (c != head);
}

void PureCamera::UpdateComponentsOnLateUpdate() {
  if (FirstToLateUpdate == nullptr) return;
  components.clear();
  // The ring is emptied before any callback runs. A component that calls RefreshOnLateUpdate from
  // its own callback is therefore queued for the next late update instead of keeping this loop
  // going forever.
  while (PureCameraComponent* c = FirstToLateUpdate) {
    RemoveComponentFromLateUpdate(c);
    components.emplace_back(c);
  }
  // A callback may destroy a later component: held by Ref.
  for (const host::Ref<PureCameraComponent>& ref : components)
    if (PureCameraComponent* c = ref.get()) c->OnCameraIsLateUpdating();
  components.clear();
}

// ---- PureCamera: chain ----

PureCamera::~PureCamera() {
  while (mFirst != nullptr) Unlink(mFirst);
  // Components still linked point at each other only; unhook them.
  while (FirstToLateUpdate != nullptr) RemoveComponentFromLateUpdate(FirstToLateUpdate);
  while (FirstToCameraLateUpdate != nullptr) RemoveComponentFromCameraLateUpdate(FirstToCameraLateUpdate);
}

// Inserts node in front of before, or at the end when before is null. The node must not be linked
// already, because its old neighbours are not told.
void PureCamera::Link(PureCameraInteractor* node, PureCameraInteractor* before) {
  node->mLinked = true;
  node->mChain = this;
  node->mNext = before;
  node->mPrev = before != nullptr ? before->mPrev : mLast;
  if (node->mPrev != nullptr)
    node->mPrev->mNext = node;
  else
    mFirst = node;
  if (before != nullptr)
    before->mPrev = node;
  else
    mLast = node;
}

void PureCamera::Unlink(PureCameraInteractor* node) {
  // A node that is in no chain, or in another camera's, is left alone, so callers may unlink
  // without checking first.
  if (!node->mLinked || node->mChain != this) return;
  if (node->mPrev != nullptr)
    node->mPrev->mNext = node->mNext;
  else
    mFirst = node->mNext;
  if (node->mNext != nullptr)
    node->mNext->mPrev = node->mPrev;
  else
    mLast = node->mPrev;
  node->mPrev = node->mNext = nullptr;
  node->mLinked = false;
  node->mChain = nullptr;
}

// Restores ascending Order after one interactor was added or had its Order changed; the rest of
// the chain must already be sorted. A newcomer is compared with the first node. Adding Order 3 to
// 1, 3, 5 walks past 1 and lands before the existing 3, whereas a member moving down from 7 to 3
// lands after it. A member already in position is not touched.
void PureCamera::AdjustInteractor(PureCameraInteractor* current) {
  if (current == nullptr) throw std::invalid_argument("Wrong parameters!");
  const bool inChain = current->mLinked && current->mChain == this;
  PureCameraInteractor* prev = inChain ? current->mPrev : nullptr;
  PureCameraInteractor* next = inChain ? current->mNext : mFirst;
  if (prev != nullptr && current->Order < prev->Order) {
    Unlink(current);
    PureCameraInteractor* walker = prev;
    while (walker->mPrev != nullptr && walker->mPrev->Order > current->Order) walker = walker->mPrev;
    Link(current, walker);
  } else if (next != nullptr && next->Order < current->Order) {
    Unlink(current);
    PureCameraInteractor* walker = next;
    while (walker->mNext != nullptr && walker->mNext->Order < current->Order) walker = walker->mNext;
    Link(current, walker->mNext);
  } else if (!inChain) {
    if (current->mLinked && current->mChain != nullptr) current->mChain->Unlink(current);
    Link(current, next);
  }
}

void PureCamera::TakeOutInteractor(PureCameraInteractor* interactor) {
  if (interactor == nullptr) throw std::invalid_argument("Wrong parameters!");
  Unlink(interactor);
}

// The default answer does not stop the round, so the interactors further down the chain are still
// asked.
InteractorProcessingResult PureCamera::OnInteractorIsProcessing(PureCameraInteractor&) {
  return InteractorProcessingResult::NotHandled;
}

void PureCamera::OnInteractorIsSkipping(PureCameraInteractor&) {}

// ---- PureCamera: touches ----

host::Camera* PureCamera::Camera() {
  if (!mCamera) mCamera = host::Ref<host::Camera>(gameObject().GetComponent<host::Camera>());
  return mCamera.get();
}

bool PureCamera::IsTouch() { return host::Device::IsMobilePlatform(); }

// Touch coordinates are measured in screen heights, so this pixel height converts them to pixels
// and back. On a 1920 by 1080 camera the centre pixel (960, 540) becomes about (0.889, 0.5), x
// runs up to about 1.778 and y up to 1.
float PureCamera::TouchScreenRatio() {
  host::Camera* camera = Camera();
  return camera != nullptr ? static_cast<float>(camera->pixelHeight()) : 0.0f;
}

float PureCamera::TouchXRatio() {
  host::Camera* camera = Camera();
  if (camera == nullptr || camera->pixelHeight() <= 0) return 1.0f;
  return static_cast<float>(camera->pixelWidth()) / static_cast<float>(camera->pixelHeight());
}

float PureCamera::TouchYRatio() { return 1.0f; }

host::Rect PureCamera::TouchScreenRect() { return host::Rect(0.0f, 0.0f, TouchXRatio(), TouchYRatio()); }

host::Vector3 PureCamera::TouchToWorldPoint(const host::Vector2& touchPos) {
  host::Camera* camera = Camera();
  if (camera == nullptr) return host::Vector3();
  const float r = TouchScreenRatio();
  return camera->ScreenToWorldPoint(host::Vector3(touchPos.x * r, touchPos.y * r, 0.0f));
}

host::Vector2 PureCamera::TouchToScreenPoint(const host::Vector2& touchPos) { return touchPos * TouchScreenRatio(); }

host::Vector2 PureCamera::TouchToScreenSize(const host::Vector2& touchSize) { return touchSize * TouchScreenRatio(); }

// A key can be registered once. The order of registration counts, since among several held keys
// the later entry decides the move.
void PureCamera::SetMoveForKey(host::KeyCode key, const host::Vector2& move) {
  for (const auto& entry : touchMovesByKeyCode)
    if (entry.first == key) throw std::invalid_argument("PureCamera: SetMoveForKey: the key is registered already");
  touchMovesByKeyCode.emplace_back(key, move);
}

void PureCamera::AwakeInteractions() {
  touch1 = CommonTouch();
  touch2 = CommonTouch();
  touch1WasDown = touch1DownIsHappened = touch1UpIsHappened = false;
  touch2WasDown = touch2DownIsHappened = touch2UpIsHappened = false;
  touch1FirstPos = touch1LastPos = touch1MovePos = host::Vector2();
  touch2FirstPos = touch2LastPos = touch2MovePos = host::Vector2();
  touchDownIsHandledByEventSystem = false;
  touchMoveRatioForTouch = touchMoveRatioForMouse = 1.0f;
  touchMovesByKeyCode.clear();
  // The two indexes start out different, so the first ProcessInteractions call is let through.
  interactionUpdateIndex = 0;
  interactionProcessedIndex = -1;
  while (mFirst != nullptr) Unlink(mFirst);
}

void PureCamera::ProcessInteractions() {
  // LateUpdate advances interactionUpdateIndex, so a second call within the same frame returns
  // here and cannot report a down or an up twice.
  if (interactionUpdateIndex == interactionProcessedIndex) return;
  interactionProcessedIndex = interactionUpdateIndex;

  // 1. Ended touches were reported last frame.
  const float r = TouchScreenRatio();
  if (touch1.Phase == CommonTouch::TouchPhases::Ended || touch1.Phase == CommonTouch::TouchPhases::Canceled)
    touch1.Clear();
  if (touch2.Phase == CommonTouch::TouchPhases::Ended || touch2.Phase == CommonTouch::TouchPhases::Canceled)
    touch2.Clear();

  // 2. Sample.
  const bool isTouch = IsTouch();
  if (isTouch) {
    const int count = PlatformTouchCount();
    if (count >= 2) {
      // Touches beyond the first two are ignored.
      AssignTwoTouches(touch1, touch2, PlatformTouch(0), PlatformTouch(1));
    } else if (count == 1) {
      touch1.SetTouch(PlatformTouch(0));
      touch2.Clear();
    } else {
      touch1.Clear();
      touch2.Clear();
    }
  } else {
    touch1.SetMouse(0);
    touch2.SetMouse(1);
  }
  const float m = isTouch ? touchMoveRatioForTouch : touchMoveRatioForMouse;

  // 3. Over the interface. The test walks every canvas's graphics, so it is
  // asked only when a touch begins or ends, not on every quiet frame.
  std::optional<bool> overUIKnown;
  const auto overUI = [&overUIKnown] {
    if (!overUIKnown) overUIKnown = host::ui::EventSystem::IsPointerOverUI();
    return *overUIKnown;
  };

  // 4.
  touch1DownIsHappened = touch1UpIsHappened = touch2DownIsHappened = touch2UpIsHappened = false;
  const bool touching1 = touch1.IsTouching();
  const bool touching2 = touch2.IsTouching();

  // 5. An end seen alone is still reported as an up.
  if (touch1.IsTouchingBegan())
    touch1WasDown = false;
  else if (touch1.IsTouchingEnded())
    touch1WasDown = true;
  if (touch2.IsTouchingBegan())
    touch2WasDown = false;
  else if (touch2.IsTouchingEnded())
    touch2WasDown = true;

  // 6. A minimised window has no pixel height: positions keep their last
  // values rather than turning infinite.
  const bool scaled = r > 0.0f && std::isfinite(r);
  // Positions are divided by the height alone, but deltas are also multiplied by the move ratio
  // for the input in use. Without a usable height k is 0, so nothing is added to the moves.
  const float k = scaled ? m / r : 0.0f;
  const host::Vector2 pos1 = scaled ? touch1.Position / r : touch1LastPos;
  const host::Vector2 pos2 = scaled ? touch2.Position / r : touch2LastPos;
  // One gesture is live at a time, and the second touch takes precedence. Away from the interface,
  // finger 1 landing reports down 1; finger 2 joining reports down 2 and up 1; lifting finger 2
  // reports up 2 and down 1 again. Start positions and moves restart at each down.
  if (touching2) {
    // A touch that begins over the interface gets neither a down nor, later, an up. The mark stays
    // until both touches are gone, so sliding off the interface does not turn it into a scene
    // touch.
    if (!touch2WasDown && overUI()) touchDownIsHandledByEventSystem = true;
    if (!touch2WasDown && !touchDownIsHandledByEventSystem) {
      touch2WasDown = touch2DownIsHappened = true;
      touch1FirstPos = pos1;
      touch2FirstPos = pos2;
      touch1MovePos = touch2MovePos = host::Vector2();
    }
    if (touch1WasDown && !touchDownIsHandledByEventSystem) touch1UpIsHappened = true;
    touch1WasDown = false;
    // With a mouse both slots read the same pointer, so only slot 2 is advanced; with real touches
    // finger 1 has a movement of its own.
    if (isTouch) {
      touch1LastPos = pos1;
      touch1MovePos += touch1.DeltaPosition * k;
    }
    touch2LastPos = pos2;
    touch2MovePos += touch2.DeltaPosition * k;
  } else if (touching1) {
    if (!touch1WasDown && overUI()) touchDownIsHandledByEventSystem = true;
    if (!touch1WasDown && !touchDownIsHandledByEventSystem) {
      touch1WasDown = touch1DownIsHappened = true;
      touch1FirstPos = pos1;
      touch1MovePos = touch2MovePos = host::Vector2();
    }
    if (touch2WasDown && !touchDownIsHandledByEventSystem) touch2UpIsHappened = true;
    touch2WasDown = false;
    touch1LastPos = pos1;
    touch1MovePos += touch1.DeltaPosition * k;
  } else {
    // A mouse moving with no button held still updates the first slot's position and move, so
    // hovering can be followed.
    if (touch1.Phase == CommonTouch::TouchPhases::Over) {
      touch1LastPos = pos1;
      touch1MovePos += touch1.DeltaPosition * k;
    }
    if (touch1WasDown && !touchDownIsHandledByEventSystem && !overUI()) touch1UpIsHappened = true;
    touch1WasDown = false;
    if (touch2WasDown && !touchDownIsHandledByEventSystem && !overUI()) touch2UpIsHappened = true;
    touch2WasDown = false;
  }

  // 7. Keys: the last held wins.
  for (const auto& [key, move] : touchMovesByKeyCode)
    if (host::Input::GetKey(key)) touch1MovePos = move;

  // 8.
  const bool anyReport = touch1DownIsHappened || touch1UpIsHappened || touch2DownIsHappened || touch2UpIsHappened;
  // The test order keeps the interface query off frames that have nothing to report; an answer
  // already obtained this frame is reused.
  const bool skipAll = anyReport && (touchDownIsHandledByEventSystem || overUI());

  // 9. The exclusive interactor first, then the chain in order.
  interactorsOrder.clear();
  PureCameraInteractor* exclusive = nullptr;
  for (PureCameraInteractor* i = mFirst; i != nullptr; i = i->mNext)
    if (i->mIsExclusive) {
      exclusive = i;
      break;
    }
  if (exclusive != nullptr) interactorsOrder.emplace_back(exclusive);
  // The round works on this copy, so a holder that links, unlinks or reorders interactors does not
  // disturb it. The exclusive one is left out here because it is already at the front.
  for (PureCameraInteractor* i = mFirst; i != nullptr; i = i->mNext)
    if (i != exclusive) interactorsOrder.emplace_back(i);

  // 10. Holders may destroy interactors: each is held by Ref.
  bool done = skipAll;
  // The size stands for "no handler", so the closing loop skips nobody if none claims the input.
  std::size_t handler = interactorsOrder.size();
  for (std::size_t n = 0; n < interactorsOrder.size(); ++n) {
    PureCameraInteractor* i = interactorsOrder[n].get();
    if (i == nullptr) continue;
    if (done) {
      i->SkipInteraction();
      continue;
    }
    const InteractorProcessingResult result = i->ProcessInteraction();
    // The first claim ends the asking, and later interactors are told they are skipped. Those
    // asked earlier in vain are told afterwards, in the next loop, so once there is a handler it
    // is the only live one without a skip call.
    if (result == InteractorProcessingResult::Touched || result == InteractorProcessingResult::TouchedExclusive ||
        result == InteractorProcessingResult::KeyExclusive) {
      handler = n;
      done = true;
    }
  }
  // 11.
  for (std::size_t n = 0; n < handler && handler < interactorsOrder.size(); ++n)
    if (PureCameraInteractor* i = interactorsOrder[n].get()) i->SkipInteraction();
  interactorsOrder.clear();

  // 12.
  if (!touching1 && !touching2) touchDownIsHandledByEventSystem = false;
}

// ---- PureCamera: life cycle ----

void PureCamera::OnComponentIsAwaking() {
  LoadableComponent::OnComponentIsAwaking();
  if (host::Camera* editor = EditorCamera.get()) Zelvo::Common::Toolkit::Destroy(&editor->gameObject());
  AwakeInteractions();
}

void PureCamera::OnComponentIsLoading() {
  LoadableComponent::OnComponentIsLoading();
  LoadRenderControl();
}

void PureCamera::Update() { UpdateCamera(); }

void PureCamera::UpdateCamera() {
  if (Camera() == nullptr) return;
  UpdateRenderControl();
  // Interactors run before the transform is checked, so a camera move they make now reaches the
  // followers in this frame's LateUpdate.
  ProcessInteractions();
  if (transform().hasChanged()) {
    ++CameraUpdateIndex;
    // Without this reset the flag would stay set and the followers would be called every frame.
    transform().SetHasChanged(false);
  }
}

void PureCamera::LateUpdate() {
  ++interactionUpdateIndex;
  if (CameraUpdateIndex != LatestCameraUpdateIndex) {
    LatestCameraUpdateIndex = CameraUpdateIndex;
    AddComponentsForCameraLateUpdateToLateUpdate();
  }
  // Runs even when the camera stood still, to serve components queued through RefreshOnLateUpdate.
  UpdateComponentsOnLateUpdate();
}

// ---- PureCamera: frame rate ----

bool PureCamera::FrameRatesOff() const {
  const Zelvo::Common::Globals* globals = Zelvo::Common::Globals::Current();
  return globals != nullptr && globals->xNoFrameRates;
}

void PureCamera::HandRate(float rate) {
  // Whole frames: the fraction is dropped.
  host::Application::SetTargetFrameRate(static_cast<int>(rate));
}

void PureCamera::LoadRenderControl() {
  if (FrameRatesOff()) return;
  // These stored values are what the stop methods return to. With vertical sync on, the rate is
  // taken as 60 for a count of 1 and 30 for 2; any other nonzero count leaves
  // storedTargetFrameRate as it was.
  storedVSyncCount = host::Quality::VSyncCount();
  if (storedVSyncCount == 0)
    storedTargetFrameRate = static_cast<float>(host::Application::TargetFrameRate());
  else if (storedVSyncCount == 1)
    storedTargetFrameRate = 60.0f;
  else if (storedVSyncCount == 2)
    storedTargetFrameRate = 30.0f;
  if (host::Camera* main = host::Camera::main()) {
    storedClearFlags = main->clearFlags();
    storedCullingMask = main->cullingMask();
  }
  batterySavingIsOn = false;
  batterySavingCurrentFrameRate = 0.0f;
  batterySavingSuspendedTime = 0.0f;
  maxPerformanceIsOn = false;
}

void PureCamera::StartRender() {
  if (FrameRatesOff()) return;
  if (host::Camera* main = host::Camera::main()) {
    main->SetClearFlags(storedClearFlags);
    main->SetCullingMask(storedCullingMask);
  }
}

// With an empty culling mask and no clearing, the main camera draws nothing and wipes nothing.
// StartRender puts the stored settings back.
void PureCamera::StopRender() {
  if (FrameRatesOff()) return;
  if (host::Camera* main = host::Camera::main()) {
    main->SetClearFlags(host::CameraClearFlags::Nothing);
    main->SetCullingMask(0);
  }
}

// Leaves rendering stopped afterwards, even if it was running before the call.
void PureCamera::RenderOnce() {
  if (FrameRatesOff()) return;
  StartRender();
  if (host::Camera* main = host::Camera::main()) main->Render();
  StopRender();
}

void PureCamera::StartBatterySaving() {
  if (FrameRatesOff() || !BatterySavingIsEnabled || batterySavingIsOn) return;
  maxPerformanceIsOn = false;
  batterySavingIsPaused = false;
  batterySavingIsOn = true;
  batterySavingCurrentFrameRate = storedTargetFrameRate;
  HandRate(batterySavingCurrentFrameRate);
  host::Quality::SetVSyncCount(0);
  // The saving starts with a grace period at the full rate; a time of 0 means
  // BatterySavingSuspendTime.
  SuspendBatterySaving(0.0f);
}

void PureCamera::SuspendBatterySaving(float time) {
  if (FrameRatesOff() || !BatterySavingIsEnabled) return;
  if (time <= 0.0f) time = BatterySavingSuspendTime;
  // The longer wait wins and times do not add up: with 3 seconds left, a request for 2 leaves 3.
  // If the rate had already begun to fall, it returns to the stored one at once.
  batterySavingSuspendedTime = std::max(batterySavingSuspendedTime, time);
  if (batterySavingIsOn && batterySavingCurrentFrameRate < storedTargetFrameRate) {
    batterySavingCurrentFrameRate = storedTargetFrameRate;
    HandRate(batterySavingCurrentFrameRate);
  }
}

void PureCamera::StopBatterySaving() {
  if (FrameRatesOff() || !BatterySavingIsEnabled || !batterySavingIsOn) return;
  batterySavingIsOn = false;
  batterySavingIsPaused = false;
  HandRate(storedTargetFrameRate);
  host::Quality::SetVSyncCount(storedVSyncCount);
}

void PureCamera::PauseBatterySaving() {
  if (FrameRatesOff() || !BatterySavingIsEnabled || batterySavingIsPaused) return;
  batterySavingIsPaused = true;
  // The rate is raised to the stored one and stays there, because UpdateRenderControl neither
  // counts the wait down nor lowers the rate while paused. After unpausing, the wait has to run
  // out first.
  SuspendBatterySaving(0.0f);
}

void PureCamera::UnpauseBatterySaving() {
  if (FrameRatesOff()) return;
  if (BatterySavingIsEnabled && batterySavingIsPaused) batterySavingIsPaused = false;
}

void PureCamera::StartMaxPerformance() {
  if (FrameRatesOff()) return;
  // Battery saving has to stop first: it puts back the stored rate and sync count, which would
  // otherwise overwrite the ones set below.
  StopBatterySaving();
  maxPerformanceIsOn = true;
  HandRate(MaxPerformanceFrameRate);
  host::Quality::SetVSyncCount(0);
}

void PureCamera::StopMaxPerformance() {
  if (FrameRatesOff() || !maxPerformanceIsOn) return;
  maxPerformanceIsOn = false;
  HandRate(storedTargetFrameRate);
  host::Quality::SetVSyncCount(storedVSyncCount);
}

// Once the wait is over, lowers the rate in a straight line to BatterySavingFrameRate, at a speed
// that would take it from the stored rate to zero in BatterySavingTargetingTime. With a stored
// rate of 60, a time of 3 and a frame of 0.05 seconds, each frame takes off 0.05 * 60 / 3 = 1.
// Unscaled time keeps this independent of the game's time scale.
void PureCamera::UpdateRenderControl() {
  if (FrameRatesOff() || !BatterySavingIsEnabled || batterySavingIsPaused) return;
  const float dt = host::Time::UnscaledDeltaTime();
  if (batterySavingSuspendedTime > 0.0f) {
    batterySavingSuspendedTime -= dt;
    if (batterySavingSuspendedTime > 0.0f) return;
    batterySavingSuspendedTime = 0.0f;
    if (batterySavingIsOn) HandRate(batterySavingCurrentFrameRate);
  }
  if (!batterySavingIsOn || batterySavingCurrentFrameRate <= BatterySavingFrameRate) return;
  // A targeting time of 0 would divide by zero: it drops at once, as a
  // negative one does.
  if (BatterySavingTargetingTime <= 0.0f) {
    batterySavingCurrentFrameRate = BatterySavingFrameRate;
  } else {
    // A stored rate below 15 is counted as 15 here, so the fall does not become extremely slow.
    batterySavingCurrentFrameRate -= dt * std::max(storedTargetFrameRate, 15.0f) / BatterySavingTargetingTime;
    batterySavingCurrentFrameRate = std::max(batterySavingCurrentFrameRate, BatterySavingFrameRate);
  }
  // HandRate cuts the fraction, but the field keeps it, so steps smaller than one frame per second
  // still add up over several frames.
  HandRate(batterySavingCurrentFrameRate);
}

}  // namespace Zelvo::Visuals
