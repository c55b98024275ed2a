#pragma once

namespace host {
class TypeRegistry;
}

namespace Zelvo::Menu {

// MenuTarget, MenuControlScene, Menu, MenuItem, MessageBox, ProgressBar,
// WaitingProgressBar, SymbolRotation, the invisible and game menus,
// the transitions and the menu buttons, with their scene-data fields.
void RegisterMenuTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Menu
