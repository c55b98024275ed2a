#include "host/audio/mixer_backend.h"

#include <gtest/gtest.h>

#include "host/testing/log_capture.h"
#include "host/testing/temp_dir.h"

namespace host {
namespace {

// Runs without a sound device (as CI does): asking for one keeps the
// recording null backend, says so once, and Close leaves it in place.
TEST(AudioDeviceTest, HeadlessRunsKeepTheRecordingBackend) {
  Audio::ResetForTests();
  for (const char* variable : {"GRELM_HEADLESS", "SDL_AUDIODRIVER"}) {
    testing::ScopedEnv headless(variable, variable == std::string("GRELM_HEADLESS") ? "1" : "dummy");
    testing::LogCapture log;
    EXPECT_FALSE(AudioDevice::Open()) << variable;
    EXPECT_NE(Audio::Null(), nullptr) << variable;
    EXPECT_EQ(log.Count("AudioDevice: Open: headless"), 1) << variable;
    AudioDevice::Close();
    EXPECT_NE(Audio::Null(), nullptr) << variable;
  }
}

}  // namespace
}  // namespace host
