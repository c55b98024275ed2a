#pragma once

namespace host {
class TypeRegistry;
}

// Registers the field's component types (slots and the content bases) with
// their fields, so templates of them load and clone.
void RegisterFieldTypes(host::TypeRegistry& registry);
