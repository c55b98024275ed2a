#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/log.h"
#include "host/core/ref.h"
#include "host/core/transform.h"
#include "host/math/color.h"
#include "host/ui/widgets.h"

// An on-screen overlay for developers and testers: named value lines in
// categories that one button each shows or hides, the host's own log lines,
// the frame rate and the device's identifier, and buttons that run actions.
// Every writing operation is static and does nothing while no panel exists,
// so game code can write to it unconditionally.
class DebugPanel : public host::Component {
 public:
  struct Message {
    std::string name;
    std::string category;
    std::string text;
    host::Ref<host::ui::Text> display;
  };
  struct Category {
    std::string name;
    bool state = false;  // shown
    host::Ref<host::ui::Button> button;
  };

  static constexpr const char* delegatesCategory = "Delegates";

  bool lockOnStart = true;
  bool ignoreDefLogOnStart = true;
  bool hideNewCategories = true;
  bool onlyInDebugMode = true;
  bool ignoreDefLog = false;
  bool locked = false;
  host::Ref<host::GameObject> textItemTemplate;
  host::Ref<host::GameObject> buttonItemTemplate;
  host::Ref<host::GameObject> categoryItemTemplate;
  host::Ref<host::Transform> logContent;
  host::Ref<host::Transform> categoryContent;
  host::Ref<host::Transform> controlPanel;
  host::Ref<host::ui::Button> lockButton;
  host::Ref<host::ui::Button> unlockButton;
  host::Ref<host::ui::Button> clearButton;
  host::Ref<host::ui::Button> deflogButton;
  host::Ref<host::ui::Button> showAllButton;
  host::Ref<host::ui::Button> hideAllButton;
  host::Ref<host::ui::Button> closeButton;
  // The tester mail's button; the mail disables it while a send is recent.
  host::Ref<host::ui::Button> sendLogButton;
  host::Ref<host::ui::CanvasGroup> group;
  host::Ref<host::Transform> unlockPanel;

  static inline std::map<std::string, Category, std::less<>> categories;
  static inline std::map<std::string, Message, std::less<>> messages;
  static inline std::map<std::string, host::Ref<host::ui::Button>, std::less<>> buttons;
  static inline const host::Color systemColor{0.4f, 1.0f, 0.6f, 1.0f};
  static inline const host::Color warningColor{0.9f, 0.9f, 0.4f, 1.0f};
  static inline const host::Color errorColor{1.0f, 0.4f, 0.4f, 1.0f};

  float fpsUpdateDelay = 0.5f;
  float fpsTime = 0.0f;
  int FPSCounter = 0;

  // The panel; nullptr when there is none, or it removed itself.
  static DebugPanel* main();
  // The panel exists and its object is active.
  static bool isActive();

  static void Log(std::string_view _name, std::string_view _category, std::string_view _message);
  static void Log(std::string_view _name, std::string_view _message);
  static void Log(std::string_view _name, std::string_view _category, std::string_view _stacktrace,
                  std::string_view _message);
  // A second action under the same name joins the first on one button.
  static void AddDelegate(std::string_view _name, std::function<void()> action);
  // Removes every line; categories and action buttons stay.
  static void Clear();

  // The host log's listener: one line per distinct trace and text.
  void HandleLog(std::string_view logString, std::string_view stackTrace, host::LogType type);

  // The controls.
  void Lock();
  void Unlock();
  void ToggleDefLog();
  void ShowAll(bool state);
  void Close();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Stops listening and forgets every line, category and button (a
  // destroyed panel, tests).
  static void ResetForTests();

 private:
  static host::Color CategoryColor(std::string_view category);
  Category& RegisterCategory(const std::string& name);
  void RefreshCategory(Category& category);
  void WriteLine(std::string_view name, std::string_view category, std::string text);
  host::ui::Button* CreateButton(const std::string& name);
  host::GameObject* Emit(const host::Ref<host::GameObject>& source, const host::Ref<host::Transform>& parent);
  void ShowDelegates(bool shown);
  static void ForgetWhatWasMade();

  static inline host::Ref<DebugPanel> main_;
  // Actions by button name, called in the order they were added.
  static inline std::map<std::string, std::vector<std::function<void()>>, std::less<>> actions;
  bool removed = false;
  bool inHandleLog = false;
  // One panel listens at a time; kept class-wide so a reset can remove it.
  static inline int logHook = -1;
  std::vector<host::Connection> clicks;
};
