#pragma once

namespace host {
class TypeRegistry;
}

namespace Zelvo::Session {

// The session framework's scene-data types: sessions, their items, slices
// and filters, the session scene and menu, places, cameras and levels.
void RegisterSessionTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Session
