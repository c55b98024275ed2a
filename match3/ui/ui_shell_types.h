#pragma once

namespace host {
class TypeRegistry;
}

// Registers the shell's small scene components: path lines, animators,
// widgets and interface effects.
void RegisterUiShellTypes(host::TypeRegistry& registry);
