#include "framework/menu/effect_random.h"

namespace Zelvo::Effects {

namespace {
// Keeps the decoration stream apart from the play's own sequence.
constexpr std::uint32_t kStreamSalt = 0x6d2b79f5u;
}  // namespace

EffectRandomScope::EffectRandomScope() : play_(host::Random::GetState()) {
  // A scope inside another is already on the decoration stream.
  if (depth_++ > 0) return;
  if (!stream_) {
    host::Random::InitState(play_.words[0] ^ play_.words[3] ^ kStreamSalt);
    stream_ = host::Random::GetState();
  }
  host::Random::SetState(*stream_);
}

EffectRandomScope::~EffectRandomScope() {
  if (--depth_ > 0) return;
  stream_ = host::Random::GetState();
  host::Random::SetState(play_);
}

void EffectRandomScope::Restart() { stream_.reset(); }

void EffectRandomScope::ResetForTests() {
  Restart();
  depth_ = 0;
}

}  // namespace Zelvo::Effects
