#pragma once

namespace host {
class TypeRegistry;
}

// Registers the counting goals, the target counters and the target panels
// with their fields. Needs the session's and the field's types first.
void RegisterGoalTypes(host::TypeRegistry& registry);
