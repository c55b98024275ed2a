#pragma once

namespace host {
class TypeRegistry;
}

namespace Zelvo::Menu {

// MenuTarget, MenuControlScene, Menu, MenuItem, MessageBox, ProgressBar,
// WaitingProgressBar, SymbolRotation, the invisible and game menus,
// the transitions and the menu buttons, with their scene-data fields.
void RegisterMenuTypes(host::TypeRegistry& registry);

// The service menus, their items and the components they lay their pages
// and lists out with; RegisterMenuTypes calls it.
void RegisterServiceMenuTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Menu
