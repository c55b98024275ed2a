/*
 * Makes a pearl show the colour of the chain being drawn while it is pressed, and makes a flashing
 * pearl pulse. OnPress connects UpdateColor to changes of the stack; OnUnpress, also run by
 * Destroying, disconnects it.
 */
#include "match3/content/pearl.h"

#include <cmath>

#include "core/urandom.h"
#include "framework/toolkit/toolkit_math.h"
#include "host/core/time.h"
#include "match3/field/content_animator.h"
#include "match3/field/content_sound.h"
#include "match3/rules/match_chain_rule.h"
#include "match3/session/project.h"
#include "match3/session/session_info.h"

void Pearl::OnPress() {
  ISlotContent::OnPress();
  stackListener_ = Project::onStackCountChanged.Add([this] { UpdateColor(); });
}

void Pearl::OnUnpress() {
  ISlotContent::OnUnpress();
  stackListener_.Reset();
  // Repainted after the listener is gone, so no later change of the stack can cover the universal
  // look.
  ISlotContent::Repaint(this, ItemColor::Universal);
}

void Pearl::UpdateColor() {
  SessionInfo* session = SessionInfo::current();
  LevelRule* rule = session != nullptr ? session->rule.get() : nullptr;
  // The cast gives null for a null rule too, so a missing session or rule ends here.
  if (auto* chain = dynamic_cast<MatchChainRule*>(rule)) ISlotContent::Repaint(this, chain->GetStackColor());
}

host::Routine Pearl::Destroying() {
  OnUnpress();
  ContentSound::PlayOn(gameObject(), "Destroying");
  host::Routine clip = ContentAnimator::PlayAndWaitOn(gameObject(), "Destroying");
  co_await std::move(clip);
}

void FlashingPearl::StartGlowing() { glowingTimer = Kestav::GameCore::URandom::main().Range(0.0f, GlowingTime); }

// A negative timer sends Update into its fading branch.
void FlashingPearl::OnStartDestroying() { glowingTimer = -1.0f; }

void FlashingPearl::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  (void)slot;
  (void)info;
  StartGlowing();
}

void FlashingPearl::OnSetup(Slot* slot) {
  (void)slot;
  StartGlowing();
}

void FlashingPearl::Update() {
  Zelvo::Visuals::AnySprite* glow = GlowingSprite.get();
  if (glow == nullptr) return;
  // The second test also keeps a zero length out of fmod.
  if (glowingTimer < 0.0f || GlowingTime <= 0.0f) {
    // Keeps nine tenths per update: 1, 0.9, 0.81.
    glow->SetLocalTransparency(glow->LocalTransparency() * 0.9f);
    return;
  }
  glowingTimer = std::fmod(glowingTimer + host::Time::DeltaTime(), GlowingTime);
  glow->SetLocalTransparency(
      GlowingT.GetValue(Zelvo::Common::Toolkit::GetLoopRatio(glowingTimer, GlowingTime, 1.0f, true), false));
}
