#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <vector>

#include "host/math/color.h"
#include "match3/field/slot_settings.h"

// The sixteen console colours, in their usual order.
enum class ConsoleColor : int {
  Black = 0,
  DarkBlue = 1,
  DarkGreen = 2,
  DarkCyan = 3,
  DarkRed = 4,
  DarkMagenta = 5,
  DarkYellow = 6,
  Gray = 7,
  DarkGray = 8,
  Blue = 9,
  Green = 10,
  Cyan = 11,
  Red = 12,
  Magenta = 13,
  Yellow = 14,
  White = 15,
};

struct SlotTaggedKind;

// A one-letter tag that a content kind carries for the field's editing view:
// symbol, colours, priority, and an optional condition (the kind's static
// `bool IsTagVisible(const SlotSettings&)`) that decides per slot record
// whether the tag is shown. Nothing in play reads it. A kind carries the
// tag once Attach<Kind> has been called for it.
class SlotTagRendererAttribute {
 public:
  static constexpr const char* conditionMethodName = "IsTagVisible";
  using ConditionMethod = std::function<bool(const SlotSettings&)>;

  int priority = 0;
  char32_t symbol = 0;
  host::Color color;
  host::Color background;
  ConditionMethod conditionMethod;

  SlotTagRendererAttribute(char32_t symbol, ConsoleColor symbolColor, ConsoleColor backgroundColor, int priority);

  // Fully transparent for a value that is no console colour.
  static host::Color GetColor(ConsoleColor consoleColor);

  int GetPriority() const { return priority; }
  char32_t GetSymbol() const { return symbol; }
  host::Color GetSymbolColor() const { return color; }
  host::Color GetBackgroundColor() const { return background; }

  // Binds the kind's public static IsTagVisible taking a slot record and
  // returning bool; none when the kind has no such method.
  template <class T>
  void InitializeMethod() {
    if constexpr (requires(const SlotSettings& slot) {
                    { T::IsTagVisible(slot) } -> std::same_as<bool>;
                  })
      conditionMethod = [](const SlotSettings& slot) { return T::IsTagVisible(slot); };
    else
      conditionMethod = nullptr;
  }
  // False without a condition.
  bool Condition(const SlotSettings& slot) const { return conditionMethod ? conditionMethod(slot) : false; }

  // Gives the kind (named as registered) the tag; a second call replaces it.
  template <class T>
  static void Attach(std::string kind, SlotTagRendererAttribute attribute) {
    AttachBinder(std::move(kind), std::move(attribute), [](SlotTagRendererAttribute& a) { a.InitializeMethod<T>(); });
  }
  // Every tagged kind, its tag bound to the kind, highest priority first.
  static std::vector<SlotTaggedKind> Extract();

 private:
  static void AttachBinder(std::string kind, SlotTagRendererAttribute attribute,
                           std::function<void(SlotTagRendererAttribute&)> bind);
};

// A content kind (as registered) with its bound tag.
struct SlotTaggedKind {
  std::string kind;
  SlotTagRendererAttribute attribute;
};
