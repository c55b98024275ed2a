#include "framework/menu/menu_types.h"

#include "framework/menu/fader_image.h"
#include "framework/menu/menu.h"
#include "framework/menu/menu_buttons.h"
#include "framework/menu/menu_control_scene.h"
#include "framework/menu/menu_item.h"
#include "framework/menu/menu_transition.h"
#include "framework/menu/message_box.h"
#include "host/data/type_registry.h"

namespace Zelvo::Menu {

void RegisterMenuTypes(host::TypeRegistry& registry) {
  using host::Reflect;
  Reflect<MenuTarget>(registry, "MenuTarget")
      .Field("Name", &MenuTarget::Name)
      .Field("SceneName", &MenuTarget::SceneName)
      .Field("Menu", &MenuTarget::Menu)
      .Field("MenuName", &MenuTarget::MenuName)
      .Field("Transition", &MenuTarget::Transition)
      .Field("TransitionType", &MenuTarget::TransitionType);
  Reflect<MenuControlScene>(registry, "MenuControlScene", "Scene")
      .Field("Targets", &MenuControlScene::Targets)
      .Field("FirstMenu", &MenuControlScene::FirstMenu)
      .Field("TargetSuffix", &MenuControlScene::TargetSuffix)
      .Field("DefaultTransition", &MenuControlScene::DefaultTransition);
  Reflect<Menu>(registry, "Menu", "Item")
      .Field("DefaultTransitionTargetName", &Menu::DefaultTransitionTargetName)
      .Field("ActiveMessageBox", &Menu::ActiveMessageBox)
      .Field("ProgressBar", &Menu::ProgressBar)
      .Field("IsEnabled", &Menu::IsEnabled)
      .Field("MusicName", &Menu::MusicName);
  Reflect<MenuItem>(registry, "MenuItem", "Item");
  Reflect<MessageBox>(registry, "MessageBox", "MenuItem").Field("Name", &MessageBox::Name);
  Reflect<ProgressBar>(registry, "ProgressBar", "MenuItem");
  Reflect<MenuTransition>(registry, "MenuTransition", "Item");
  Reflect<Proto::ImmediateTransition>(registry, "ImmediateTransition", "MenuTransition");
  Reflect<Proto::ConjureTransition>(registry, "ConjureTransition", "MenuTransition");
  Reflect<Proto::FaderTransition>(registry, "FaderTransition", "ConjureTransition")
      .Field("Fader", &Proto::FaderTransition::Fader)
      .Field("IsFollowingMusicFadingOut", &Proto::FaderTransition::IsFollowingMusicFadingOut);
  Reflect<FaderImage>(registry, "FaderImage", "Component")
      .Field("FadeInTime", &FaderImage::FadeInTime)
      .Field("FadeOutTime", &FaderImage::FadeOutTime)
      .Field("IsFadeInDefault", &FaderImage::IsFadeInDefault);
  Reflect<CheckboxButton>(registry, "CheckboxButton", "Component")
      .Field("On", &CheckboxButton::On)
      .Field("Off", &CheckboxButton::Off)
      .Field("IsOnDefault", &CheckboxButton::IsOnDefault);
  Reflect<Proto::KeyButton>(registry, "KeyButton", "Component")
      .Field("inputKey", &Proto::KeyButton::inputKey)
      .Field("inputKey2", &Proto::KeyButton::inputKey2)
      .Field("inputKey3", &Proto::KeyButton::inputKey3)
      .Field("Button", &Proto::KeyButton::Button);
  using Number = Proto::BasicNumberButton;
  Reflect<Number>(registry, "BasicNumberButton", "MenuItem")
      .Field("TextSprite", &Number::TextSprite)
      .Field("IncreasingPx", &Number::IncreasingPx)
      .Field("IncreasingTime", &Number::IncreasingTime)
      .Field("IncreasingStepPercent", &Number::IncreasingStepPercent)
      .Field("DecreasingPx", &Number::DecreasingPx)
      .Field("DecreasingTime", &Number::DecreasingTime)
      .Field("DecreasingStepPercent", &Number::DecreasingStepPercent);
  Reflect<Proto::AddNumberButton>(registry, "AddNumberButton", "BasicNumberButton")
      .Field("AdditionTarget", &Proto::AddNumberButton::AdditionTarget);
  RegisterServiceMenuTypes(registry);
}

}  // namespace Zelvo::Menu
