/*
 * Keeps one program-wide list of content kinds with their editing tags and hands out copies sorted
 * by priority. The header's Attach template wraps the kind's C++ type in a binder and stores it
 * through AttachBinder; Extract later runs that binder to fill in the tag's condition. Kinds
 * therefore have to be attached before Extract is called to appear in its result.
 */
#include "match3/field/slot_tag_renderer_attribute.h"

#include <algorithm>
#include <utility>

namespace {

struct Entry {
  std::string kind;
  SlotTagRendererAttribute attribute;
  std::function<void(SlotTagRendererAttribute&)> bind;
};

// Built on the first call, so an Attach that runs during static initialisation elsewhere still
// finds a constructed list.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

SlotTagRendererAttribute::SlotTagRendererAttribute(char32_t _symbol, ConsoleColor symbolColor,
                                                   ConsoleColor backgroundColor, int _priority)
    : priority(_priority), symbol(_symbol), color(GetColor(symbolColor)), background(GetColor(backgroundColor)) {}

host::Color SlotTagRendererAttribute::GetColor(ConsoleColor consoleColor) {
  switch (consoleColor) {
    case ConsoleColor::Black: return host::Color::Black();
    case ConsoleColor::DarkBlue: return {0.0f, 0.0f, 0.5f, 1.0f};
    case ConsoleColor::DarkGreen: return {0.0f, 0.5f, 0.0f, 1.0f};
    case ConsoleColor::DarkCyan: return {0.0f, 0.5f, 0.5f, 1.0f};
    case ConsoleColor::DarkRed: return {0.5f, 0.0f, 0.0f, 1.0f};
    case ConsoleColor::DarkMagenta: return {0.5f, 0.0f, 0.5f, 1.0f};
    case ConsoleColor::DarkYellow: return {0.5f, 0.46f, 0.008f, 1.0f};
    case ConsoleColor::Gray: return host::Color::Gray();
    case ConsoleColor::DarkGray: return {0.25f, 0.25f, 0.25f, 1.0f};
    case ConsoleColor::Blue: return host::Color::Blue();
    case ConsoleColor::Green: return host::Color::Green();
    case ConsoleColor::Cyan: return host::Color::Cyan();
    case ConsoleColor::Red: return host::Color::Red();
    case ConsoleColor::Magenta: return host::Color::Magenta();
    case ConsoleColor::Yellow: return host::Color::Yellow();
    case ConsoleColor::White: return host::Color::White();
  }
  // Reached only by a number cast to the enum that matches none of its values.
  return host::Color::Clear();
}

void SlotTagRendererAttribute::AttachBinder(std::string kind, SlotTagRendererAttribute attribute,
                                            std::function<void(SlotTagRendererAttribute&)> bind) {
  for (Entry& e : Entries()) {
    if (e.kind == kind) {
      // A replaced entry keeps its old place in the list, which decides its order among equal
      // priorities.
      e.attribute = std::move(attribute);
      e.bind = std::move(bind);
      return;
    }
  }
  Entries().push_back({std::move(kind), std::move(attribute), std::move(bind)});
}

std::vector<SlotTaggedKind> SlotTagRendererAttribute::Extract() {
  std::vector<SlotTaggedKind> result;
  result.reserve(Entries().size());
  for (const Entry& e : Entries()) {
    SlotTaggedKind tagged{e.kind, e.attribute};
    // Binding works on the copy, so the stored tag stays as attached. It overwrites the copy's
    // conditionMethod, so a condition set by hand before Attach does not survive.
    e.bind(tagged.attribute);
    result.push_back(std::move(tagged));
  }
  // Stable, so equal priorities stay in attach order: A with 1, B with 5 and C with 5 come out as
  // B, C, A.
  std::stable_sort(result.begin(), result.end(),
                   [](const SlotTaggedKind& a, const SlotTaggedKind& b) { return a.attribute.priority > b.attribute.priority; });
  return result;
}
