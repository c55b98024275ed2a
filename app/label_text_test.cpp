// The labels of the real program as a player sees them: markup drawn, not
// printed, every text inside its rectangle, and a language change reaching
// every living label at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/grelm_app.h"
#include "app/page_steps.h"
#include "app/session_label.h"
#include "framework/visuals/rich_text_sprite.h"
#include "framework/common/persistence_globals.h"
#include "host/core/game_object.h"
#include "host/data/device.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/render/camera.h"
#include "host/render/rich_text.h"
#include "host/render/texture.h"
#include "host/testing/process_state.h"
#include "host/testing/temp_dir.h"
#include "host/ui/canvas.h"
#include "host/ui/rich_text.h"
#include "host/ui/widgets.h"
#include "match3/ui/localization_assistant.h"
#include "title/test_resets.h"

namespace {

using grelm::testing::CurrentPage;
using grelm::testing::Frames;
using grelm::testing::Named;

// Where a label lives, for messages.
std::string PathOf(const host::Component& component) {
  std::string path = component.gameObject().name();
  for (const host::Transform* t = component.transform().parent(); t != nullptr; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

// Every label shown, with text, whose path holds the part.
std::vector<host::ui::Text*> ShownTexts(const std::string& part) {
  std::vector<host::ui::Text*> shown;
  for (host::ui::Text* text : host::Object::FindObjectsOfType<host::ui::Text>())
    if (text->isActiveAndEnabled() && !text->text.empty() && PathOf(*text).find(part) != std::string::npos)
      shown.push_back(text);
  return shown;
}

class LabelTextTest : public ::testing::Test {
 protected:
  void Start(host::SystemLanguage language, int width, int height) {
    host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
    host::Paths::SetDataDir(data.Path());
    host::DeviceProfile device = *host::DeviceProfile::Builtin("desktop");
    device.language = language;
    host::Device::UseProfile(device);
    grelm::PlayOptions options;
    options.seed = 5;
    options.screenWidth = width;
    options.screenHeight = height;
    app = std::make_unique<grelm::GrelmApp>();
    ASSERT_TRUE(app->Start(options)) << app->failure();
    const grelm::PlayResult opening = app->PlayOpening();
    ASSERT_TRUE(opening.reachedWait) << opening.failure;
  }
  void TearDown() override {
    if (app) {
      for (const auto& entry : app->problems()) ADD_FAILURE() << "log: " << entry.text;
    }
    Restart();
  }
  // What ends between two runs of the program.
  void Restart() {
    app.reset();
    host::Prefs::Close();
    host::testing::ResetProcessState(RegisterGameTestResets);
  }

  host::testing::TempDir data;
  std::unique_ptr<grelm::GrelmApp> app;
};

// The screen rectangle a label covers (pixels, y up).
host::Rect OnScreen(host::ui::Text& text) {
  const auto corners = text.rectTransform()->GetWorldCorners();
  host::ui::Canvas* canvas = text.GetComponentInParent<host::ui::Canvas>();
  if (canvas != nullptr) canvas = canvas->rootCanvas();
  host::Vector3 a, b;
  if (canvas != nullptr && canvas->renderCamera() == nullptr) {
    // An overlay: its world is the screen's pixels, as the canvas draws it.
    const host::Matrix4x4 toPixels = canvas->WorldToPixels(host::Screen::Width(), host::Screen::Height(), 1);
    a = toPixels.MultiplyPoint3x4(corners[0]);
    b = toPixels.MultiplyPoint3x4(corners[2]);
  } else {
    a = host::Camera::main()->WorldToScreenPoint(corners[0]);
    b = host::Camera::main()->WorldToScreenPoint(corners[2]);
  }
  return host::Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// What a player must never see of a label: its markup, a line too long
// for its rectangle or cut below it, or a rectangle past the screen's edge.
void ExpectShownWhole(const std::vector<host::ui::Text*>& texts) {
  ASSERT_FALSE(texts.empty());
  for (host::ui::Text* text : texts) {
    SCOPED_TRACE(PathOf(*text) + ": " + text->text);
    if (auto* rich = dynamic_cast<host::ui::RichText*>(text)) {
      rich->ForceMeshUpdate();
    } else {
      text->ForceMeshUpdate();
    }
    const host::TextLayout& layout = text->layout();
    EXPECT_TRUE(layout.fits);
    // A "<" is drawn only where the text means one, never for markup.
    const std::string plain = host::RichTextMarkup::Parse(text->text).plain;
    const auto drawn = std::count_if(layout.glyphs.begin(), layout.glyphs.end(),
                                     [](const host::TextGlyph& g) { return g.character == U'<'; });
    const bool rich = dynamic_cast<host::ui::RichText*>(text) != nullptr;
    if (!rich) {
      EXPECT_EQ(plain, text->text) << "a plain label given markup shows it as text";
    }
    EXPECT_EQ(drawn, std::count(rich ? plain.begin() : text->text.begin(), rich ? plain.end() : text->text.end(), '<'));
    const host::Rect at = OnScreen(*text);
    EXPECT_GE(at.x, -0.5f);
    EXPECT_LE(at.XMax(), static_cast<float>(host::Screen::Width()) + 0.5f);
  }
}

TEST_F(LabelTextTest, StoreLabelsDrawTheirMarkupAndFitTheirRowsInEitherLanguage) {
  const struct {
    host::SystemLanguage language;
    int width, height;
  } cases[] = {{host::SystemLanguage::English, 540, 960},
               {host::SystemLanguage::German, 540, 960},
               {host::SystemLanguage::German, 1080, 1920}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(host::ToString(c.language)) + " " + std::to_string(c.width));
    Start(c.language, c.width, c.height);
    Named<host::ui::Button>("StoreButton")->Press();
    Frames(60);
    ASSERT_EQ(CurrentPage(), "Store");
    ExpectShownWhole(ShownTexts("Store/"));
    // Every price in coins draws the coin of the sprite sheet in its label.
    const host::testing::TempDir shots;
    ASSERT_TRUE(app->Screenshot(shots.Path() / "store.png"));
    const auto image = host::Texture2D::LoadFromFile(shots.Path() / "store.png");
    ASSERT_NE(image, nullptr);
    int prices = 0;
    for (host::ui::Text* text : ShownTexts("/Price")) {
      if (text->text.find("<sprite") == std::string::npos) continue;
      ++prices;
      const host::Rect at = OnScreen(*text);
      int coin = 0;
      for (int y = static_cast<int>(at.y); y < static_cast<int>(at.YMax()); ++y)
        for (int x = static_cast<int>(at.x); x < static_cast<int>(at.XMax()); ++x) {
          const host::Color32 p = image->GetPixel32(x, y);
          // The coin's golds; the button under it is green, the letters dark.
          coin += p.r > 170 && p.r > p.b + 90 && p.g > 110;
        }
      // A button that cannot be pressed (the refill while lives are left)
      // is faded, its coin with it.
      const host::ui::Button* buy = text->GetComponentInParent<host::ui::Button>();
      if (buy != nullptr && !buy->interactable)
        EXPECT_EQ(coin, 0) << PathOf(*text);
      else
        EXPECT_GT(coin, 20) << PathOf(*text);
    }
    EXPECT_EQ(prices, 3);
    for (const auto& entry : app->problems()) ADD_FAILURE() << "log: " << entry.text;
    Restart();
  }
}

// The language selector of the Settings page: the phrase table, the
// player's language of the persistent services and every living label
// switch at once, and back again.
TEST_F(LabelTextTest, TheSettingsLanguageSelectorSwitchesEveryLivingLabelAtOnce) {
  Start(host::SystemLanguage::English, 540, 960);
  const auto shown = [](const std::string& path) {
    std::vector<host::ui::Text*> texts = ShownTexts(path);
    return texts.size() == 1 ? texts.front()->text : "<" + std::to_string(texts.size()) + " labels>";
  };
  // The boosters' names under the board, in their order.
  const auto boosters = [] {
    std::string names;
    for (host::ui::Text* text : ShownTexts("BoardBoosters/"))
      if (text->gameObject().name() == "Title") names += (names.empty() ? "" : ", ") + text->text;
    return names;
  };
  ASSERT_EQ(shown("/Moves/Caption"), "Moves");
  const std::string english = boosters();
  ASSERT_NE(english.find("Firework"), std::string::npos) << english;
  Named<host::ui::Button>("MenuButton")->Press();
  Frames(30);
  ASSERT_EQ(shown("Settings/Panel/Language/LanguageName"), "English");
  ASSERT_EQ(shown("Settings/Panel/Heading"), "Settings");

  Named<host::ui::Button>("LanguageNext")->Press();
  EXPECT_EQ(LocalizationAssistant::main()->current_language, host::SystemLanguage::German);
  EXPECT_EQ(Zelvo::Common::PersistenceGlobals::Instance()->LanguageCode(), "de");
  // At once: no frame has passed.
  EXPECT_EQ(shown("Settings/Panel/Language/LanguageName"), "Deutsch");
  EXPECT_EQ(shown("Settings/Panel/Heading"), "Einstellungen");
  EXPECT_EQ(shown("/Moves/Caption"), "Züge");
  EXPECT_EQ(shown("MetaRow/Lives"), "Leben 5");
  EXPECT_NE(boosters().find("Feuerwerk"), std::string::npos) << boosters();
  const auto worldLabel = [] { return host::Object::FindObjectOfType<SessionLabel>()->label->UnformatedText(); };
  EXPECT_NE(worldLabel().find("Züge</color> 25"), std::string::npos) << worldLabel();
  Frames(2);
  ExpectShownWhole(ShownTexts("Settings/"));
  ExpectShownWhole(ShownTexts("Field/"));

  Named<host::ui::Button>("LanguagePrevious")->Press();
  EXPECT_EQ(Zelvo::Common::PersistenceGlobals::Instance()->LanguageCode(), "en");
  EXPECT_EQ(shown("Settings/Panel/Language/LanguageName"), "English");
  EXPECT_EQ(shown("/Moves/Caption"), "Moves");
  EXPECT_EQ(boosters(), english);
  EXPECT_NE(worldLabel().find("Moves</color> 25"), std::string::npos) << worldLabel();
}

}  // namespace
