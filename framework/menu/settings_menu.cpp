/*
 * Keeps the user's two volumes, the sliders and toggles that show them and the language marker in
 * step. Values on a slider's own scale are converted to 0 to 1 and meet in SetVolume, which
 * clamps, stores, marks the records as changed, refreshes the controls and asks for a tick.
 * Enabling the menu reads the stored volumes before the first refresh, updating runs the tick
 * timer down, and disabling saves.
 */
#include "framework/menu/settings_menu.h"

#include <algorithm>
#include <cctype>

#include "framework/common/persistence_globals.h"
#include "framework/common/persistence_prefs.h"
#include "framework/common/persistence_user_prefs.h"
#include "framework/menu/menu_buttons.h"
#include "framework/visuals/any_sprite.h"
#include "host/audio/audio_source.h"
#include "host/core/time.h"
#include "host/ui/controls.h"

namespace Zelvo::Menu::Proto {

namespace {

// Null while no user is current; the volume getters then return 0 and the setters do nothing.
Common::PersistenceUserPrefs* User() { return Common::PersistenceGlobals::CurrentUserPrefs(); }

// The volume on a slider's own scale, 0 to 1 without a slider.
float OnSlider(float volume, const host::ui::Slider* slider) {
  if (slider == nullptr) return volume;
  // On a slider from 0 to 10 a volume of 0.4 stands at 0.4 * 10 + 0 = 4.
  return volume * (slider->maxValue - slider->minValue) + slider->minValue;
}

}  // namespace

float SettingsMenu::MusicVolume() const {
  const Common::PersistenceUserPrefs* user = User();
  return user != nullptr ? user->MusicVolume : 0.0f;
}

float SettingsMenu::SoundVolume() const {
  const Common::PersistenceUserPrefs* user = User();
  return user != nullptr ? user->SoundVolume : 0.0f;
}

// Hands over the stored and the remembered value by reference, so that SetVolume serves music and
// sound alike.
void SettingsMenu::SetMusicVolume(float value) {
  if (Common::PersistenceUserPrefs* user = User()) SetVolume(value, user->MusicVolume, validMusicVolume);
}

void SettingsMenu::SetSoundVolume(float value) {
  if (Common::PersistenceUserPrefs* user = User()) SetVolume(value, user->SoundVolume, validSoundVolume);
}

void SettingsMenu::SetVolume(float value, float& stored, float& valid) {
  // Not a number sets nothing.
  if (!(value == value)) return;
  // Zero leaves valid alone, which is what a toggle returns to: from 0.5, writing -0.2 stores 0
  // and still remembers 0.5.
  if (value < 0.0f) {
    value = 0.0f;
  } else if (value > 1.0f) {
    value = 1.0f;
    valid = 1.0f;
  } else if (value > 0.0f) {
    valid = value;
  }
  // Compared after clamping, so 1.5 on a stored 1 counts as no change: no dirty mark, no refresh,
  // no tick.
  if (value == stored) return;
  stored = value;
  if (Common::PersistencePrefs* prefs = Common::PersistenceGlobals::CurrentPrefs()) prefs->SetDirty();
  if (Common::PersistenceUserPrefs* user = User()) user->OnRefreshingAsCurrentUser();
  // Reads the volumes back from the user, so stored has to be written before this.
  RefreshSlidersAndButtons();
  PlaySliderTick();
}

float SettingsMenu::MusicVolumeOnSlider() const { return OnSlider(MusicVolume(), MusicSlider.get()); }
float SettingsMenu::SoundVolumeOnSlider() const { return OnSlider(SoundVolume(), SoundSlider.get()); }

// A slider without a range sets nothing: its every position means the same.
void SettingsMenu::SetMusicVolumeOnSlider(float value) {
  const host::ui::Slider* slider = MusicSlider.get();
  if (slider == nullptr) return SetMusicVolume(value);
  // Also keeps a zero divisor out of the next line.
  if (slider->maxValue == slider->minValue) return;
  SetMusicVolume((value - slider->minValue) / (slider->maxValue - slider->minValue));
}

void SettingsMenu::SetSoundVolumeOnSlider(float value) {
  const host::ui::Slider* slider = SoundSlider.get();
  if (slider == nullptr) return SetSoundVolume(value);
  if (slider->maxValue == slider->minValue) return;
  SetSoundVolume((value - slider->minValue) / (slider->maxValue - slider->minValue));
}

Visuals::AnySprite* SettingsMenu::LanguageButton() const {
  if (!IsLanguageSelection) return nullptr;
  const Common::PersistenceGlobals* services = Common::PersistenceGlobals::Instance();
  if (services == nullptr || services->GetAvailableLanguages().size() <= 1) return nullptr;
  const std::string current = LowerLanguageCode(services->LanguageCode());
  // The lists may differ in length; entries past the shorter one have no partner.
  const std::size_t count = std::min(LanguageCodes.size(), LanguageButtons.size());
  for (std::size_t i = 0; i < count; ++i) {
    Visuals::AnySprite* button = LanguageButtons[i].get();
    // An empty code is a prefix of every language and would match at once. The first match wins,
    // so "en-gb" has to stand before "en" to be reached.
    if (button == nullptr || LanguageCodes[i].empty()) continue;
    // "en" stands for "en-gb" too.
    if (current.starts_with(LowerLanguageCode(LanguageCodes[i]))) return button;
  }
  return nullptr;
}

void SettingsMenu::RefreshSlidersAndButtons() {
  ShowSprite(WindowButtonSprite, false);
  ShowSprite(FullscreenButtonSprite, false);
  // Without notice: the sliders' events would only bring the same value back.
  if (host::ui::Slider* slider = SoundSlider.get()) slider->SetValueWithoutNotify(SoundVolumeOnSlider());
  if (CheckboxButton* toggle = SoundToggle.get()) toggle->SetIsOn(SoundVolume() > 0.0f);
  if (host::ui::Slider* slider = MusicSlider.get()) slider->SetValueWithoutNotify(MusicVolumeOnSlider());
  if (CheckboxButton* toggle = MusicToggle.get()) toggle->SetIsOn(MusicVolume() > 0.0f);
  ShowSprite(LanguageSelectorSprite, IsLanguageSelection);
  const Visuals::AnySprite* selected = LanguageButton();
  for (const host::Ref<Visuals::AnySprite>& button : LanguageButtons)
    ShowSprite(button, IsLanguageSelection && button.get() != nullptr && button.get() == selected);
}

void SettingsMenu::PlaySliderTick() {
  host::AudioSource* tick = SliderTickSound.get();
  // A running timer swallows the tick; with a SliderTickTime of 0 each change sounds.
  if (tick == nullptr || sliderTickTimer > 0.0f) return;
  sliderTickTimer = SliderTickTime;
  tick->Play();
}

void SettingsMenu::OnControlIsEnabled() {
  ServiceMenu::OnControlIsEnabled();
  // A volume stored as 0 is remembered as 0, which Restored turns into 1 when the toggle is
  // switched on.
  validMusicVolume = MusicVolume();
  validSoundVolume = SoundVolume();
  isFullscreenInMenu = true;
  sliderTickTimer = 0.0f;
  RefreshSlidersAndButtons();
}

void SettingsMenu::OnControlIsUpdating() {
  ServiceMenu::OnControlIsUpdating();
  if (sliderTickTimer > 0.0f) sliderTickTimer = std::max(0.0f, sliderTickTimer - host::Time::DeltaTime());
}

void SettingsMenu::OnControlIsDisabled() {
  ServiceMenu::OnControlIsDisabled();
  // SetVolume only marks the records; here the menu saves them, before the user and the screen are
  // refreshed.
  if (Common::PersistencePrefs* prefs = Common::PersistenceGlobals::CurrentPrefs()) prefs->Save();
  if (Common::PersistenceUserPrefs* user = User()) user->OnRefreshingAsCurrentUser();
  if (Common::PersistenceGlobals* services = Common::PersistenceGlobals::Instance()) services->RefreshScreen();
}

}  // namespace Zelvo::Menu::Proto
