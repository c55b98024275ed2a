/*
 * Turns the effector child toward the first cleared side and clones it for the others. SetSides
 * depends on Initialize having found the child.
 */
#include "match3/field/line_explosion_effect.h"

#include "core/utils.h"
#include "host/core/game_object.h"
#include "host/data/clone.h"
#include "host/math/quaternion.h"

namespace {
host::Quaternion AlongSide(Kestav::GameCore::Side side) {
  return host::Quaternion::Euler(0.0f, 0.0f, Kestav::GameCore::Utils::ToAngle(side));
}
}  // namespace

void LineExplosionEffect::Initialize() {
  if (host::Transform* child = Kestav::GameCore::Utils::GetChildByPath(&transform(), "Effector")) {
    effector = host::Ref<IEffect>(child->gameObject().GetComponent<IEffect>());
  }
  ParticleEffect::Initialize();
}

void LineExplosionEffect::SetSides(const std::vector<Kestav::GameCore::Side>& sides) {
  if (!effector || sides.empty()) return;
  host::Transform& source = effector->transform();
  source.SetRotation(AlongSide(sides[0]));
  // Switched on before the loop, so that the copies are made from an active object.
  source.gameObject().SetActive(true);
  for (std::size_t i = 1; i < sides.size(); ++i) {
    // The copies are plain objects beside the effector: they are not listed
    // as live contents of their own.
    host::GameObject& copy = host::Instantiate(source.gameObject(), source.parent(), true);
    // The copies share the effector's world position and differ only in angle: Right and Top give
    // 0 and 90 degrees.
    copy.transform().SetPosition(source.position());
    copy.transform().SetRotation(AlongSide(sides[i]));
  }
}

bool LineExplosionEffect::IsComplete() { return ParticleEffect::IsComplete() && effector; }
