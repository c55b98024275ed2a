#pragma once

#include "host/core/component.h"

namespace Zelvo::Common {

class ReviewListener;

// What the persistent services use of the rating prompt service: a listener
// slot, the build step and the prompt requests. The service itself (its
// prompt and its counting of days and events) derives from this; the base
// does nothing.
class ReviewManager : public host::Component {
 public:
  enum class Results { Nothing = 0, DeclineToRate = 1, Rated = 2, RemindLater = 3 };

  // The one listener that hears of the prompt; empty when nobody listens.
  ReviewListener* Listener = nullptr;

  virtual void Build() {}
  virtual void UserDidSignificantEvent(bool /*canPromptForRating*/) {}
  virtual void ShowRating(bool /*isForced*/) {}
  virtual void GoRating(bool /*isForced*/) {}
};

// Hears when the rating prompt is shown and how it was closed.
class ReviewListener {
 public:
  virtual ~ReviewListener() = default;
  virtual void OnReviewIsDisplaying() = 0;
  virtual void OnReviewIsClosed(ReviewManager::Results result) = 0;
};

}  // namespace Zelvo::Common
