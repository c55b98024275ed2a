/*
 * Keeps class-wide tables of lines, categories, buttons and actions, and mirrors them in objects
 * cloned from templates. Log calls reach WriteLine through main(); the first write of a name and
 * category makes the line, and later ones replace its text. Awake binds the controls and hooks the
 * host log, whose entries HandleLog turns into Log calls, while Update adds the frame rate. The
 * tables outlive a single instance, so they are emptied when a panel starts and when the current
 * one is destroyed.
 */
#include "match3/ui/debug_panel.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "host/core/time.h"
#include "host/data/application.h"
#include "host/data/clone.h"
#include "host/data/device.h"
#include "host/text/number_format.h"
#include "title/zqk_service.h"

namespace {

const host::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const host::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

// The name of a captured host line: the same trace and text always give the
// same number, on every run.
std::string StableHash(std::string_view stackTrace, std::string_view text) {
  // An FNV-1a hash: each byte is xored in and then multiplied, with the unsigned product wrapping
  // at 64 bits.
  std::uint64_t hash = 14695981039346656037ull;
  auto mix = [&](std::string_view part) {
    for (unsigned char c : part) {
      hash ^= c;
      hash *= 1099511628211ull;
    }
  };
  mix(stackTrace);
  mix(text);
  return host::text::ToString(hash);
}

// A null target is skipped, so references left unset in the scene need no checks by the callers.
void SetShown(host::Component* component, bool shown) {
  if (component != nullptr) component->gameObject().SetActive(shown);
}
void SetShown(host::Transform* transform, bool shown) {
  if (transform != nullptr) transform->gameObject().SetActive(shown);
}

}  // namespace

// A panel that dropped itself in Awake is hidden by its removed flag at once, even if the
// reference still resolves until destruction is complete.
DebugPanel* DebugPanel::main() {
  DebugPanel* panel = main_.get();
  return panel != nullptr && !panel->removed ? panel : nullptr;
}

bool DebugPanel::isActive() {
  DebugPanel* panel = main();
  return panel != nullptr && panel->gameObject().activeInHierarchy();
}

host::Color DebugPanel::CategoryColor(std::string_view category) {
  if (category == "System") return systemColor;
  if (category == "Warning") return warningColor;
  if (category == "Error") return errorColor;
  return kWhite;
}

void DebugPanel::Log(std::string_view _name, std::string_view _category, std::string_view _message) {
  if (DebugPanel* panel = main()) panel->WriteLine(_name, _category, std::string(_message));
}

// Lines without a category share "N/A", which gets its own button like any other category.
void DebugPanel::Log(std::string_view _name, std::string_view _message) { Log(_name, "N/A", _message); }

// The trace comes before the message in the arguments but is printed below it. All parameters are
// string views, so swapping them would still compile.
void DebugPanel::Log(std::string_view _name, std::string_view _category, std::string_view _stacktrace,
                     std::string_view _message) {
  if (DebugPanel* panel = main())
    panel->WriteLine(_name, _category, std::string(_message) + "\n" + std::string(_stacktrace));
}

// Clones a template under the parent and activates the copy, so the template itself may stay
// inactive. Returns null when no template is set; callers then keep their record without a
// display.
host::GameObject* DebugPanel::Emit(const host::Ref<host::GameObject>& source, const host::Ref<host::Transform>& parent) {
  if (!source) return nullptr;
  host::GameObject& copy = host::Instantiate(*source, parent.get(), false);
  copy.transform().SetLocalScale(host::Vector3::One());
  copy.SetActive(true);
  return &copy;
}

void DebugPanel::WriteLine(std::string_view name, std::string_view category, std::string text) {
  // Name and category together identify a line: "FPS" in "System" is stored as "FPS_System", and
  // the same name in another category gets a line of its own.
  std::string key = std::string(name) + "_" + std::string(category);
  auto it = messages.find(key);
  if (it == messages.end()) {
    Message message{std::string(name), std::string(category), {}, {}};
    if (host::GameObject* line = Emit(textItemTemplate, logContent)) {
      if (auto* display = line->GetComponentInChildren<host::ui::Text>(true)) {
        display->color = CategoryColor(category);
        message.display = host::Ref<host::ui::Text>(display);
      }
    }
    // The new line is not in the table yet, so the refresh during registration misses it; the
    // SetActive at the end of this method gives it the category's state.
    if (categories.find(category) == categories.end()) RegisterCategory(std::string(category));
    it = messages.emplace(std::move(key), std::move(message)).first;
  }
  Message& message = it->second;
  message.text = std::move(text);
  if (host::ui::Text* display = message.display.get()) {
    display->text = message.name + ": " + message.text;
    display->gameObject().SetActive(categories[message.category].state);
  }
}

DebugPanel::Category& DebugPanel::RegisterCategory(const std::string& name) {
  // Callers check that the name is new first. Registering it again would reset its state and make
  // a second button.
  Category& category = categories[name];
  category.name = name;
  category.state = !hideNewCategories;
  if (host::GameObject* item = Emit(categoryItemTemplate, categoryContent)) {
    if (auto* label = item->GetComponentInChildren<host::ui::Text>(true)) label->text = name;
    if (auto* button = item->GetComponentInChildren<host::ui::Button>(true)) {
      category.button = host::Ref<host::ui::Button>(button);
      // The handler looks the category up by name on each click, since the table can be emptied
      // while the button still exists.
      clicks.push_back(button->onClick.Add(*this, [this, name] {
        auto it = categories.find(name);
        if (it == categories.end()) return;
        it->second.state = !it->second.state;
        RefreshCategory(it->second);
      }));
    }
  }
  RefreshCategory(category);
  return category;
}

// Applies the category's state to its button, at half opacity when hidden, and to what it governs:
// action buttons for the delegates category, lines for the others.
void DebugPanel::RefreshCategory(Category& category) {
  if (host::ui::Button* button = category.button.get()) {
    if (auto* image = button->gameObject().GetComponentInChildren<host::ui::Image>(true)) {
      host::Color tint = CategoryColor(category.name);
      tint.a = category.state ? 1.0f : 0.5f;
      image->color = tint;
    }
  }
  if (category.name == delegatesCategory) {
    for (auto& [name, button] : buttons) SetShown(button.get(), category.state);
    return;
  }
  for (auto& [key, message] : messages)
    if (message.category == category.name) SetShown(message.display.get(), category.state);
}

host::ui::Button* DebugPanel::CreateButton(const std::string& name) {
  host::GameObject* item = Emit(buttonItemTemplate, logContent);
  host::ui::Button* button = item != nullptr ? item->GetComponentInChildren<host::ui::Button>(true) : nullptr;
  if (item != nullptr)
    if (auto* label = item->GetComponentInChildren<host::ui::Text>(true)) label->text = name;
  if (button != nullptr)
    clicks.push_back(button->onClick.Add(*this, [name] {
      // Copied: an action may add another one under the same name.
      auto it = actions.find(name);
      if (it == actions.end()) return;
      std::vector<std::function<void()>> run = it->second;
      for (auto& action : run) action();
    }));
  if (categories.find(delegatesCategory) == categories.end()) RegisterCategory(delegatesCategory);
  // Stored even when null, so AddDelegate does not try to build the button again for this name.
  buttons[name] = host::Ref<host::ui::Button>(button);
  // A button made while the panel is locked stays hidden until Unlock shows it according to the
  // category's state.
  SetShown(button, !locked && categories[delegatesCategory].state);
  return button;
}

// Without a panel the action is dropped, not kept for a later one, and Awake empties the table, so
// callers must register after the panel has started. An empty function is refused.
void DebugPanel::AddDelegate(std::string_view _name, std::function<void()> action) {
  DebugPanel* panel = main();
  if (panel == nullptr || !action) return;
  std::string name(_name);
  if (buttons.find(name) == buttons.end()) panel->CreateButton(name);
  actions[name].push_back(std::move(action));
}

// Destroys the display objects before dropping the records that refer to them. The next write of a
// cleared name builds a new line.
void DebugPanel::Clear() {
  for (auto& [key, message] : messages)
    if (host::ui::Text* display = message.display.get()) host::Object::Destroy(display->gameObject());
  messages.clear();
}

void DebugPanel::HandleLog(std::string_view logString, std::string_view stackTrace, host::LogType type) {
  // A line the panel itself causes while writing one is not captured again.
  if (ignoreDefLog || inHandleLog) return;
  inHandleLog = true;
  // Because the name is derived from the content, a repeated host line rewrites its existing entry
  // instead of adding another.
  const std::string name = StableHash(stackTrace, logString);
  switch (type) {
    case host::LogType::Error:
    case host::LogType::Exception: Log(name, "Error", stackTrace, logString); break;
    case host::LogType::Warning: Log(name, "Warning", stackTrace, logString); break;
    // The trace is left out of the text here but is still part of the name, so equal texts with
    // different traces stay separate lines.
    default: Log(name, "Log", logString); break;
  }
  inHandleLog = false;
}

void DebugPanel::ShowDelegates(bool shown) {
  for (auto& [name, button] : buttons) SetShown(button.get(), shown);
}

// Fades the group and lets clicks pass through it, leaving the unlock panel as the way back. Lines
// are still written while locked.
void DebugPanel::Lock() {
  locked = true;
  SetShown(controlPanel.get(), false);
  SetShown(categoryContent.get(), false);
  SetShown(unlockPanel.get(), true);
  if (host::ui::CanvasGroup* g = group.get()) {
    g->alpha = 0.5f;
    g->blocksRaycasts = false;
  }
  ShowDelegates(false);
}

void DebugPanel::Unlock() {
  locked = false;
  SetShown(controlPanel.get(), true);
  Qv::ZQKService* service = Qv::ZQKService::main();
  // The category list stays hidden while the service has xTestLog set; with no service it is
  // shown.
  SetShown(categoryContent.get(), service == nullptr || !service->xTestLog);
  SetShown(unlockPanel.get(), false);
  if (host::ui::CanvasGroup* g = group.get()) {
    g->alpha = 1.0f;
    g->blocksRaycasts = true;
  }
  // Uses find because indexing would insert a category without a button, and CreateButton would
  // then skip registering it.
  auto it = categories.find(delegatesCategory);
  if (it != categories.end()) ShowDelegates(it->second.state);
}

void DebugPanel::ToggleDefLog() {
  ignoreDefLog = !ignoreDefLog;
  // Green means the host's own lines are being ignored.
  if (host::ui::Button* button = deflogButton.get())
    if (auto* image = button->GetComponent<host::ui::Image>()) image->color = ignoreDefLog ? kGreen : kWhite;
}

void DebugPanel::ShowAll(bool state) {
  for (auto& [name, category] : categories) {
    category.state = state;
    RefreshCategory(category);
  }
}

void DebugPanel::Close() { gameObject().SetActive(false); }

void DebugPanel::Awake() {
  main_ = host::Ref<DebugPanel>(this);
  // Outside a debug build the panel leaves before it clears the tables, binds a control or hooks
  // the log.
  if (onlyInDebugMode && !host::Application::IsDebugBuild()) {
    removed = true;
    host::Object::Destroy(gameObject());
    return;
  }
  // What an earlier panel registered went with its objects.
  ForgetWhatWasMade();
  SetShown(group.get(), true);
  SetShown(unlockPanel.get(), true);
  auto bind = [this](const host::Ref<host::ui::Button>& button, std::function<void()> action) {
    if (button) clicks.push_back(button->onClick.Add(*this, std::move(action)));
  };
  bind(lockButton, [this] { Lock(); });
  bind(unlockButton, [this] { Unlock(); });
  bind(clearButton, [] { Clear(); });
  bind(deflogButton, [this] { ToggleDefLog(); });
  bind(showAllButton, [this] { ShowAll(true); });
  bind(hideAllButton, [this] { ShowAll(false); });
  bind(closeButton, [this] { Close(); });
  if (host::ui::Button* button = deflogButton.get())
    if (auto* image = button->GetComponent<host::ui::Image>()) image->color = ignoreDefLog ? kGreen : kWhite;
  if (lockOnStart) Lock();
  if (ignoreDefLogOnStart && host::Application::IsEditor()) ToggleDefLog();
  fpsTime = host::Time::UnscaledTime();
  // The hook id is class-wide, so an earlier panel's hook is removed first; otherwise each host
  // line would be handled twice.
  if (logHook >= 0) host::Log::RemoveHook(logHook);
  // The hook holds a reference instead of a bare pointer, so an entry arriving after the panel has
  // gone is ignored.
  logHook = host::Log::AddHook([self = host::Ref<DebugPanel>(this)](const host::LogEntry& entry) {
    if (DebugPanel* panel = self.get()) panel->HandleLog(entry.text, entry.stackTrace, entry.type);
    return false;
  });
}

void DebugPanel::Update() {
  if (main() != this || !isActive()) return;
  ++FPSCounter;
  const float now = host::Time::UnscaledTime();
  const float elapsed = now - fpsTime;
  if (elapsed > fpsUpdateDelay) {
    // Averages over the whole interval: 26 frames in 0.52 s give 50. Elapsed exceeds the delay
    // here, so a delay of zero or more rules out a zero divisor.
    const int fps = static_cast<int>(std::lround(static_cast<double>(FPSCounter) / static_cast<double>(elapsed)));
    Log("FPS", "System", host::text::ToString(fps));
    Log("DeviceID", "System", host::Device::UniqueIdentifier());
    FPSCounter = 0;
    fpsTime = now;
  }
}

// Only the current panel resets the shared state; an older one destroyed after its successor's
// Awake must leave the new tables and hook alone.
void DebugPanel::OnDestroy() {
  for (host::Connection& c : clicks) c.Disconnect();
  clicks.clear();
  // The lines and buttons it made die with it; nothing may point at them.
  if (main_.get() == this) ResetForTests();
}

// Drops the records only and destroys no scene objects, unlike Clear.
void DebugPanel::ForgetWhatWasMade() {
  categories.clear();
  messages.clear();
  buttons.clear();
  actions.clear();
}

void DebugPanel::ResetForTests() {
  if (logHook >= 0) host::Log::RemoveHook(logHook);
  // The value -1 marks that no hook is installed, so a second reset does not remove one again.
  logHook = -1;
  ForgetWhatWasMade();
  main_ = {};
}
