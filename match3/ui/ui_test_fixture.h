#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/anim/animation.h"
#include "host/audio/audio.h"
#include "host/audio/audio_clip.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/time.h"
#include "host/data/application.h"
#include "host/data/device.h"
#include "host/data/key_value_store.h"
#include "host/testing/process_state.h"
#include "match3/meta/analytics_recorder.h"
#include "match3/ui/audio_assistant.h"
#include "match3/ui/c_panel.h"
#include "match3/ui/ui_assistant.h"
#include "title/test_resets.h"

// An empty world (the process state reset: the null audio backend ...) with
// an in-memory store and an analytics hub recording the page events.
class UiFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.05f;
  static constexpr float kClipLength = 0.5f;

  void SetUp() override {
    Reset();
    host::Prefs::Use(std::make_unique<host::KeyValueStore>());
    EventRecorder::Install(events);
  }
  void TearDown() override {
    // However the panel routines ended, the count is back to 0 once they
    // are stopped.
    host::RoutineScheduler::Main().StopAll();
    EXPECT_EQ(CPanel::uiAnimation, 0);
    Reset();
    EventRecorder::Uninstall();
  }

  static void Reset() { host::testing::ResetProcessState(RegisterGameTestResets); }

  static void Steps(int n) {
    for (int i = 0; i < n; ++i) host::Host::Step(kFrame);
  }

  // A clip that scales the panel along x between the two values.
  static std::shared_ptr<host::AnimationClip> ScaleClip(const std::string& name, float from, float to) {
    auto clip = std::make_shared<host::AnimationClip>(name);
    clip->SetCurve("", "localScale.x", host::AnimationCurve::Linear(0.0f, from, kClipLength, to));
    return clip;
  }

  // A panel under the parent; with clips it grows in on "Show" and shrinks out on "Hide".
  static CPanel& AddPanel(host::GameObject& parent, const std::string& name, bool withClips, bool active = true) {
    host::GameObject& go = host::GameObject::Create(name);
    go.transform().SetParent(&parent.transform(), false);
    if (withClips) {
      auto& anim = go.AddComponent<host::Animation>();
      anim.SetPlayAutomatically(false);
      anim.AddClip(ScaleClip("Show", 0.0f, 1.0f), "Show");
      anim.AddClip(ScaleClip("Hide", 1.0f, 0.0f), "Hide");
    }
    auto& panel = go.AddComponent<CPanel>();
    if (withClips) {
      panel.show = "Show";
      panel.hide = "Hide";
    }
    go.SetActive(active);
    return panel;
  }

  static UIAssistant::Page MakePage(const std::string& name, std::vector<CPanel*> shown = {},
                                    std::vector<CPanel*> ignored = {}) {
    UIAssistant::Page page;
    page.name = name;
    for (CPanel* p : shown) page.panels.emplace_back(p);
    for (CPanel* p : ignored) page.ignoring_panels.emplace_back(p);
    return page;
  }

  // The recorded events as "name|key|key".
  std::vector<std::string> Analytics() const {
    std::vector<std::string> lines;
    for (const RecordedEvent& e : events) lines.push_back(e.Line());
    return lines;
  }

  std::vector<RecordedEvent> events;
};
