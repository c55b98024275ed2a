#pragma once

#include <string>
#include <vector>

#include "framework/menu/service_menu.h"
#include "host/core/ref.h"

namespace host {
class AudioSource;
}
namespace host::ui {
class Slider;
}
namespace Zelvo::Visuals {
class AnySprite;
}
namespace Zelvo::Menu {
class CheckboxButton;
}

namespace Zelvo::Menu::Proto {

// Sets the current user's music and sound volumes (0 to 1) with sliders and
// on/off toggles, a tick sounding while a volume moves, and marks the
// selected language. Each change is applied at once; the records are saved
// when the menu is left. A toggle switched on brings back the last volume
// above 0.
class SettingsMenu : public ServiceMenu {
 public:
  // ---- scene data ----
  host::Ref<Visuals::AnySprite> HomeButtonSprite;
  host::Ref<Visuals::AnySprite> FullscreenButtonSprite;
  host::Ref<Visuals::AnySprite> WindowButtonSprite;
  std::vector<std::string> LanguageCodes;
  std::vector<host::Ref<Visuals::AnySprite>> LanguageButtons;
  host::Ref<Visuals::AnySprite> LanguageSelectorSprite;
  bool IsLanguageSelection = true;
  host::Ref<host::ui::Slider> MusicSlider;
  host::Ref<host::ui::Slider> SoundSlider;
  host::Ref<CheckboxButton> MusicToggle;
  host::Ref<CheckboxButton> SoundToggle;
  host::Ref<host::AudioSource> SliderTickSound;
  float SliderTickTime = 1.0f;

  // ---- volumes (the setters serve the sliders' and toggles' events) ----
  float MusicVolume() const;
  void SetMusicVolume(float value);
  bool IsMusicOn() const { return MusicVolume() > 0.0f; }
  void SetIsMusicOn(bool value) { SetMusicVolume(value ? Restored(validMusicVolume) : 0.0f); }
  float MusicVolumeOnSlider() const;
  void SetMusicVolumeOnSlider(float value);
  float SoundVolume() const;
  void SetSoundVolume(float value);
  bool IsSoundOn() const { return SoundVolume() > 0.0f; }
  void SetIsSoundOn(bool value) { SetSoundVolume(value ? Restored(validSoundVolume) : 0.0f); }
  float SoundVolumeOnSlider() const;
  void SetSoundVolumeOnSlider(float value);
  bool IsFullscreen() const { return true; }
  void SetIsFullscreen(bool value) { (void)value; }

  float ValidMusicVolume() const { return validMusicVolume; }
  float ValidSoundVolume() const { return validSoundVolume; }
  float SliderTickTimer() const { return sliderTickTimer; }

  // The marker of the selected language; nullptr without a choice to make.
  Visuals::AnySprite* LanguageButton() const;

  void RefreshSlidersAndButtons();
  void PlaySliderTick();

  // ---- menu hooks ----
  std::string OnMenuWillBeTransitioningTo(const std::string& targetName) override {
    return ServiceMenu::OnMenuWillBeTransitioningTo(targetName);
  }
  void OnControlIsUpdating() override;
  void OnControlIsEnabled() override;
  void OnControlIsDisabled() override;

 private:
  static float Restored(float valid) { return valid > 0.0f ? valid : 1.0f; }
  // Clamps, remembers the last volume above 0 and applies a new value.
  void SetVolume(float value, float& stored, float& valid);

  float validMusicVolume = 0.0f;
  float validSoundVolume = 0.0f;
  float sliderTickTimer = 0.0f;
  bool isFullscreenInMenu = false;
};

}  // namespace Zelvo::Menu::Proto
