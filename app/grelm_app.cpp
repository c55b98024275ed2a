#include "app/grelm_app.h"

#include <exception>
#include <memory>

#include "app/sample_blocks.h"
#include "core/content.h"
#include "core/core_types.h"
#include "framework/common/common_types.h"
#include "framework/menu/menu_types.h"
#include "framework/toolkit/toolkit_types.h"
#include "host/anim/animation.h"
#include "host/audio/audio_source.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/random.h"
#include "host/data/host_types.h"
#include "host/data/scene_manager.h"
#include "host/data/templates.h"
#include "host/input/input.h"
#include "host/render/display.h"
#include "host/render/material.h"
#include "host/render/render_types.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/render/texture.h"
#include "host/text/number_format.h"
#include "host/ui/widgets.h"
#include "match3/content/content_types.h"
#include "match3/field/content_hooks.h"
#include "match3/field/field_assistant.h"
#include "match3/field/field_types.h"
#include "match3/field/slot_renderer.h"
#include "match3/rules/rules_types.h"
#include "match3/story/story_types.h"
#include "match3/session/control_assistant.h"
#include "match3/session/game_camera.h"
#include "match3/session/level_assistant.h"
#include "match3/session/level_rule.h"
#include "match3/session/project.h"
#include "match3/session/session_assistant.h"
#include "match3/session/session_info.h"
#include "match3/ui/ui_types.h"
#include "title/qv_globals.h"
#include "title/zqk_service.h"
#include "title/zqk_service_platform.h"

namespace grelm {

namespace {

using Kestav::GameCore::Content;
using Qv::ZQKService;
using Qv::ZQKServicePlatform;

// Sizes of the sample art in world units; a slot is Project::slot_offset
// (0.7) wide.
constexpr float kChipUnits = 0.62f;
constexpr float kBlockUnits = 0.68f;

const char* ChipImage(ItemColor color) {
  switch (color) {
    case ItemColor::Red: return "Images/Chips/red.png";
    case ItemColor::Green: return "Images/Chips/green.png";
    case ItemColor::Blue: return "Images/Chips/blue.png";
    case ItemColor::Yellow: return "Images/Chips/yellow.png";
    case ItemColor::Purple: return "Images/Chips/purple.png";
    case ItemColor::Orange: return "Images/Chips/orange.png";
    case ItemColor::Black: return "Images/Chips/black.png";
    default: return nullptr;
  }
}

std::shared_ptr<host::Sprite> SpriteOf(const char* contentPath, float units) {
  std::shared_ptr<host::Texture2D> texture = host::Texture2D::Load(contentPath);
  if (!texture) return nullptr;  // the texture layer logged why
  return host::Sprite::Create(texture, static_cast<float>(texture->width()) / units);
}

// Scene and template files cannot name sprites and materials yet, so the
// sample art is put on the templates here, once the scene has loaded.
// Coloured contents show the sprite of their colour: until the kit has its
// colour setters, painting sets every sprite renderer below the object.
void BindSampleArt() {
  static std::shared_ptr<host::Sprite> chips[7];
  for (int c = 0; c < 7; ++c)
    if (!chips[c]) chips[c] = SpriteOf(ChipImage(static_cast<ItemColor>(c)), kChipUnits);
  if (!ContentHooks::paintColorSetters) {
    ContentHooks::paintColorSetters = [](host::GameObject& object, ItemColor color) {
      const int index = static_cast<int>(color);
      if (index < 0 || index >= 7 || !chips[index]) return;
      for (host::SpriteRenderer* r : object.GetComponentsInChildren<host::SpriteRenderer>(true))
        r->SetSprite(chips[index]);
    };
  }

  struct BlockArt {
    const char* templateName;
    const char* image;
  } blocks[] = {{"SimpleBlock", "Images/Blocks/crate.png"}, {"BigBlock", "Images/Blocks/stone.png"}};
  for (const BlockArt& art : blocks) {
    host::GameObject* t = Content::GetTemplate(art.templateName);
    if (t == nullptr) continue;
    const float units = art.templateName == std::string("BigBlock") ? 2.0f * 0.7f : kBlockUnits;
    for (host::SpriteRenderer* r : t->GetComponentsInChildren<host::SpriteRenderer>(true))
      r->SetSprite(SpriteOf(art.image, units));
  }

  // The board background: the cell fill on channel 0, the frame strip on 1.
  SlotRenderer* slotRenderer = Content::GetTemplate<SlotRenderer>("SlotMesh");
  if (slotRenderer != nullptr) {
    auto material = host::Material::Create("Host/TwoChannel", "Board");
    material->SetTexture("_MainTex", host::Texture2D::Load("Images/Board/cell.png"));
    material->SetTexture("_SecondTex", host::Texture2D::Load("Images/Board/frame.png"));
    slotRenderer->material = material;
    slotRenderer->rewriteMaterial = true;
  }
}

// The rule's slot renderer is no reflected field yet, so clones of the rule
// template lose it: the running rule is given the sample mesh before it runs.
void GiveSlotMesh(LevelRule& rule) {
  if (rule.slotRenderer) return;
  if (SlotRenderer* slotRenderer = Content::GetTemplate<SlotRenderer>("SlotMesh"))
    rule.slotRenderer = host::Ref<SlotRenderer>(slotRenderer);
}

// The title's service needs a platform profile before it starts; the
// sample content has one profile for every platform of the default partner.
// Its types have no scene registration yet, so it is made here.
void EnsureService() {
  if (host::Object::FindObjectOfType<ZQKService>() != nullptr) return;
  host::GameObject& object = host::GameObject::Create("ZQKService");
  object.SetActive(false);
  host::GameObject& profileObject = host::GameObject::Create("Default");
  profileObject.transform().SetParent(&object.transform());
  ZQKServicePlatform& profile = profileObject.AddComponent<ZQKServicePlatform>();
  using P = Zelvo::Common::Globals::Platforms;
  profile.Platforms = {P::Phone, P::Tablet, P::Desktop, P::Browser};
  profile.Partners = {ZQKService::Partners::VaskGames};
  object.AddComponent<ZQKService>();
  object.SetActive(true);
}

}  // namespace


void RegisterAllTypes(host::TypeRegistry& registry) {
  host::RegisterHostTypes(registry);
  host::RegisterRenderTypes(registry);
  host::RegisterAnimTypes(registry);
  host::RegisterAudioTypes(registry);
  host::ui::RegisterUiTypes(registry);
  Kestav::GameCore::RegisterCoreTypes(registry);
  Zelvo::Common::RegisterToolkitTypes(registry);
  Zelvo::Common::RegisterCommonTypes(registry);
  Zelvo::Menu::RegisterMenuTypes(registry);
  RegisterSessionTypes(registry);
  RegisterFieldTypes(registry);
  RegisterRulesTypes(registry);
  RegisterContentTypes(registry);
  RegisterUiTypes(registry);
  RegisterStoryTypes(registry);
  Qv::RegisterQvGlobalsTypes(registry);
  RegisterSampleBlockTypes(registry);
}

GrelmApp::GrelmApp() {
  logHook_ = host::Log::AddHook([this](const host::LogEntry& entry) {
    if (entry.type != host::LogType::Info) problems_.push_back(entry);
    return false;
  });
}

GrelmApp::~GrelmApp() {
  host::Log::RemoveHook(logHook_);
  if (started_) {
    SessionInfo::SetCurrent(nullptr);
    host::Display::Close();
  }
}

void GrelmApp::Step(float dt) {
  host::Input::BeginFrame(dt);
  host::Host::Step(dt);
}

bool GrelmApp::Start(const PlayOptions& options) {
  options_ = options;
  started_ = true;
  RegisterAllTypes(host::TypeRegistry::Main());
  host::Display::Open(options.screenWidth, options.screenHeight, "Grelm", !options.headless);
  if (options.seed) {
    host::Random::InitState(*options.seed);
    Project::randomSeed = static_cast<int>(*options.seed);
  }
  // The command plays the level it names: a level left unfinished by an
  // earlier run is not resumed over it.
  SessionInfo::RemoveSavedSession();
  if (!host::SceneManager::LoadScene(kGameScene)) {
    failure_ = std::string("the scene \"") + kGameScene + "\" could not be loaded";
    return false;
  }
  BindSampleArt();
  EnsureService();
  return true;
}

template <class Condition>
bool GrelmApp::RunUntil(Condition condition, int& frames) {
  while (!condition()) {
    if (frames >= options_.frameLimit) return false;
    Step(options_.frameStep);
    ++frames;
  }
  return true;
}

PlayResult GrelmApp::PlayOpening() {
  PlayResult result;
  host::ScopedConnection modes = Project::onPlayingModeChanged.Add([&result](PlayingMode m) { result.modes.push_back(m); });
  auto fail = [&](std::string why) {
    result.failure = std::move(why);
    if (!result.modes.empty()) {
      result.failure += "; the modes were";
      for (PlayingMode m : result.modes) result.failure += std::string(" ") + ModeName(m);
    }
    result.problems = problems_;
    if (const SessionInfo* session = SessionInfo::current())
      if (const LevelRule* rule = session->rule.get()) result.mode = rule->GetMode();
    return result;
  };

  if (LevelAssistant::main() == nullptr || SessionAssistant::main() == nullptr)
    return fail("the scene has no level or session assistant");
  if (!RunUntil([] { return LevelAssistant::main() != nullptr && LevelAssistant::main()->levelsAreLoaded; },
                result.frames))
    return fail("the level list was not loaded within " + host::text::ToString(options_.frameLimit) + " frames");

  LevelAssistant& levels = *LevelAssistant::main();
  const int count = static_cast<int>(levels.designs.size());
  if (options_.level < 1 || options_.level > count)
    return fail("there is no level " + host::text::ToString(options_.level) + " (the sample content has " +
                host::text::ToString(count) + ")");
  if (LevelAssistant::SelectDesignWithLoadOnly(options_.level) == nullptr ||
      levels.GetLoadedDesign(options_.level) == nullptr)
    return fail("level " + host::text::ToString(options_.level) + " could not be read");

  try {
    // The sample content sells no boosters: the level starts without the
    // booster menu.
    auto session = std::make_unique<SessionInfo>(*LevelDesign::selected);
    session->settings.sBoostersEnable = false;
    if (LevelRule* rule = session->rule.get()) GiveSlotMesh(*rule);
    SessionAssistant::main()->StartSession(std::move(session));
  } catch (const std::exception& e) {
    return fail(std::string("the level could not be started: ") + e.what());
  }
  if (SessionInfo::current() == nullptr || SessionInfo::current()->rule.get() == nullptr)
    return fail("the level has no rule to run");

  // The opening ends in Wait; a level whose goals are already reached when
  // the board has settled goes on to its end instead, and the run stops
  // there while the board still stands, so it can be drawn.
  auto settled = [&result] {
    const SessionInfo* session = SessionInfo::current();
    const LevelRule* rule = session ? session->rule.get() : nullptr;
    if (rule == nullptr) return true;
    const PlayingMode m = rule->GetMode();
    if (m == PlayingMode::Wait) return true;
    for (PlayingMode seen : result.modes)
      if (seen == PlayingMode::Bonus || seen == PlayingMode::YouWin || seen == PlayingMode::YouLose) return true;
    return false;
  };
  const bool stopped = RunUntil(settled, result.frames);
  const SessionInfo* session = SessionInfo::current();
  const LevelRule* rule = session ? session->rule.get() : nullptr;
  if (rule == nullptr) return fail("the level's rule was destroyed during the opening");
  if (!stopped)
    return fail("the opening did not reach Wait within " + host::text::ToString(options_.frameLimit) +
                " frames (mode " + ModeName(rule->GetMode()) + ")");
  if (rule->GetMode() != PlayingMode::Wait)
    return fail(std::string("the level went to its end (") + ModeName(result.modes.back()) +
                ") before waiting for a move" + (session->goals.empty() ? ": it has no goals" : ""));
  result.reachedWait = true;
  result.mode = PlayingMode::Wait;
  result.problems = problems_;
  return result;
}

bool GrelmApp::Screenshot(const std::filesystem::path& file) {
  host::Display::RenderFrame();
  return host::Screenshot::Capture(file);
}

}  // namespace grelm
