#pragma once

namespace host {
class TypeRegistry;
}

// Registers the board rules with their fields, so rule templates load and
// clone.
void RegisterRulesTypes(host::TypeRegistry& registry);
