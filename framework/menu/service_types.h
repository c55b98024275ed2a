#pragma once

namespace host {
class TypeRegistry;
}

namespace Zelvo::Menu {

// The debug input's items and the service managers (advertising, social
// network, highscores, rating prompt), with their scene-data fields.
void RegisterDebugInputAndServiceTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Menu
