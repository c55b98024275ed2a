#pragma once

namespace host {
class TypeRegistry;
}

// Registers the catalogue's content kinds with their fields.
void RegisterContentTypes(host::TypeRegistry& registry);
