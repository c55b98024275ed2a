/*
 * Ties a menu to the advertising, social and highscore managers, to its co-operating scene and to
 * its quit box, and holds the row, picture and name helpers of the list menus. Enabling the menu
 * takes free listener slots, and disabling or destroying it gives back those it still holds.
 * Between the two, button actions call the managers, whose answers come back through the event
 * handlers and go on to virtual hooks. Managers are looked up through the current globals or the
 * persistence services at each use, so a lookup may give null and is checked.
 */
#include "framework/menu/service_menu.h"

#include <algorithm>
#include <cctype>

#include "framework/common/globals.h"
#include "framework/common/persistence_globals.h"
#include "framework/common/persistence_prefs.h"
#include "framework/common/scene.h"
#include "framework/menu/message_box.h"
#include "framework/visuals/any_sprite.h"
#include "framework/visuals/rich_text_sprite.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/object.h"
#include "host/data/clone.h"
#include "host/render/sprite.h"
#include "host/ui/image.h"
#include "host/data/application.h"

namespace Zelvo::Menu::Proto {

void ShowSprite(const host::Ref<Visuals::AnySprite>& sprite, bool visible) {
  if (Visuals::AnySprite* shown = sprite.get()) shown->gameObject().SetActive(visible);
}

std::string NameForText(const std::string& name, Visuals::RichTextSprite* text) {
  const Common::PersistenceGlobals* services = Common::PersistenceGlobals::Instance();
  if (services == nullptr) return name;
  if (text == nullptr) return services->ConvertLanguageChars(name, nullptr);
  const Common::PersistenceGlobals::CharValidator font = [text](char32_t c) { return text->IsValidChar(c); };
  return services->ConvertLanguageChars(name, &font);
}

host::GameObject& CloneRowOnTop(Zelvo::Menu::MenuItem& prototype, host::GameObject* placer) {
  host::Transform& model = prototype.transform();
  host::GameObject& copy = host::Instantiate(prototype.gameObject());
  copy.SetActive(true);
  copy.transform().SetParent(model.parent(), false);
  copy.transform().SetLocalPosition(model.localPosition());
  copy.transform().SetLocalRotation(model.localRotation());
  copy.transform().SetLocalScale(model.lossyScale());
  copy.transform().SetAsFirstSibling();
  // Goes after the copy's own move, so the placer ends above it. With rows made in the order C, B,
  // A the siblings read placer, A, B, C.
  if (placer != nullptr) placer->transform().SetAsFirstSibling();
  return copy;
}

void DestroyRows(std::vector<host::Ref<Zelvo::Menu::MenuItem>>& rows) {
  for (const host::Ref<Zelvo::Menu::MenuItem>& ref : rows) {
    Zelvo::Menu::MenuItem* row = ref.get();
    if (row == nullptr) continue;
    host::GameObject& object = row->gameObject();
    // Detached and hidden first, so the old row no longer counts among the parent's children or
    // shows, whenever the destruction itself happens.
    object.transform().SetParent(nullptr, false);
    object.SetActive(false);
    host::Object::Destroy(object);
  }
  rows.clear();
}

void LoadRowPicture(host::ui::Image* image, bool& isLoaded, const std::shared_ptr<host::Texture2D>& picture) {
  // A missing picture leaves isLoaded false, so the call can be repeated until the picture comes;
  // after that, further calls change nothing until the caller resets the flag.
  if (image == nullptr || isLoaded || !picture) return;
  image->sprite = host::Sprite::Create(picture);
  isLoaded = true;
}

std::string LowerLanguageCode(std::string code) {
  // std::tolower is undefined for negative values other than EOF, hence the unsigned char. "EN"
  // becomes "en".
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return code;
}

ServiceMenuCoopSceneListener* ServiceMenu::CoopListener() const {
  return dynamic_cast<ServiceMenuCoopSceneListener*>(CoopScene.get());
}

bool ServiceMenu::TakePersistenceUpdate(int& counter) {
  Common::PersistenceGlobals* services = Common::PersistenceGlobals::Instance();
  if (services == nullptr) return false;
  const int now = services->PersistenceUpdateCounter();
  // Compares for difference alone: a counter of 3 against 5 gives true once and becomes 5, so two
  // changes between calls count as one. A caller with its own counter misses nothing that another
  // has taken.
  if (now == counter) return false;
  counter = now;
  return true;
}

namespace {

Services::Advertiser* GlobalAdvertiser() {
  Common::Globals* globals = Common::Globals::Current();
  return globals != nullptr ? globals->Advertiser.get() : nullptr;
}

Services::FBManager* GlobalFBManager() {
  Common::Globals* globals = Common::Globals::Current();
  return globals != nullptr ? globals->FBManager.get() : nullptr;
}

Services::HighscoreManager* ServicesHighscoreManager() {
  Common::PersistenceGlobals* services = Common::PersistenceGlobals::Instance();
  return services != nullptr ? dynamic_cast<Services::HighscoreManager*>(services->HighscoreManager.get()) : nullptr;
}

// Takes a free slot only.
template <class Slot, class Listener>
void Take(Slot*& slot, Listener* listener) {
  if (slot == nullptr) slot = listener;
}

// Clears the slot only while it still holds the listener.
template <class Slot, class Listener>
void Leave(Slot*& slot, Listener* listener) {
  // The comparison converts the listener to the slot's own type, which matters because ServiceMenu
  // has several listener bases, each at its own address.
  if (slot == listener) slot = nullptr;
}

}  // namespace

void ServiceMenu::OnControlIsEnabled() {
  Menu::OnControlIsEnabled();
  // A login asked for before the last disabling may never have been answered here, since the slot
  // was given up.
  isLoginToFBInteracted = false;
  if (Services::Advertiser* advertiser = GlobalAdvertiser()) Take(advertiser->Listener, this);
  if (Services::FBManager* social = GlobalFBManager()) Take(social->Listener, this);
  if (Services::HighscoreManager* highscores = ServicesHighscoreManager()) Take(highscores->Listener, this);
  // Told before EnableScene, so the listener hears of the menu while its scene may still be off.
  if (ServiceMenuCoopSceneListener* listener = CoopListener()) listener->OnServiceMenuIsEnabled();
  if (Common::Scene* scene = CoopScene.get()) scene->EnableScene();
}

void ServiceMenu::OnControlIsDisabled() {
  Menu::OnControlIsDisabled();
  LeaveListenerSlots();
  if (ServiceMenuCoopSceneListener* listener = CoopListener()) listener->OnServiceMenuIsDisabled();
  if (Common::Scene* scene = CoopScene.get()) scene->DisableScene();
}

void ServiceMenu::LeaveListenerSlots() {
  if (Services::Advertiser* advertiser = GlobalAdvertiser()) Leave(advertiser->Listener, this);
  if (Services::FBManager* social = GlobalFBManager()) Leave(social->Listener, this);
  if (Services::HighscoreManager* highscores = ServicesHighscoreManager()) Leave(highscores->Listener, this);
}

void ServiceMenu::OnComponentIsDestroying() {
  LeaveListenerSlots();
  Menu::OnComponentIsDestroying();
}

void ServiceMenu::OnAdvertisingEvent(Services::Advertiser::ShowResults showResult) {
  // NotReady and the other results stop here; a subclass that needs them has to override this
  // handler.
  if (showResult == Services::Advertiser::ShowResults::Finished) OnAdvertisingFinished();
}

void ServiceMenu::OnFBEvent(Services::FBManager::Results result, const std::string& friendId) {
  using R = Services::FBManager::Results;
  switch (result) {
    case R::LoginIsProcessing: OnFBLoginIsProcessing(); break;
    case R::LoginReady: OnFBLoginIsReady(); break;
    case R::LoginFailed: OnFBLoginIsFailed(); break;
    case R::LogoutIsDone: OnFBLogoutIsDone(); break;
    case R::FriendsCleared: OnFBFriendsCleared(); break;
    case R::FriendsLoadingIsStarted: OnFBFriendsLoadingIsStarted(); break;
    case R::FriendsListIsReady: OnFBFriendsListIsReady(); break;
    case R::FriendsLeaderboardIsReady: OnFBFriendsLeaderboardIsReady(); break;
    case R::FriendPictureIsLoaded: OnFBFriendPictureIsLoaded(friendId); break;
    case R::NewScoreIsProcessing: OnFBNewScoreIsProcessing(); break;
    case R::NewScoreIsNotToBePublished: OnFBNewScoreIsNotToBePublished(); break;
    case R::NewScoreIsFailed: OnFBNewScoreIsFailed(); break;
    case R::NewScoreIsPublished: OnFBNewScoreIsPublished(); break;
    case R::GettingScoreIsProcessing: OnFBGettingScoreIsProcessing(); break;
    case R::GettingScoreIsFailed: OnFBGettingScoreIsFailed(); break;
    case R::GettingScoreIsReady: OnFBGettingScoreIsReady(); break;
    case R::FBIsRefreshed: break;
  }
}

void ServiceMenu::ShowAd() {
  // The answer goes to the holder of the advertiser's slot, which need not be this menu; without
  // an advertiser no answer comes at all.
  if (Services::Advertiser* advertiser = GlobalAdvertiser()) advertiser->ShowRewardedAd();
}

void ServiceMenu::LoginToFB() {
  Services::FBManager* social = Services::FBManager::SupportedOfGlobals();
  if (social == nullptr) return;
  // Set before the call, because an answer given during InitAndLogin clears the mark through its
  // hook and must not be overwritten afterwards.
  isLoginToFBInteracted = true;
  social->InitAndLogin();
}

void ServiceMenu::LogoutFromFB() {
  if (Services::FBManager* social = Services::FBManager::SupportedOfGlobals()) social->LogoutFB();
}

void ServiceMenu::FBInviteDialog() {
  if (Services::FBManager* social = GlobalFBManager()) social->ShowInvite();
}

// The co-operating scene may keep the menu where it is.
std::string ServiceMenu::OnMenuWillBeTransitioningTo(const std::string& targetName) {
  ServiceMenuCoopSceneListener* listener = CoopListener();
  if (listener == nullptr) return targetName;
  // The empty name is what refuses the transition.
  return listener->OnServiceMenuWillBeTransitioningToOtherMenu() ? targetName : std::string();
}

void ServiceMenu::OnMessageBoxIsClosed(MessageBox& messageBox, int result) {
  Menu::OnMessageBoxIsClosed(messageBox, result);
  if (&messageBox == MBQuit.get() && result == static_cast<int>(MessageBox::Results::Yes)) Quit();
}

void ServiceMenu::QuitWithAsk() {
  // The box is only opened here; its answer arrives later in OnMessageBoxIsClosed, which calls
  // Quit on Yes.
  if (MessageBox* box = MBQuit.get()) {
    // Empty texts: the box shows its own.
    ShowMessageBox(box->Name, {}, {});
    return;
  }
  Quit();
}

void ServiceMenu::Quit() {
  host::Log::Info("Quiting...");
  // Saved before the platform is asked to quit, since nothing here is sure to run after that.
  if (Common::PersistencePrefs* prefs = Common::PersistenceGlobals::CurrentPrefs()) prefs->Save();
  host::Application::Quit();
}

}  // namespace Zelvo::Menu::Proto
