#pragma once

#include <string>
#include <vector>

#include "core/singleton_assistant.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "host/core/transform.h"
#include "host/math/vector2.h"
#include "match3/ui/c_panel.h"

// The one manager of the interface's panels, grouped into named pages.
// Showing a page shows its panels, hides the others that it neither ignores
// nor finds frozen, records it in the history, tells listeners and the
// analytics hub, switches the music and sets the game's time scale.
class UIAssistant : public Kestav::GameCore::SingletonAssistant<UIAssistant> {
 public:
  static constexpr int kHistoryLimit = 100;
  // The analytics event of a page change and the prefix of its one key.
  static constexpr const char* kShowPageEvent = "Show Page";
  static constexpr const char* kPageNameKey = "Page Name:";

  struct Page {
    // Matched exactly, case-sensitive; also what makes two pages the same.
    std::string name;
    std::vector<host::Ref<CPanel>> panels;
    std::vector<host::Ref<CPanel>> ignoring_panels;
    // "-" keeps the current music.
    std::string soundtrack = "-";
    std::vector<std::string> tags;
    bool default_page = false;
    bool setTimeScale = true;
    float timeScale = 1.0f;

    // True when one of the tags equals `tag` upper-cased.
    bool HasTag(const std::string& tag) const;
    // Trims and upper-cases every tag.
    void Initialize();
  };

  std::vector<host::Ref<host::Transform>> UImodules;
  static inline host::Event<> onScreenResize;
  static inline host::Event<const Page&> onShowPage;
  host::Vector2 screenSize;
  std::vector<host::Ref<CPanel>> panels;
  std::vector<Page> pages;
  // Oldest first, at most kHistoryLimit entries.
  std::vector<Page> history;

  UIAssistant() = default;

  void ShowPage(const std::string& page_name) { ShowPage(page_name, false); }
  // ShowPage on the scene's page manager; nothing without one.
  static void ShowPageOfMain(const std::string& page_name);
  // An unknown name does nothing.
  void ShowPage(const std::string& page_name, bool immediate);
  void ShowPage(const Page& page, bool immediate);
  void ShowPreviousPage();
  // The last history entry, else the default page; nullptr when neither exists.
  const Page* GetCurrentPage() const;
  const Page* GetDefaultPage() const;
  void FreezPanel(const std::string& panel_name, bool value);
  void SetPanelVisible(const std::string& panel_name, bool visible, bool immediate);
  void HideAll(bool immediate);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  CPanel* FindPanel(const std::string& panel_name) const;
  void CollectPanels();
};
