#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/int2.h"
#include "framework/common/globals.h"
#include "host/core/component.h"
#include "host/core/ref.h"
#include "title/zqk_service.h"

namespace Qv {

// One platform profile: which editions and device platforms it serves and
// the switches it answers. Placed on the service's object or a child of it.
class ZQKServicePlatform : public host::Component {
 public:
  // Missing: "Default" on the service's own object, else the object's name.
  // An empty name stays empty.
  std::optional<std::string> Name;
  std::vector<Zelvo::Common::Globals::Platforms> Platforms;
  std::vector<ZQKService::Partners> Partners;
  bool IsLife = false;
  bool IsCoinStore = false;
  bool IsFreeCoin = false;
  int UICanvasHeight = 1200;
  bool IsIAP = false;
  bool IsAdverts = false;
  bool IsSocials = false;
  bool IsRating = false;
  Kestav::GameCore::int2 FieldAreaMin{0, 0};
  bool IsTapping = false;
  bool IsExit = false;
  bool IsMultiProfiles = false;

  bool IsClicking() const { return !IsTapping; }
};

// Shows, hides, unlocks or locks one object by a switch of the chosen profile.
class ZQKServicePlatformFilter : public host::Component {
 public:
  enum class FilterActions : int { Activate = 0, Deactivate = 1, UnlockButton = 2, LockButton = 3 };

  ZQKService::PlatformFilters Filter = ZQKService::PlatformFilters::IsLife;
  bool IsTrue = false;
  bool IsFalse = false;
  int MinValue = -1;
  int MaxValue = -1;
  int DefaultValue = 1;
  host::Ref<host::GameObject> FilterObject;
  FilterActions Action = FilterActions::Activate;

  void RefreshFilter();

  void OnEnable() override { RefreshFilter(); }
  void Start() override { RefreshFilter(); }

 private:
  // The filtered object's button (any selectable control).
  void SetButtonInteractable(bool interactable);
};

}  // namespace Qv
