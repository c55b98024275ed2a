#pragma once

#include <string>

#include "core/scripting_define_symbol.h"
#include "host/core/component.h"

// Descriptors of the optional outside-service modules, for the tools that
// switch them on; every switch is off in this build and no module is present.
#define GRELM_MODULE_SWITCH(Name, Symbol, Description, Link)      \
  class Name : public Kestav::GameCore::IScriptingDefineSymbol {  \
   public:                                                        \
    std::string GetSybmol() override { return Symbol; }           \
    std::string GetDescription() override { return Description; } \
    std::string GetQuorbLink() override { return Link; }          \
  };

GRELM_MODULE_SWITCH(CHARTBOOST_sdsymbol, "CHARTBOOST",
                    "The implementation of Chartboost advertising network. Requires Chartboost SDK", "")
GRELM_MODULE_SWITCH(ADCOLONY_sdsymbol, "ADCOLONY",
                    "The implementation of AdColony advertising network. Requires AdColony SDK", "")
GRELM_MODULE_SWITCH(ADMOB_sdsymbol, "ADMOB",
                    "The implementation of Google AdMob advertising network. Requires AdMob SDK", "")
GRELM_MODULE_SWITCH(COUNTLY_sdsymbol, "COUNTLY",
                    "The implementation of Count.ly analytics network. Requires Countly SDK", "")
GRELM_MODULE_SWITCH(FLURRY_sdsymbol, "FLURRY", "The implementation of Flurry analytics network. Requires Flurry SDK",
                    "")
GRELM_MODULE_SWITCH(ONLINE_sdsymbol, "ONLINE",
                    "The implementation code for such features as Facebook connection, leaderboards, score sharing, "
                    "friends invite, cloud storing of user data. This code requires to install Facebook SDK, "
                    "GameSparks SDK and PlayServicesResolver. Read more in the manual.",
                    "online")

#undef GRELM_MODULE_SWITCH

// Where a mobile-services module would be set up; nothing to do here.
class MobileServicesInitializer : public host::Component {
 public:
  void Awake() override {}
};
