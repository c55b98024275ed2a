#pragma once

#include <functional>

namespace Zelvo::Common {

// What the saved records ask of a service this build does not have yet.
struct PersistenceServicesSeam {
  // Hands a ranked score to the social-network manager (FBManager), which
  // will be called here directly once it exists; set only while one exists
  // and reports support, so it also tells whether the social network is
  // supported. Unset: no social network.
  static inline std::function<void(int score)> SubmitSocialScore;

  static void Reset() { SubmitSocialScore = nullptr; }
};

}  // namespace Zelvo::Common
