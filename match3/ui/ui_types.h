#pragma once

namespace host {
class TypeRegistry;
}

// Registers the interface shell's components (UIAssistant with its pages,
// CPanel, AudioAssistant with its tracks and sounds) with their fields.
void RegisterUiTypes(host::TypeRegistry& registry);
