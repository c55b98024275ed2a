/*
 * Runs the settings and language menus in a small test scene and checks the user's records, the
 * controls and the recorded sounds. A test makes its menu the root's first one, attaches controls
 * and items, and then steps frames so that the menu is enabled with them in place. After that it
 * calls the menu's setters directly and reads the results back. The shared fixture supplies the
 * services, the languages and the current user.
 */
#include "framework/menu/settings_menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/common/language_localization.h"
#include "framework/menu/language_menu.h"
#include "framework/menu/menu_buttons.h"
#include "framework/menu/menu_test_world.h"
#include "framework/visuals/any_sprite.h"
#include "host/audio/audio.h"
#include "host/audio/audio_clip.h"
#include "host/audio/audio_source.h"
#include "host/ui/controls.h"

namespace Zelvo::Menu::testing {
namespace {

using Proto::LanguageItem;
using Proto::LanguageMenu;
using Proto::SettingsMenu;

// Seconds per step. Five steps stay inside the default tick time of 1, eleven steps go past it.
constexpr float kFrame = 0.1f;

Common::LanguageTexts Language(const std::string& name, const std::string& code) {
  Common::LanguageTexts texts;
  texts.Name = name;
  texts.Code = code;
  return texts;
}

// The services with English (as spoken in Britain) and German, and a menu
// scene whose first menu is T.
class ServiceMenusTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    Common::LanguageLocalization::Main().SetLanguages({Language("English", "en-gb"), Language("German", "de")});
    services = &MakeServices();
    BuildScene(false);
  }
  template <class T>
  T& First(const std::string& name) {
    T& menu = Add<T>(name);
    // Set before the first frame is stepped, so that the root opens this menu rather than another.
    root->FirstMenu = &menu;
    return menu;
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) host::Host::Step(kFrame);
  }
  // Dereferences without a check, so it needs the current user that SetUp provides.
  static Common::PersistenceUserPrefs& User() { return *Common::PersistenceGlobals::CurrentUserPrefs(); }
  Visuals::AnySprite& Sprite(const std::string& name, host::GameObject& parent) {
    return Add<Visuals::AnySprite>(name, &parent);
  }
  TestServices* services = nullptr;
};

class SettingsMenuTest : public ServiceMenusTest {
 protected:
  // The settings menu, enabled with the user's volumes as given.
  SettingsMenu& Build(float music, float sound) {
    SettingsMenu& menu = First<SettingsMenu>("Settings");
    // Written before the frame that enables the menu, because enabling copies the volumes into the
    // remembered values. Set later, they would leave the remembered ones at what the user had
    // before.
    User().MusicVolume = music;
    User().SoundVolume = sound;
    Frames(1);
    EXPECT_EQ(menu.CurrentControlStatus(), Menu::ControlStatus::Active);
    return menu;
  }
};

TEST_F(SettingsMenuTest, AVolumeIsHeldToItsRangeAndTheLastOneAboveZeroIsRemembered) {
  // Each case starts from 0.5. Both -0.2 and 0 store 0 and keep 0.5 as the remembered volume; the
  // last case writes what is already there and so must change nothing.
  const struct {
    float written;
    float stored;
    float remembered;
  } cases[] = {{1.5f, 1.0f, 1.0f}, {-0.2f, 0.0f, 0.5f}, {0.7f, 0.7f, 0.7f}, {0.0f, 0.0f, 0.5f}, {0.5f, 0.5f, 0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    // SetUp runs once for a whole test, so the world is rebuilt by hand to give each case a fresh
    // menu and user.
    Reset();
    SetUp();
    SettingsMenu& menu = Build(0.5f, 0.5f);
    Common::PersistencePrefs& prefs = *Common::PersistenceGlobals::CurrentPrefs();
    // Clears the dirty mark left by the setup, so that IsDirty below tells only what the two
    // setters did. The counter is read after it for the same reason.
    prefs.Save();
    const int counter = services->PersistenceUpdateCounter();
    menu.SetMusicVolume(c.written);
    menu.SetSoundVolume(c.written);
    EXPECT_EQ(User().MusicVolume, c.stored);
    EXPECT_EQ(User().SoundVolume, c.stored);
    EXPECT_EQ(menu.ValidMusicVolume(), c.remembered);
    EXPECT_EQ(menu.ValidSoundVolume(), c.remembered);
    // Only a change marks the records.
    EXPECT_EQ(prefs.IsDirty(), c.stored != 0.5f);
    EXPECT_EQ(services->PersistenceUpdateCounter() != counter, c.stored != 0.5f);
  }
}

TEST_F(SettingsMenuTest, AToggleSwitchedOnBringsTheLastVolumeBackOrFull) {
  SettingsMenu& menu = Build(0.4f, 0.0f);
  // Stores 0 but leaves 0.4 remembered, which is the value switching on brings back.
  menu.SetIsMusicOn(false);
  EXPECT_EQ(User().MusicVolume, 0.0f);
  EXPECT_FALSE(menu.IsMusicOn());
  menu.SetIsMusicOn(true);
  EXPECT_EQ(User().MusicVolume, 0.4f);
  // The sound was off when the menu opened: nothing to bring back.
  menu.SetIsSoundOn(true);
  EXPECT_EQ(User().SoundVolume, 1.0f);
}

TEST_F(SettingsMenuTest, SlidersAndTogglesShowTheVolumesOnTheirOwnScale) {
  // Not made with Build, which would step a frame at once: the slider and toggle have to be linked
  // before the menu is enabled and refreshes them.
  SettingsMenu& menu = First<SettingsMenu>("Settings");
  host::ui::Slider& music = Add<host::ui::Slider>("Music", &menu.gameObject());
  music.minValue = 0.0f;
  music.maxValue = 10.0f;
  menu.MusicSlider = music;
  CheckboxButton& toggle = Add<CheckboxButton>("MusicToggle", &menu.gameObject());
  menu.MusicToggle = toggle;
  User().MusicVolume = 0.4f;
  Frames(1);
  EXPECT_FLOAT_EQ(music.value(), 4.0f);
  EXPECT_TRUE(toggle.IsOn());
  // 7.5 on a scale from 0 to 10 is (7.5 - 0) / 10 = 0.75.
  menu.SetMusicVolumeOnSlider(7.5f);
  EXPECT_FLOAT_EQ(User().MusicVolume, 0.75f);
  menu.SetIsMusicOn(false);
  EXPECT_FLOAT_EQ(music.value(), 0.0f);
  EXPECT_FALSE(toggle.IsOn());
  // A slider without a range sets nothing.
  music.maxValue = 0.0f;
  // Minimum and maximum are both 0 now. Without the early return, 3 divided by 0 would be
  // infinite, be clamped to 1 and turn the music up to full.
  menu.SetMusicVolumeOnSlider(3.0f);
  EXPECT_EQ(User().MusicVolume, 0.0f);
}

TEST_F(SettingsMenuTest, ChangesWithinTheTickTimeTickOnce) {
  SettingsMenu& menu = First<SettingsMenu>("Settings");
  host::AudioSource& tick = Add<host::AudioSource>("Tick", &menu.gameObject());
  tick.SetClip(std::make_shared<host::AudioClip>("Tick", "Tick", "", 0.05f, 44100, 1));
  menu.SliderTickSound = tick;
  Frames(1);
  host::NullAudioBackend& audio = *host::Audio::Null();
  // Drops whatever was played while the menu opened, so the counts below start at 0.
  audio.Clear();
  menu.SetMusicVolume(0.3f);
  // Half a second passes, leaving about 0.5 on the timer started by the first change, so the
  // second change is stored in silence.
  Frames(5);
  menu.SetMusicVolume(0.6f);
  EXPECT_EQ(audio.Plays().size(), 1u);
  // Brings the total to 1.1 seconds and the timer to 0. Music and sound share that one timer, so
  // the sound's change shows that it has run out.
  Frames(6);
  menu.SetSoundVolume(0.2f);
  EXPECT_EQ(audio.Plays().size(), 2u);
}

TEST_F(SettingsMenuTest, TheLanguageMarkerFollowsTheCurrentLanguageByPrefix) {
  SettingsMenu& menu = First<SettingsMenu>("Settings");
  Visuals::AnySprite& german = Sprite("German", menu.gameObject());
  Visuals::AnySprite& english = Sprite("English", menu.gameObject());
  // The upper-case "EN" has to match the current "en-gb", which takes both the lowering of the
  // codes and the comparison by prefix.
  menu.LanguageCodes = {"de", "EN"};
  menu.LanguageButtons = {german, english};
  Frames(1);
  ASSERT_EQ(services->LanguageCode(), "en-gb");
  EXPECT_EQ(menu.LanguageButton(), &english);
  EXPECT_TRUE(english.gameObject().activeSelf());
  EXPECT_FALSE(german.gameObject().activeSelf());
  // With one language there is nothing to choose.
  Common::LanguageLocalization::Main().SetLanguages({Language("English", "en-gb")});
  // Called by hand, since the settings menu's own update step only runs the tick timer and would
  // not notice the shorter list.
  menu.RefreshSlidersAndButtons();
  EXPECT_EQ(menu.LanguageButton(), nullptr);
  EXPECT_FALSE(english.gameObject().activeSelf());
}

TEST_F(SettingsMenuTest, LeavingTheMenuSavesTheRecords) {
  SettingsMenu& menu = Build(0.5f, 0.5f);
  menu.SetMusicVolume(0.25f);
  ASSERT_TRUE(Common::PersistenceGlobals::CurrentPrefs()->IsDirty());
  // Moving to another menu disables this one, and disabling is what saves. The change before it is
  // checked to be still unsaved, so the clean state at the end must come from leaving.
  ASSERT_TRUE(root->TransitionTo("Options-target"));
  Frames(1);
  EXPECT_EQ(root->ActiveMenu(), options);
  EXPECT_FALSE(Common::PersistenceGlobals::CurrentPrefs()->IsDirty());
}

class LanguageMenuTest : public ServiceMenusTest {
 protected:
  // Makes the item a child of the menu and gives it both sprites, so that a test can see which of
  // the two is shown.
  LanguageItem& Item(LanguageMenu& menu, const std::string& code) {
    LanguageItem& item = Add<LanguageItem>("Language " + code, &menu.gameObject());
    item.LanguageCode = code;
    item.SelectedSprite = Sprite("Selected", item.gameObject());
    item.NonSelectedSprite = Sprite("NotSelected", item.gameObject());
    return item;
  }
};

TEST_F(LanguageMenuTest, ItemsOfAvailableLanguagesShowAndTheCurrentOneIsMarked) {
  LanguageMenu& menu = First<LanguageMenu>("Languages");
  LanguageItem& english = Item(menu, "EN");
  LanguageItem& german = Item(menu, "de");
  LanguageItem& french = Item(menu, "fr");
  LanguageItem& none = Item(menu, "");
  Frames(1);
  // Only "EN" and "de" name available languages. The "fr" item and the one with an empty code get
  // no entry and are hidden.
  EXPECT_EQ(menu.ItemsByCode().size(), 2u);
  EXPECT_FALSE(french.gameObject().activeSelf());
  EXPECT_FALSE(none.gameObject().activeSelf());
  EXPECT_TRUE(english.SelectedSprite->gameObject().activeSelf());
  EXPECT_FALSE(english.NonSelectedSprite->gameObject().activeSelf());
  EXPECT_FALSE(german.SelectedSprite->gameObject().activeSelf());

  // Unlike a volume, a chosen language is saved at once: the records are clean again without
  // leaving the menu.
  german.Select(true);
  EXPECT_EQ(User().LanguageCode, "de");
  EXPECT_EQ(services->LanguageCode(), "de");
  EXPECT_TRUE(german.SelectedSprite->gameObject().activeSelf());
  EXPECT_FALSE(english.SelectedSprite->gameObject().activeSelf());
  EXPECT_FALSE(Common::PersistenceGlobals::CurrentPrefs()->IsDirty());

  // The language already chosen saves nothing.
  const int counter = services->PersistenceUpdateCounter();
  // "DE" is the current language in another case and "fr" is not available, so neither call may
  // raise the counter.
  menu.SelectLanguage("DE");
  menu.SelectLanguage("fr");
  EXPECT_EQ(services->PersistenceUpdateCounter(), counter);
}

TEST_F(LanguageMenuTest, TwoItemsOfOneLanguageStopLoading) {
  LanguageMenu& menu = First<LanguageMenu>("Languages");
  Item(menu, "de");
  Item(menu, "DE");
  // Loads directly, without stepping a frame, so that the exception reaches the test. It is caught
  // by hand because the message matters: "de" and "DE" count as one code, reported in lower case
  // with its number of items.
  try {
    menu.LoadLanguages();
    FAIL() << "loaded";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "Language menu contains this language item 2 times:de");
  }
}

}  // namespace
}  // namespace Zelvo::Menu::testing
