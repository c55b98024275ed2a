#pragma once

namespace host {
class TypeRegistry;
}

// The level map, its buttons, the online emulation and the leaderboard.
void RegisterMapTypes(host::TypeRegistry& registry);
