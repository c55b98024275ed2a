/*
 * Registers the menu types with the host's type registry, so that scene data can create them, fill
 * their fields and call their methods by name. Each Reflect call pairs a C++ type with its scene
 * name and, for nearly all of them, the name of its base; the chained calls then pair strings with
 * members. Where a base is registered in this function, its call comes before those of the types
 * built on it. Effects, debug input and the service menus are handed to their own registration
 * functions at the end.
 */
#include "framework/menu/menu_types.h"

#include "framework/menu/effect_types.h"
#include "framework/menu/fader_image.h"
#include "framework/menu/game_menu.h"
#include "framework/menu/j2c.h"
#include "framework/menu/menu.h"
#include "framework/menu/menu_buttons.h"
#include "framework/menu/menu_control_scene.h"
#include "framework/menu/menu_item.h"
#include "framework/menu/menu_transition.h"
#include "framework/menu/message_box.h"
#include "framework/menu/service_types.h"
#include "framework/menu/splash_menu.h"
#include "framework/menu/symbol_rotation.h"
#include "framework/menu/waiting_progress_bar.h"
#include "framework/visuals/any_sprite.h"
#include "framework/visuals/fader_sprite.h"
#include "framework/visuals/rich_text_sprite.h"
#include "host/data/type_registry.h"

namespace Zelvo::Menu {

// The strings are the contract with scene data, while the C++ names beside them are not. Renaming
// a member changes nothing for scenes as long as its string stays; changing a string cuts off the
// scenes that use it.
void RegisterMenuTypes(host::TypeRegistry& registry) {
  using host::Reflect;
  // MenuTarget names no base type, and neither does SplashContinueTransition further down; the
  // other Reflect calls here name one.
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
  // ActiveMessageBox is state that a scene can set as well. A box that finds itself there when it
  // is first processed is shown in full at once, without a fade, because the Start action of
  // MessageBox compares the two.
  Reflect<Menu>(registry, "Menu", "Item")
      .Field("DefaultTransitionTargetName", &Menu::DefaultTransitionTargetName)
      .Field("ActiveMessageBox", &Menu::ActiveMessageBox)
      .Field("ProgressBar", &Menu::ProgressBar)
      .Field("IsEnabled", &Menu::IsEnabled)
      .Field("MusicName", &Menu::MusicName)
      .Method("TransitionTo", &Menu::TransitionTo)
      .Method("TransitionBack", &Menu::TransitionBack);
  Reflect<MenuItem>(registry, "MenuItem", "Item");
  // Neither this type nor the immediate and conjure transitions list a field: their statuses are
  // private running state that scene data does not set.
  Reflect<MenuTransition>(registry, "MenuTransition", "Item");
  Reflect<Proto::ImmediateTransition>(registry, "ImmediateTransition", "MenuTransition");
  Reflect<Proto::ConjureTransition>(registry, "ConjureTransition", "MenuTransition");
  // Fader is a reference to a plain component, so its type alone does not ensure that the
  // component it is given is an IFaderLayer.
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
  // The three key fields are registered with a small first letter, unlike the other names here,
  // and scene data is written against that spelling.
  Reflect<Proto::KeyButton>(registry, "KeyButton", "Component")
      .Field("inputKey", &Proto::KeyButton::inputKey)
      .Field("inputKey2", &Proto::KeyButton::inputKey2)
      .Field("inputKey3", &Proto::KeyButton::inputKey3)
      .Field("Button", &Proto::KeyButton::Button);
  using Number = Proto::BasicNumberButton;
  // Number only shortens the C++ side; scenes know the type as BasicNumberButton.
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

  // Message boxes, progress bars, the waiting symbol and the game menus.
  Reflect<MessageBox>(registry, "MessageBox", "MenuItem")
      .Field("Name", &MessageBox::Name)
      .Field("MainSprite", &MessageBox::MainSprite)
      .Field("ShadowSprite", &MessageBox::ShadowSprite)
      .Field("TitleText", &MessageBox::TitleText)
      .Field("DescriptionText", &MessageBox::DescriptionText)
      .Field("ActivatingTime", &MessageBox::ActivatingTime)
      .Field("InactivatingTime", &MessageBox::InactivatingTime)
      // Buttons close the box with a result's name.
      .Method("Close", static_cast<void (MessageBox::*)(const std::string&)>(&MessageBox::Close));
  // Ready and Cancel have one overload each, so they need no cast, unlike Close above, where the
  // cast picks the overload that takes a text. They take no argument, since each stands for one
  // fixed result.
  Reflect<ProgressBar>(registry, "ProgressBar", "MenuItem")
      .Field("MainSprite", &ProgressBar::MainSprite)
      .Field("ShadowSprite", &ProgressBar::ShadowSprite)
      .Field("TitleText", &ProgressBar::TitleText)
      .Field("ActivatingTime", &ProgressBar::ActivatingTime)
      .Field("InactivatingTime", &ProgressBar::InactivatingTime)
      .Method("Ready", &ProgressBar::Ready)
      .Method("Cancel", &ProgressBar::Cancel);
  Reflect<Proto::WaitingProgressBar>(registry, "WaitingProgressBar", "ProgressBar")
      .Field("WaitingTimeout", &Proto::WaitingProgressBar::WaitingTimeout);
  Reflect<Proto::SymbolRotation>(registry, "SymbolRotation", "LoadableComponent")
      .Field("IsRotating", &Proto::SymbolRotation::IsRotating)
      .Field("Speed", &Proto::SymbolRotation::Speed)
      .Field("TotalSteps", &Proto::SymbolRotation::TotalSteps);
  // InvisibleMenu adds no field of its own, but GameMenu names it as its base.
  Reflect<Proto::InvisibleMenu>(registry, "InvisibleMenu", "Menu");
  Reflect<Proto::GameMenu>(registry, "GameMenu", "InvisibleMenu").Field("GameScene", &Proto::GameMenu::GameScene);
  using Places = Common::PersistenceUserPrefs::ContinuePlaces;
  // The list is written out by hand, not derived from the enum, so a new place needs its own entry
  // here before it can be named in data.
  host::RegisterEnum<Places>(registry, "PersistenceUserPrefs.ContinuePlaces",
                             {{"Default", Places::Default},
                              {"Home", Places::Home},
                              {"Map", Places::Map},
                              {"LastLevel", Places::LastLevel}});
  Reflect<Proto::SplashContinueTransition>(registry, "SplashContinueTransition")
      .Field("Place", &Proto::SplashContinueTransition::Place)
      .Field("Transition", &Proto::SplashContinueTransition::Transition);
  using Splash = Proto::SplashMenu;
  // The strings repeat the members' spelling, Begining included; correcting only the string would
  // leave existing scene data without its field.
  Reflect<Splash>(registry, "SplashMenu", "Menu")
      .Field("ShowTime", &Splash::ShowTime)
      .Field("ShowTimeForLast", &Splash::ShowTimeForLast)
      .Field("Logos", &Splash::Logos)
      .Field("LogoFader", &Splash::LogoFader)
      .Field("LoadingProgressBar", &Splash::LoadingProgressBar)
      .Field("IsBeginingFadedIn", &Splash::IsBeginingFadedIn)
      .Field("IsEndingFadedIn", &Splash::IsEndingFadedIn)
      .Field("ContinueTransitions", &Splash::ContinueTransitions)
      .Field("LowPlatformTransitionExt", &Splash::LowPlatformTransitionExt);
  Reflect<Retro::J2C>(registry, "J2C", "LoadableComponent");

  // The scene effects.
  Effects::RegisterEffectTypes(registry);

  RegisterDebugInputAndServiceTypes(registry);

  // Comes last, when Menu, MenuItem and the other types above are already in the registry.
  RegisterServiceMenuTypes(registry);
}

}  // namespace Zelvo::Menu
