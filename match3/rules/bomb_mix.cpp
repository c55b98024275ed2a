#include "match3/rules/bomb_mix.h"

Kestav::GameCore::Pair<std::string> BombMix::pair() const {
  IChip* first = firstBomb.get();
  IChip* second = secondBomb.get();
  return {first != nullptr ? first->gameObject().name() : std::string(),
          second != nullptr ? second->gameObject().name() : std::string()};
}
