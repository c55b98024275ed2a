/*
 * Gives the profile, service and title pages, with the methods they offer, text names in the type
 * registry; RegisterMetaTypes calls it, and the host types that supply Component have to be
 * registered before.
 */
#include "match3/meta/meta_shell_types.h"

#include "host/data/type_registry.h"
#include "host/ui/controls.h"
#include "match3/meta/module_switches.h"
#include "match3/meta/profile_page.h"
#include "match3/meta/service_assistant.h"
#include "match3/meta/title_page.h"
#include "match3/ui/c_panel.h"

void RegisterMetaShellTypes(host::TypeRegistry& registry) {
  // The one entry here without a base: a plain record and not a component, registered ahead of
  // ProfilePage, which holds the Buttons.
  host::Reflect<ProfileButton>(registry, "ProfileButton")
      .Field("Checkbox", &ProfileButton::Checkbox)
      .Field("NameText", &ProfileButton::NameText);
  // OnProfileReseted keeps the spelling of the member, and callers by name must use it too.
  host::Reflect<ProfilePage>(registry, "ProfilePage", "Component")
      .Field("Panel", &ProfilePage::Panel)
      .Field("Buttons", &ProfilePage::Buttons)
      .Field("SoundName", &ProfilePage::SoundName)
      .Method("OnUserSelected", &ProfilePage::OnUserSelected)
      .Method("SelectUserAndNewName", &ProfilePage::SelectUserAndNewName)
      .Method("EnterNameForSelectedUser", &ProfilePage::EnterNameForSelectedUser)
      .Method("OnNameEntered", &ProfilePage::OnNameEntered)
      .Method("OnProfileSelected", &ProfilePage::OnProfileSelected)
      .Method("OnProfileCancelled", &ProfilePage::OnProfileCancelled)
      .Method("OnProfileReseted", &ProfilePage::OnProfileReseted);
  // Its OnNameEntered is separate from the method of the same name on ProfilePage; the type
  // decides which one a lookup reaches.
  host::Reflect<ProfileEnterPage>(registry, "ProfileEnterPage", "Component")
      .Field("NameInput", &ProfileEnterPage::NameInput)
      .Method("OnNameEntered", &ProfileEnterPage::OnNameEntered);
  // Offers methods only, with no fields to set.
  host::Reflect<ServiceAssistant>(registry, "ServiceAssistant", "Component")
      .Method("OpenAppStore", &ServiceAssistant::OpenAppStore)
      .Method("Quit", &ServiceAssistant::Quit);
  host::Reflect<TitlePage>(registry, "TitlePage", "Component")
      .Field("CheatString_XAsComplete", &TitlePage::CheatString_XAsComplete)
      .Field("CheatString_ClearData", &TitlePage::CheatString_ClearData)
      .Method("Play", &TitlePage::Play);
  // Known by name and base alone.
  host::Reflect<MobileServicesInitializer>(registry, "MobileServicesInitializer", "Component");
}
