#pragma once

namespace host {
class TypeRegistry;
}

// Registers the catalogue's content kinds with their fields, and hands the
// multi-icon chip's icon copy to the multi-icon collection effect.
void RegisterContentTypes(host::TypeRegistry& registry);
