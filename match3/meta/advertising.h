#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/delayed_access.h"
#include "core/singleton_assistant.h"
#include "host/core/event.h"
#include "host/core/routine.h"
#include "match3/meta/integration_types.h"
#include "match3/ui/ui_assistant.h"

// The kinds of advert, as flags.
enum class AdType : std::int32_t { Regular = 1, Rewarded = 2 };

constexpr AdType operator|(AdType a, AdType b) {
  return static_cast<AdType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(AdType mask, AdType type) {
  return (static_cast<std::int32_t>(mask) & static_cast<std::int32_t>(type)) != 0;
}
// "Regular" or "Rewarded".
const char* ToString(AdType type);

// One outside ad network. This build has none: an integration is a class
// deriving from this one, registered by its full name, made from its saved
// parameters when the hub starts.
class IAdIntegration {
 public:
  using Parameters = IntegrationParameters;
  // The integration classes of the program, by full name (namespace included).
  using Types = IntegrationTypes<IAdIntegration>;
  using Type = Types::Type;
  static std::vector<Type>& allTypes() { return Types::All(); }
  static void RegisterType(std::string fullName, std::function<std::unique_ptr<IAdIntegration>()> make) {
    Types::Register(std::move(fullName), std::move(make));
  }

  virtual ~IAdIntegration() = default;

  // The kinds this integration serves.
  AdType typeMask = AdType::Regular | AdType::Rewarded;
  bool active = true;

  virtual void Initialize() {}
  // At most once every 2 seconds.
  virtual void OnUpdate() {}
  virtual bool IsReady(AdType type) = 0;
  // Calls onComplete on the main thread once a rewarded ad earned its reward.
  virtual void Show(AdType type, std::function<void()> onComplete) = 0;
  virtual std::string GetZoneID(AdType type) = 0;
  virtual std::string GetAppID() = 0;
  virtual std::string GetName() = 0;

  // The full class name and the fields as JSON text.
  virtual std::string TypeName() const = 0;
  virtual std::string WriteJson() const { return "{}"; }
  // False when the text cannot be read.
  virtual bool ReadJson(std::string_view json) {
    (void)json;
    return true;
  }

  Parameters Serialize() const { return Parameters(TypeName(), WriteJson()); }
  // None for an unknown class or an unreadable text (logged).
  static std::unique_ptr<IAdIntegration> Deserialize(const Parameters& parameters) {
    return Types::Deserialize(parameters, "IAdIntegration");
  }
};

// The one entry point of adverts: regular ones on pages tagged "ADS" (once
// the player has come far enough, at most one per adDelay minutes) and
// rewarded ones on request, whose reward runs when the ad completes.
class Advertising : public Kestav::GameCore::SingletonAssistant<Advertising> {
 public:
  // Minutes between two ads.
  int adDelay = 3;
  // The level whose best score must be non-zero before regular ads start.
  int adFreeLevels = 5;
  static inline std::vector<std::unique_ptr<IAdIntegration>> integrations;
  std::vector<IAdIntegration::Parameters> parameters;
  std::optional<Kestav::GameCore::DelayedAccess> timeAccess;
  // The reward waiting for the current rewarded ad.
  std::function<void()> reward;
  Kestav::GameCore::DelayedAccess adsUpdate{2.0f, false};

  // With a reward a rewarded ad, else a regular one.
  void ShowAds(std::function<void()> reward, bool force);
  void ShowAds(IAdIntegration& integration, AdType type, bool force);
  // ShowAds on the scene's hub; nothing without one.
  static void ShowAdsOfMain(std::function<void()> reward, bool force);
  static int CountOfReadyAds(AdType type);
  // Runs a waiting reward once.
  void GiveReward();
  void OnShowPage(const UIAssistant::Page& page);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void ResetForTests();

 private:
  host::Routine Showing(IAdIntegration* integration, AdType type, bool force);
  host::ScopedConnection pageChange_;
};
