#pragma once

namespace host {
class TypeRegistry;
}

// Registers the meta-game's types: the item kinds, the first-start inventory
// entry and ProfileAssistant with its fields.
void RegisterMetaTypes(host::TypeRegistry& registry);
