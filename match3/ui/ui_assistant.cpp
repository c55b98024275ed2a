/*
 * Moves the interface from page to page. Awake normalises the tags, Start gathers the panels and
 * shows the default page, and later requests by name end in the ShowPage overload that takes a
 * Page. CPanel::uiAnimation acts as a gate shared by all panels: while it is above zero, page
 * changes are dropped, not queued. The history decides what counts as the current page and where
 * going back leads.
 */
#include "match3/ui/ui_assistant.h"

#include <algorithm>
#include <cctype>

#include "framework/common/globals.h"
#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/data/application.h"
#include "match3/session/session_assistant.h"
#include "match3/meta/quorb_analytics.h"
#include "match3/ui/audio_assistant.h"

namespace {

std::string TrimmedUpper(const std::string& text) {
  // std::isspace is undefined for negative values, so the character is taken as unsigned; the same
  // holds for toupper below.
  auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  auto first = std::find_if_not(text.begin(), text.end(), blank);
  // base() of the reverse search points one past the last non-blank character. For text of blanks
  // alone, first is the end and last the beginning, so the range test below yields an empty
  // string.
  auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
  std::string result = first < last ? std::string(first, last) : std::string();
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

template <class List>
bool ListHolds(const List& list, const CPanel* panel) {
  return std::any_of(list.begin(), list.end(), [panel](const host::Ref<CPanel>& p) { return p.get() == panel; });
}

}  // namespace

// Upper-cases the argument but does not trim it, and relies on Initialize having prepared the
// stored tags: a stored " Popup " is found by "popup", but not by " popup".
bool UIAssistant::Page::HasTag(const std::string& tag) const {
  std::string wanted = tag;
  for (char& c : wanted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return std::find(tags.begin(), tags.end(), wanted) != tags.end();
}

void UIAssistant::Page::Initialize() {
  for (std::string& tag : tags) tag = TrimmedUpper(tag);
}

void UIAssistant::Awake() {
  for (Page& page : pages) page.Initialize();
  screenSize = host::Vector2(static_cast<float>(Zelvo::Common::Globals::ScreenWidth()), static_cast<float>(Zelvo::Common::Globals::ScreenHeight()));
}

void UIAssistant::ShowPageOfMain(const std::string& page_name) {
  if (UIAssistant* ui = main()) ui->ShowPage(page_name);
}

void UIAssistant::CollectPanels() {
  panels.clear();
  // Panels below the manager come first, then those of the module roots in list order. FindPanel
  // returns the first match, so this order decides between panels of the same name.
  for (CPanel* p : gameObject().GetComponentsInChildren<CPanel>(true)) panels.emplace_back(p);
  for (const auto& root : UImodules) {
    if (!root) continue;
    for (CPanel* p : root->gameObject().GetComponentsInChildren<CPanel>(true)) panels.emplace_back(p);
  }
  if (host::Application::IsEditor()) {
    std::stable_sort(panels.begin(), panels.end(), [](const host::Ref<CPanel>& a, const host::Ref<CPanel>& b) {
      return a->gameObject().name() < b->gameObject().name();
    });
  }
}

void UIAssistant::Start() {
  CollectPanels();
  // Immediate, so the first page does not raise the animation gate.
  if (const Page* page = GetDefaultPage()) ShowPage(*page, true);
}

void UIAssistant::Update() {
  host::Vector2 now(static_cast<float>(Zelvo::Common::Globals::ScreenWidth()), static_cast<float>(Zelvo::Common::Globals::ScreenHeight()));
  if (now.x != screenSize.x || now.y != screenSize.y) {
    // Stored before the event is raised, so one change of size raises it once and listeners
    // already read the new value.
    screenSize = now;
    onScreenResize.Raise();
  }
}

// The events are static and would otherwise keep their listeners after the manager is gone.
void UIAssistant::OnDestroy() {
  onScreenResize.RemoveAll();
  onShowPage.RemoveAll();
}

void UIAssistant::ShowPage(const std::string& page_name, bool immediate) {
  for (const Page& page : pages) {
    if (page.name == page_name) {
      ShowPage(page, immediate);
      return;
    }
  }
}

void UIAssistant::ShowPage(const Page& requested, bool immediate) {
  // Checked once, before any panel moves: panels that start animating in the loop below do not
  // block the rest of the same page.
  if (CPanel::uiAnimation > 0) return;
  if (!history.empty() && history.back().name == requested.name) return;
  // A copy: the caller's page may be a history entry, which the history moves below.
  const Page page = requested;
  history.push_back(page);
  // The new page is in the history before panels and listeners run, so GetCurrentPage already
  // returns it. The 101st entry pushes out the oldest.
  if (static_cast<int>(history.size()) > kHistoryLimit) history.erase(history.begin());

  // A listener may change the panel list: walk a copy.
  const std::vector<host::Ref<CPanel>> all = panels;
  for (const auto& ref : all) {
    CPanel* panel = ref.get();
    if (!panel) continue;
    // Being listed wins over freez and over the ignore list; those two only protect a panel from
    // being hidden.
    if (ListHolds(page.panels, panel))
      panel->SetVisible(true, immediate);
    else if (!ListHolds(page.ignoring_panels, panel) && !panel->freez)
      panel->SetVisible(false, immediate);
  }

  onShowPage.Raise(page);
  QuorbAnalytics::Event(kShowPageEvent, {std::string(kPageNameKey) + page.name});
  if (page.soundtrack != "-") {
    if (AudioAssistant* audio = AudioAssistant::main()) audio->PlayMusic(page.soundtrack);
  }
  if (page.setTimeScale) {
    const SessionAssistant* session = SessionAssistant::main();
    // The page factor is multiplied by the session factor, for example 0.5 x 0.5 = 0.25. Without a
    // session the page factor counts alone.
    host::Time::SetTimeScale(page.timeScale * (session ? session->timeScale : 1.0f));
  }
}

void UIAssistant::ShowPreviousPage() {
  if (CPanel::uiAnimation > 0 || history.size() < 2) return;
  const Page previous = history[history.size() - 2];
  const std::size_t before = history.size();
  // Going back appends the page first: A, B, C becomes A, B, C, B, and the two pops leave A, B.
  // With a full history the append also drops the oldest entry, so the size stays at 100; that is
  // why an unchanged size counts as appended there.
  ShowPage(previous, false);
  // Dropping the two last entries is right only when the page was appended.
  if (history.size() == before + 1 || (history.size() == before && before == kHistoryLimit)) {
    history.pop_back();
    history.pop_back();
  }
}

const UIAssistant::Page* UIAssistant::GetCurrentPage() const {
  if (!history.empty()) return &history.back();
  return GetDefaultPage();
}

const UIAssistant::Page* UIAssistant::GetDefaultPage() const {
  for (const Page& page : pages)
    if (page.default_page) return &page;
  return nullptr;
}

CPanel* UIAssistant::FindPanel(const std::string& panel_name) const {
  for (const auto& ref : panels)
    if (CPanel* p = ref.get(); p && p->gameObject().name() == panel_name) return p;
  return nullptr;
}

void UIAssistant::FreezPanel(const std::string& panel_name, bool value) {
  if (CPanel* p = FindPanel(panel_name)) p->freez = value;
}

void UIAssistant::SetPanelVisible(const std::string& panel_name, bool visible, bool immediate) {
  if (CPanel* p = FindPanel(panel_name)) p->SetVisible(visible, immediate);
}

// Ignores freez and the animation gate, and leaves the history alone. The current page therefore
// stays the same, and asking for it again by name does nothing.
void UIAssistant::HideAll(bool immediate) {
  const std::vector<host::Ref<CPanel>> all = panels;
  for (const auto& ref : all)
    if (CPanel* p = ref.get()) p->SetVisible(false, immediate);
}
