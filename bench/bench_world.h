#pragma once

#include <memory>

#include "core/area.h"
#include "core/core_types.h"
#include "core/int2.h"
#include "host/core/host.h"
#include "host/core/ref.h"
#include "host/data/host_types.h"
#include "host/data/type_registry.h"
#include "match3/field/chip_physic.h"
#include "match3/field/field_types.h"
#include "match3/session/level_rule.h"
#include "match3/session/project.h"
#include "match3/session/session_info.h"

// The host emptied and the type registry made afresh with what every board
// needs: the kinds of the host, the core, the session and the field. The
// caller adds its own.
inline host::TypeRegistry& FreshBoardRegistry() {
  host::Host::ResetForTests();
  auto& reg = host::TypeRegistry::Main();
  reg.Clear();
  host::RegisterHostTypes(reg);
  Kestav::GameCore::RegisterCoreTypes(reg);
  RegisterSessionTypes(reg);
  RegisterFieldTypes(reg);
  return reg;
}

// A level in play on a width x height area, played by `rule`, whose chips
// fall straight down; the current session from now on.
inline SessionInfo& StartPlaying(LevelRule& rule, int width, int height) {
  auto session = std::make_unique<SessionInfo>();
  session->rule = host::Ref<LevelRule>(&rule);
  session->isPlaying = true;
  session->activeArea =
      Kestav::GameCore::area(Kestav::GameCore::int2(0, 0), Kestav::GameCore::int2(width, height));
  session->chipPhysic = IChipPhysic::Get("Straight");
  SessionInfo& current = *session;
  SessionInfo::SetCurrent(std::move(session));
  return current;
}
