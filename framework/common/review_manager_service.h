#pragma once

#include <string>

#include "framework/common/review_manager.h"

namespace Zelvo::Services {

// The rate-the-app prompt. This build has no prompt back-end: the requests
// only log (with the persistent services' console switch), the back-end's
// answers reach the listener when something calls them, and the timed
// schedule keeps its day in the current user's record. Nothing goes to the
// network.
class ReviewManager : public Common::ReviewManager {
 public:
  bool IsReviewing = true;
  std::string TitleText;
  std::string MessageText;
  std::string RateButtonText;
  std::string RateLaterButtonText;
  std::string CancelButtonText;
  int minSessionCount = 0;
  int minCustomEventsCount = 0;
  float delayAfterInstallInHours = 0.0f;
  float delayAfterLaunchInHours = 0.0f;
  float postponeCooldownInHours = 22.0f;
  bool requireInternetConnection = true;
  std::string appStoreAppId;
  std::string playMarketAppBundleId;
  bool useIOSReview = false;
  bool clearOnStart = false;
  bool logDebugMessages = true;
  // Days after the first run of the first and second timed prompts and the
  // period of further ones; 0: none.
  int IOSNative_FirstAfterDays = 0;
  int IOSNative_SecondAfterDays = 0;
  int IOSNative_RepeatAfterDays = 0;
  // Tester switch: above 0 the timed schedule runs and takes today to be
  // this many days after the first run. The globals' debug check counts it.
  int xIOSNative_CurrentDays = 0;
  // Set from the first frame on; the requests are silent before.
  bool isLoaded = false;

  void Build() override {}
  void RefreshTexts() {}
  void UserDidSignificantEvent(bool canPromptForRating) override;
  void ShowRating(bool isForced) override;
  void GoRating(bool isForced) override;

  // The answers of a prompt back-end.
  void OnDisplayAlert();
  void OnDeclineToRate();
  void OnRate();
  void OnRemindLater();

  void ShowTimedRatingByIOSNativeRating();
  bool IsIOSNativeReviewSupported() const { return false; }
  void RequestRatingByIOSNativeReview(bool /*isForced*/) {}

  void Update() override { isLoaded = true; }

 private:
  void LogRequest(const char* what, bool flag) const;
  void Close(Results result, const char* line);
};

}  // namespace Zelvo::Services
