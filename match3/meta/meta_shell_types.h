#pragma once

namespace host {
class TypeRegistry;
}

// Registers the shell pages of the meta-game: profile slots, the rate-it
// service and the title page.
void RegisterMetaShellTypes(host::TypeRegistry& registry);
