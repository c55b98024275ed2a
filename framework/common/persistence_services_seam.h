#pragma once

#include <functional>
#include <string>

namespace Zelvo::Common {

class PersistencePrefs;
class PersistenceUserPrefs;

// What the saved records need of the persistent services, which fill these in
// when they take over the records. Unset hooks do nothing, so the records
// work on their own (tests, tools).
struct PersistenceServicesSeam {
  // The saved-data root that snapshot changes and record operations mark dirty.
  static inline PersistencePrefs* CurrentPrefs = nullptr;
  // The services' console switch: extra log lines about saving and loading.
  static inline bool IsConsole = false;
  // Switches the language; answers the code that is current afterwards.
  static inline std::function<std::string(const std::string& code)> ChangeLanguage;
  // Applies the user's sound and music volumes.
  static inline std::function<void(const PersistenceUserPrefs& user)> RefreshVolumes;
  // Hands a ranked score to the social-network manager; set only while one
  // exists and reports support.
  static inline std::function<void(int score)> SubmitSocialScore;

  static void Reset() {
    CurrentPrefs = nullptr;
    IsConsole = false;
    ChangeLanguage = nullptr;
    RefreshVolumes = nullptr;
    SubmitSocialScore = nullptr;
  }
};

}  // namespace Zelvo::Common
