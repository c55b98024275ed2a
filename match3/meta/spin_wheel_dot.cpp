/*
 * Lights a wheel's rim in two parallel versions: one clones its dots into a ring, the other uses
 * dots already placed in the scene. In both, one controller runs a coroutine that puts rule after
 * rule into the class's static func, and in Update each dot asks that rule about itself. Awake
 * settles the controller, so it has to run before OnEnable starts the show. The rules depend only
 * on the time and the dot's place or number, which keeps the dots in step without messages between
 * them.
 */
#include "match3/meta/spin_wheel_dot.h"

#include <cmath>

#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/data/clone.h"
#include "host/math/quaternion.h"
#include "host/text/number_format.h"
#include "host/ui/image.h"
#include "host/ui/rect_transform.h"

// ---- The rules ------------------------------------------------------------------

float SpinWheelLights::Fractional(float t) { return t - std::trunc(t); }

float SpinWheelLights::Gap(float a, float b) {
  // Whole turns drop out first, then the longer way round is swapped for the shorter: 350 and 10
  // differ by 340, which gives 20.
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

bool SpinWheelLights::Blink(float t) {
  // Rounding centres the lit half on the whole second: t = 0.2 gives 0 and is lit, 0.5 gives 1 and
  // is dark, 0.8 gives 2 and is lit.
  return static_cast<long long>(host::text::RoundToEven(2.0 * static_cast<double>(t))) % 2 == 0;
}

bool SpinWheelLights::Sweep(float t, float fraction) { return Gap(360.0f * t, 360.0f * fraction) < 40.0f; }

bool SpinWheelLights::Alternate(float t, int number) {
  // Because of the rounding the swap falls on the half second: 2.2 counts as 2, 2.6 as 3.
  const long long second = static_cast<long long>(host::text::RoundToEven(static_cast<double>(t)));
  // In C++ a negative odd number leaves -1 after % 2; adding 2 makes it 1, so -1 still counts as
  // odd.
  return ((second % 2) + 2) % 2 == ((number % 2) + 2) % 2;
}

bool SpinWheelLights::Chasers(float t, float fraction) {
  // The first arc spans 60 degrees, the returning one 30. At t = 0.25 they are centred on 90 and
  // 270 degrees.
  return Gap(360.0f * t, 360.0f * fraction) < 30.0f || Gap(-360.0f * t, 360.0f * fraction) < 15.0f;
}

bool SpinWheelLights::Fill(float t, float fraction) { return fraction < Fractional(t); }

namespace {

// The light show of either kind of dot: its rule in force is published in
// the class's `func` until the controller stops.
template <class Dot> host::Routine LightShow(float Dot::*fraction, std::int32_t Dot::*number) {
  const auto now = [] { return host::Time::UnscaledTime(); };
  // True for the first 0.05 s after a whole second, a window wide enough for a poll once a frame
  // to hit at usual frame rates.
  const auto nearWhole = [now] { return SpinWheelLights::Fractional(now()) <= 0.05f; };
  for (;;) {
    // The rule is called from the dots' Update, outside this coroutine, so it holds its captures
    // by value.
    Dot::func = [now](const Dot&) { return SpinWheelLights::Blink(now()); };
    co_await host::WaitRealSeconds{2.0f};
    Dot::func = [now, fraction](const Dot& d) { return SpinWheelLights::Sweep(now(), d.*fraction); };
    co_await host::WaitRealSeconds{2.0f};
    Dot::func = [now, number](const Dot& d) { return SpinWheelLights::Alternate(now(), d.*number); };
    co_await host::WaitRealSeconds{2.0f};
    Dot::func = [now, fraction](const Dot& d) { return SpinWheelLights::Chasers(now(), d.*fraction); };
    co_await host::WaitRealSeconds{2.0f};
    // The fill depends on the fraction of the second, so it has to start near a whole one or the
    // ring would begin partly lit.
    co_await host::WaitUntil{nearWhole};
    Dot::func = [now, fraction](const Dot& d) { return SpinWheelLights::Fill(now(), d.*fraction); };
    // Gets past the 0.05 s window that has just let the fill start; otherwise the next wait would
    // end at once and cut the fill short.
    co_await host::WaitRealSeconds{0.2f};
    co_await host::WaitUntil{nearWhole};
  }
}

}  // namespace

// ---- The cloned ring ------------------------------------------------------------

void SpinWheelDot::SetLight(bool value) {
  if (value == state) return;
  state = value;
  if (host::ui::Image* i = image.get()) i->sprite = state ? litSprite : unlitSprite;
}

void SpinWheelDot::Awake() {
  image = host::Ref<host::ui::Image>(GetComponent<host::ui::Image>());
  if (controller) return;
  // Set before cloning: a clone that wakes during Instantiate must find a controller, or it would
  // start a ring of its own.
  controller = host::Ref<SpinWheelDot>(this);
  EmitInstances();
}

void SpinWheelDot::EmitInstances() {
  all.clear();
  all.emplace_back(this);
  host::Transform& own = transform();
  for (int i = 1; i < count; ++i) {
    // Clones share the controller's parent, so turning the local position moves them round the
    // parent's origin.
    host::GameObject& copy = host::Instantiate(gameObject(), own.parent(), false);
    SpinWheelDot* dot = copy.GetComponent<SpinWheelDot>();
    if (dot == nullptr) continue;
    dot->index = i;
    // The controller keeps angle 0 and index 0. With count 8, clone 3 gets 0.375, a turn of 135
    // degrees.
    dot->angle = static_cast<float>(i) / static_cast<float>(count);
    host::Transform& t = copy.transform();
    t.SetLocalScale(own.localScale());
    t.SetLocalRotation(own.localRotation());
    const host::Quaternion turn = host::Quaternion::Euler({0.0f, 0.0f, dot->angle * 360.0f});
    t.SetLocalPosition(turn * own.localPosition());
    // On a canvas the rectangle places the dot: its anchored position turns the same way.
    auto* ownRect = GetComponent<host::ui::RectTransform>();
    if (auto* rect = copy.GetComponent<host::ui::RectTransform>(); rect != nullptr && ownRect != nullptr) {
      const host::Vector3 p = turn * host::Vector3(ownRect->anchoredPosition().x, ownRect->anchoredPosition().y, 0.0f);
      rect->SetAnchoredPosition({p.x, p.y});
    }
    all.emplace_back(dot);
  }
}

host::Routine SpinWheelDot::Program() { return LightShow<SpinWheelDot>(&SpinWheelDot::angle, &SpinWheelDot::index); }

void SpinWheelDot::OnEnable() {
  if (controller.get() == this) StartRoutine(Program());
}

void SpinWheelDot::Update() {
  if (func) SetLight(func(*this));
}

void SpinWheelDot::ResetForTests() {
  controller = {};
  all.clear();
  func = nullptr;
}

// ---- Hand-placed dots -----------------------------------------------------------

void SpinWheelDotDefined::SetLight(bool value) {
  // LoadIt hides both pictures while state is false, so neither shows until the dot first lights.
  if (value == state) return;
  state = value;
  if (host::GameObject* lit = LitSprite.get()) lit->SetActive(state);
  if (host::GameObject* unlit = UnlitSprite.get()) unlit->SetActive(!state);
}

void SpinWheelDotDefined::LoadIt() {
  if (host::GameObject* lit = LitSprite.get()) lit->SetActive(false);
  if (host::GameObject* unlit = UnlitSprite.get()) unlit->SetActive(false);
  // Must run just once per dot, since a second pass would divide again: 180 degrees becomes 0.5
  // here.
  Angle /= 360.0f;
  if (Order != 0) return;
  controller = host::Ref<SpinWheelDotDefined>(this);
  std::vector<SpinWheelDotDefined*> dots;
  if (host::Transform* parent = transform().parent())
    for (int i = 0; i < parent->childCount(); ++i)
      if (auto* dot = parent->GetChild(i).gameObject().GetComponent<SpinWheelDotDefined>()) dots.push_back(dot);
  all.assign(dots.size(), {});
  // Each dot goes to the slot of its Order. Orders outside the range are left out, a gap leaves an
  // empty reference, and of two equal orders the later child wins.
  for (SpinWheelDotDefined* dot : dots)
    if (dot->Order >= 0 && dot->Order < static_cast<int>(dots.size())) all[static_cast<std::size_t>(dot->Order)] = host::Ref<SpinWheelDotDefined>(dot);
}

host::Routine SpinWheelDotDefined::Program() {
  return LightShow<SpinWheelDotDefined>(&SpinWheelDotDefined::Angle, &SpinWheelDotDefined::Order);
}

void SpinWheelDotDefined::OnEnable() {
  if (controller.get() == this) StartRoutine(Program());
}

void SpinWheelDotDefined::Update() {
  if (func) SetLight(func(*this));
}

void SpinWheelDotDefined::ResetForTests() {
  controller = {};
  all.clear();
  func = nullptr;
}
