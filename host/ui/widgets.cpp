/*
 * Decides whether a control may be used, and describes the interface types to the type registry by
 * name. Enumerations are registered first, then the components with their fields, and a type that
 * serves as a base here comes before the types that name it. Control and mesh effect types are
 * added at the end by their own functions. The registered fields are the settings of a component;
 * state worked out at run time, such as a text's layout, is not among them.
 */
#include "host/ui/widgets.h"

#include "host/core/transform.h"
#include "host/data/type_registry.h"
#include "host/render/render_types.h"
#include "host/ui/controls.h"
#include "host/ui/mesh_effect.h"
#include "host/ui/rich_text.h"
#include "host/ui/event_system.h"
#include "host/ui/layout_group.h"

namespace host::ui {

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  // The walk starts at the control's own object and goes up to the root, and one enabled group
  // that is not interactable is enough to block. A nearer group that is interactable does not lift
  // a block from higher up. Nothing is cached, so moving the control to another parent or changing
  // a group counts from the next call.
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>())
      if (group->enabled() && !group->interactable) return false;
  }
  return true;
}

// The strings are independent of the C++ names: renaming a member leaves them as they are, while
// changing a string changes the name the registry knows.
void RegisterUiTypes(TypeRegistry& registry) {
  RegisterTextAnchor(registry);
  // These lists are written by hand, so a new enumerator needs its own entry here to be
  // registered. The owner's name is part of the string, which keeps the Overflow values of the two
  // text enumerations below under separate types.
  RegisterEnum<Canvas::RenderMode>(registry, "Canvas.RenderMode",
                                   {{"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay},
                                    {"ScreenSpaceCamera", Canvas::RenderMode::ScreenSpaceCamera}});
  RegisterEnum<CanvasScaler::ScaleMode>(registry, "CanvasScaler.ScaleMode",
                                        {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                                         {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}});
  RegisterEnum<Image::Type>(registry, "Image.Type",
                            {{"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}, {"Filled", Image::Type::Filled}});
  RegisterEnum<Image::FillMethod>(registry, "Image.FillMethod",
                                  {{"Horizontal", Image::FillMethod::Horizontal},
                                   {"Vertical", Image::FillMethod::Vertical},
                                   {"Radial360", Image::FillMethod::Radial360}});
  RegisterEnum<Text::HorizontalWrapMode>(registry, "Text.HorizontalWrapMode",
                                         {{"Wrap", Text::HorizontalWrapMode::Wrap},
                                          {"Overflow", Text::HorizontalWrapMode::Overflow}});
  RegisterEnum<Text::VerticalWrapMode>(registry, "Text.VerticalWrapMode",
                                       {{"Truncate", Text::VerticalWrapMode::Truncate},
                                        {"Overflow", Text::VerticalWrapMode::Overflow}});

  // The members end in an underscore but are registered without it.
  Reflect<RectTransform>(registry, "RectTransform", "Component")
      .Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("sizeDelta", &RectTransform::sizeDelta_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_);
  Reflect<Canvas>(registry, "Canvas", "Component")
      .Field("renderMode", &Canvas::renderMode)
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("planeDistance", &Canvas::planeDistance)
      .Field("sortingOrder", &Canvas::sortingOrder);
  Reflect<CanvasScaler>(registry, "CanvasScaler", "Component")
      .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("scaleFactor", &CanvasScaler::scaleFactor)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
  Reflect<CanvasGroup>(registry, "CanvasGroup", "Component")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  // Image and Text name Graphic as their base and do not list colour, material or raycastTarget
  // again.
  Reflect<Graphic>(registry, "Graphic", "Component")
      .Field("color", &Graphic::color)
      .Field("material", &Graphic::material)
      .Field("raycastTarget", &Graphic::raycastTarget);
  // The fill settings are registered whatever the image type is, alongside those for simple and
  // sliced images.
  Reflect<Image>(registry, "Image", "Graphic")
      .Field("sprite", &Image::sprite)
      .Field("type", &Image::type)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("fillCenter", &Image::fillCenter)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("fillOrigin", &Image::fillOrigin);
  Reflect<Text>(registry, "Text", "Graphic")
      .Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("horizontalOverflow", &Text::horizontalOverflow)
      .Field("verticalOverflow", &Text::verticalOverflow)
      .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
      .Field("resizeTextMinSize", &Text::resizeTextMinSize)
      .Field("resizeTextMaxSize", &Text::resizeTextMaxSize)
      .Field("lineSpacing", &Text::lineSpacing);
  // The names drop the Setting suffix of the members. RichText::Awake passes both values to the
  // outline setters, so they have to be in place before it runs. Everything else about the label
  // comes under Text.
  Reflect<RichText>(registry, "RichText", "Text")
      .Field("outlineWidth", &RichText::outlineWidthSetting)
      .Field("outlineColor", &RichText::outlineColorSetting);
  // This is the control's own flag, not the result of IsInteractable, which also depends on the
  // groups above it.
  Reflect<Selectable>(registry, "Selectable", "Component").Field("interactable", &Selectable::interactable);
  Reflect<Button>(registry, "Button", "Selectable").Field("onClick", &Button::onClick);
  // The two layout groups name no shared base other than Component, so each registers spacing
  // itself.
  Reflect<HorizontalLayoutGroup>(registry, "HorizontalLayoutGroup", "Component")
      .Field("spacing", &HorizontalLayoutGroup::spacing);
  Reflect<VerticalLayoutGroup>(registry, "VerticalLayoutGroup", "Component")
      .Field("spacing", &VerticalLayoutGroup::spacing);
  Reflect<LayoutElement>(registry, "LayoutElement", "Component")
      .Field("minWidth", &LayoutElement::minWidth)
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight);
  Reflect<EventSystem>(registry, "EventSystem", "Component")
      .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
  // Called last, when the base types above are already registered.
  RegisterControlTypes(registry);
  RegisterMeshEffectTypes(registry);
}

}  // namespace host::ui
