#pragma once

namespace host {
class TypeRegistry;
}

// Registers the catalogue's content kinds with their fields, and gives the
// kinds that test slot records their level-editor tags.
void RegisterContentTypes(host::TypeRegistry& registry);
// Registers the catalogue's end-of-move reactions; once at start-up.
void RegisterContentReactions();
