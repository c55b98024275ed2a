/*
 * Describes the host's basic types to a type registry, so that scene files and wired calls can
 * reach them by name. Key names come from a table fixed at compile time, while the gradient types
 * are described field by field through member pointers. Everything goes into the registry passed
 * in; nothing is kept here.
 */
#include "host/data/host_types.h"

#include <cstddef>
#include <initializer_list>
#include <utility>

#include "host/input/input.h"
#include "host/math/gradient.h"

namespace host {

namespace {

// Scene files name keys by these; every key code but the Count sentinel has one.
constexpr std::initializer_list<std::pair<const char*, KeyCode>> kKeyNames = {
    {"None", KeyCode::None},
    {"A", KeyCode::A}, {"B", KeyCode::B}, {"C", KeyCode::C}, {"D", KeyCode::D}, {"E", KeyCode::E},
    {"F", KeyCode::F}, {"G", KeyCode::G}, {"H", KeyCode::H}, {"I", KeyCode::I}, {"J", KeyCode::J},
    {"K", KeyCode::K}, {"L", KeyCode::L}, {"M", KeyCode::M}, {"N", KeyCode::N}, {"O", KeyCode::O},
    {"P", KeyCode::P}, {"Q", KeyCode::Q}, {"R", KeyCode::R}, {"S", KeyCode::S}, {"T", KeyCode::T},
    {"U", KeyCode::U}, {"V", KeyCode::V}, {"W", KeyCode::W}, {"X", KeyCode::X}, {"Y", KeyCode::Y},
    {"Z", KeyCode::Z},
    {"Alpha0", KeyCode::Alpha0}, {"Alpha1", KeyCode::Alpha1}, {"Alpha2", KeyCode::Alpha2},
    {"Alpha3", KeyCode::Alpha3}, {"Alpha4", KeyCode::Alpha4}, {"Alpha5", KeyCode::Alpha5},
    {"Alpha6", KeyCode::Alpha6}, {"Alpha7", KeyCode::Alpha7}, {"Alpha8", KeyCode::Alpha8},
    {"Alpha9", KeyCode::Alpha9},
    {"UpArrow", KeyCode::UpArrow}, {"DownArrow", KeyCode::DownArrow},
    {"LeftArrow", KeyCode::LeftArrow}, {"RightArrow", KeyCode::RightArrow},
    {"Escape", KeyCode::Escape}, {"Return", KeyCode::Return}, {"Space", KeyCode::Space},
    {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab}, {"Delete", KeyCode::Delete},
    {"F1", KeyCode::F1}, {"F2", KeyCode::F2}, {"F3", KeyCode::F3}, {"F4", KeyCode::F4},
    {"F5", KeyCode::F5}, {"F6", KeyCode::F6}, {"F7", KeyCode::F7}, {"F8", KeyCode::F8},
    {"F9", KeyCode::F9}, {"F10", KeyCode::F10}, {"F11", KeyCode::F11}, {"F12", KeyCode::F12},
    {"LeftShift", KeyCode::LeftShift}, {"RightShift", KeyCode::RightShift},
    {"LeftControl", KeyCode::LeftControl}, {"RightControl", KeyCode::RightControl},
    {"LeftAlt", KeyCode::LeftAlt}, {"RightAlt", KeyCode::RightAlt},
};
// Compares sizes alone, with Count standing for the number of codes before it. A code added ahead
// of Count without a name stops the build, but two entries for one code could hide a missing one,
// so give each code exactly one entry.
static_assert(kKeyNames.size() == static_cast<std::size_t>(KeyCode::Count), "a key code has no name");

}  // namespace

// The quoted names are what files use. Renaming a C++ member only needs its pointer changed here,
// while changing a string makes files that use the old one no longer match.
void RegisterHostTypes(TypeRegistry& registry) {
  // Registered by name alone, with no fields or methods.
  Reflect<Component>(registry, "Component");
  // A wired call may switch an object on or off, as buttons opening panels do.
  Reflect<GameObject>(registry, "GameObject").Method("SetActive", &GameObject::SetActive);
  // Digits go by their member names: a file says "Alpha1", not "1".
  registry.Enum<KeyCode>("KeyCode", kKeyNames);
  // Colour ramps set in scene files: <colorKeys><item><color>r,g,b</color><time>t</time></item>...</colorKeys>.
  Reflect<GradientColorKey>(registry, "GradientColorKey")
      .Field("color", &GradientColorKey::color)
      .Field("time", &GradientColorKey::time);
  // Same shape as a colour key, with alpha in place of the colour.
  Reflect<GradientAlphaKey>(registry, "GradientAlphaKey")
      .Field("alpha", &GradientAlphaKey::alpha)
      .Field("time", &GradientAlphaKey::time);
  // Colour and alpha are separate lists, each key with its own time, so the two need not have
  // equally many keys.
  Reflect<Gradient>(registry, "Gradient")
      .Field("colorKeys", &Gradient::colorKeys)
      .Field("alphaKeys", &Gradient::alphaKeys);
}

}  // namespace host
