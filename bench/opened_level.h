#pragma once

#include <optional>
#include <string>

#include "app/grelm_app.h"
#include "bench/scratch_dir.h"
#include "host/core/host.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"

// The first sample level on a 1080x1920 screen with a fixed seed, as the
// frame benchmarks draw it.
inline grelm::PlayOptions FirstLevelOnATallScreen() {
  grelm::PlayOptions options;
  options.level = 1;
  options.seed = 7;
  options.screenWidth = 1080;
  options.screenHeight = 1920;
  return options;
}

// A sample level opened the way `grelm play` opens it: the sample content of
// the source tree, a fresh data directory, the app started and the level's
// opening run until it waits for the first move (or stops). Everything goes
// with it: the app, the store and the host's objects.
class OpenedLevel {
 public:
  explicit OpenedLevel(const grelm::PlayOptions& options) {
    host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
    host::Paths::SetDataDir(data_.path());
    app_.emplace();
    if (app_->Start(options))
      opening_ = app_->PlayOpening();
    else
      startFailure_ = app_->failure();
  }
  ~OpenedLevel() {
    app_.reset();
    host::Prefs::Close();
    host::Host::ResetForTests();
  }
  OpenedLevel(const OpenedLevel&) = delete;
  OpenedLevel& operator=(const OpenedLevel&) = delete;

  // Why the app did not start; empty when it did.
  const std::string& startFailure() const { return startFailure_; }
  const grelm::PlayResult& opening() const { return opening_; }

 private:
  ScratchDir data_;  // outlives the app, which saves into it
  std::optional<grelm::GrelmApp> app_;
  std::string startFailure_;
  grelm::PlayResult opening_;
};
