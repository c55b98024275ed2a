/*
 * Builds the six descriptors that the header's macro generates and checks, through their shared
 * interface, the texts they return and that each starts with its enable flag off.
 */
#include "match3/meta/module_switches.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(ModuleSwitchesTest, DescriptorsReturnTheirTexts) {
  struct Case {
    std::unique_ptr<Kestav::GameCore::IScriptingDefineSymbol> descriptor;
    std::string symbol;
    std::string descriptionStart;
    std::string link;
  };
  Case cases[] = {
      {std::make_unique<CHARTBOOST_sdsymbol>(), "CHARTBOOST", "The implementation of Chartboost advertising", ""},
      {std::make_unique<ADCOLONY_sdsymbol>(), "ADCOLONY", "The implementation of AdColony advertising", ""},
      {std::make_unique<ADMOB_sdsymbol>(), "ADMOB", "The implementation of Google AdMob advertising", ""},
      {std::make_unique<COUNTLY_sdsymbol>(), "COUNTLY", "The implementation of Count.ly analytics", ""},
      {std::make_unique<FLURRY_sdsymbol>(), "FLURRY", "The implementation of Flurry analytics", ""},
      {std::make_unique<ONLINE_sdsymbol>(), "ONLINE", "The implementation code for such features", "online"},
  };
  for (Case& c : cases) {
    EXPECT_EQ(c.descriptor->GetSybmol(), c.symbol);
    // Searching backwards from position 0 can match only at index 0, so this is a "starts with"
    // test; a miss gives npos, not 0.
    EXPECT_EQ(c.descriptor->GetDescription().rfind(c.descriptionStart, 0), 0u) << c.symbol;
    EXPECT_EQ(c.descriptor->GetQuorbLink(), c.link);
    EXPECT_FALSE(c.descriptor->enable);
  }
  // Two texts are compared in full. The ONLINE one is joined from several adjacent literals, so a
  // space lost at a later seam would pass the prefix test above and fail here.
  EXPECT_EQ(ADMOB_sdsymbol().GetDescription(),
            "The implementation of Google AdMob advertising network. Requires AdMob SDK");
  EXPECT_EQ(ONLINE_sdsymbol().GetDescription(),
            "The implementation code for such features as Facebook connection, leaderboards, score sharing, friends "
            "invite, cloud storing of user data. This code requires to install Facebook SDK, GameSparks SDK and "
            "PlayServicesResolver. Read more in the manual.");
}

}  // namespace
