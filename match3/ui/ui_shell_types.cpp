/*
 * Describes the interface components to the type registry under fixed string names, so that scene
 * data can set their fields and name their methods. Each entry gives a type name, the name of its
 * parent type and pairs of a name and a member pointer. Within this function, parents such as
 * ParallaxBase are registered before the types that build on them, and enums before the types
 * whose fields use them.
 */
#include "match3/ui/ui_shell_types.h"

#include "host/data/type_registry.h"
#include "host/render/camera.h"
#include "host/render/sprite.h"
#include "host/ui/controls.h"
#include "host/ui/image.h"
#include "match3/ui/authoring_marks.h"
#include "match3/ui/interface_effects.h"
#include "match3/ui/interface_widgets.h"
#include "match3/ui/line_drawer.h"
#include "match3/ui/parallax_animators.h"
#include "match3/ui/small_scene_components.h"

// The compiler checks the member pointers but not the strings. Renaming a C++ member therefore
// breaks the build here, while a changed string builds without complaint and no longer matches
// data that uses the old name. When a member is renamed, keep its string.
void RegisterUiShellTypes(host::TypeRegistry& registry) {
  using Connection = LineDrawer::ConnectionType;
  // The enum is registered by its value names, so the names, not the order of the values, link
  // data to the code. A new connection type needs its own pair here.
  host::RegisterEnum<Connection>(registry, "LineDrawer.ConnectionType",
                                 {{"Thread", Connection::Thread}, {"Chain", Connection::Chain}, {"Brick", Connection::Brick}});
  // The names need not match the members: `loop_` is registered as "loop".
  host::Reflect<LineDrawer>(registry, "LineDrawer", "Component")
      .Field("IsRefreshingAtStart", &LineDrawer::IsRefreshingAtStart)
      .Field("PointsSource", &LineDrawer::PointsSource)
      .Field("type", &LineDrawer::type)
      .Field("smooth", &LineDrawer::smooth)
      .Field("smoothPower", &LineDrawer::smoothPower)
      .Field("points", &LineDrawer::points)
      .Field("Thickness", &LineDrawer::Thickness)
      .Field("ThickOffset", &LineDrawer::ThickOffset)
      .Field("loop", &LineDrawer::loop_);

  // The curve of the parallax animators is set by code; scene files switch
  // `linear` on.
  host::Reflect<ParallaxBase>(registry, "ParallaxBase", "Component")
      .Field("parallaxCamera", &ParallaxBase::parallaxCamera)
      .Field("pivot", &ParallaxBase::pivot)
      .Field("start", &ParallaxBase::start)
      .Field("end", &ParallaxBase::end)
      .Field("linear", &ParallaxBase::linear)
      .Method("SetCamera", &ParallaxBase::SetCamera);
  // The three clip types add no fields of their own; what can be set on them comes from
  // ParallaxBase through the chain of parents.
  host::Reflect<ParallaxClipAnimator>(registry, "ParallaxClipAnimator", "ParallaxBase");
  host::Reflect<HorizontalParallaxAnimator>(registry, "HorizontalParallaxAnimator", "ParallaxClipAnimator");
  host::Reflect<ParallaxAnimator>(registry, "ParallaxAnimator", "ParallaxClipAnimator");
  // Position, rotation, scale and colour each have the same three entries: a field named after the
  // property, then its start and end values. The two tween animators below take all of them over
  // by naming this type as their parent.
  host::Reflect<ParallaxTweenBase>(registry, "ParallaxTweenBase", "ParallaxBase")
      .Field("position", &ParallaxTweenBase::position)
      .Field("startPosition", &ParallaxTweenBase::startPosition)
      .Field("endPosition", &ParallaxTweenBase::endPosition)
      .Field("rotation", &ParallaxTweenBase::rotation)
      .Field("startRotation", &ParallaxTweenBase::startRotation)
      .Field("endRotation", &ParallaxTweenBase::endRotation)
      .Field("scale", &ParallaxTweenBase::scale)
      .Field("startScale", &ParallaxTweenBase::startScale)
      .Field("endScale", &ParallaxTweenBase::endScale)
      .Field("color", &ParallaxTweenBase::color)
      .Field("startColor", &ParallaxTweenBase::startColor)
      .Field("endColor", &ParallaxTweenBase::endColor);
  host::Reflect<HorizontalParallaxTweenAnimator>(registry, "HorizontalParallaxTweenAnimator", "ParallaxTweenBase");
  host::Reflect<ParallaxTweenAnimator>(registry, "ParallaxTweenAnimator", "ParallaxTweenBase");
  using LA = LinearAnimatior;
  // Each group starts with the plain property name, followed by its parameters. The groups differ:
  // rotation and position register a phase and a velocity, alpha a phase but no velocity, and the
  // two size groups neither. The spelling of the type name is part of the registered string and
  // has to stay as it is.
  host::Reflect<LA>(registry, "LinearAnimatior", "Component")
      .Field("localTime", &LA::localTime)
      .Field("realTime", &LA::realTime)
      .Field("time", &LA::time)
      .Field("rotZ", &LA::rotZ)
      .Field("rotZampl", &LA::rotZampl)
      .Field("rotZfreq", &LA::rotZfreq)
      .Field("rotZoffset", &LA::rotZoffset)
      .Field("rotZphase", &LA::rotZphase)
      .Field("rotZvelocity", &LA::rotZvelocity)
      .Field("sizeX", &LA::sizeX)
      .Field("sizeXampl", &LA::sizeXampl)
      .Field("sizeXfreq", &LA::sizeXfreq)
      .Field("sizeXoffset", &LA::sizeXoffset)
      .Field("sizeY", &LA::sizeY)
      .Field("sizeYampl", &LA::sizeYampl)
      .Field("sizeYfreq", &LA::sizeYfreq)
      .Field("sizeYoffset", &LA::sizeYoffset)
      .Field("posX", &LA::posX)
      .Field("posXampl", &LA::posXampl)
      .Field("posXfreq", &LA::posXfreq)
      .Field("posXphase", &LA::posXphase)
      .Field("posXoffset", &LA::posXoffset)
      .Field("posXvelocity", &LA::posXvelocity)
      .Field("posY", &LA::posY)
      .Field("posYampl", &LA::posYampl)
      .Field("posYfreq", &LA::posYfreq)
      .Field("posYphase", &LA::posYphase)
      .Field("posYoffset", &LA::posYoffset)
      .Field("posYvelocity", &LA::posYvelocity)
      .Field("alpha", &LA::alpha)
      .Field("alphaAmpl", &LA::alphaAmpl)
      .Field("alphaFreq", &LA::alphaFreq)
      .Field("alphaOffset", &LA::alphaOffset)
      .Field("alphaPhase", &LA::alphaPhase);

  // Both placements are references to other objects, whose transforms supply the values.
  // SetTransform is not registered, so it cannot be reached by name through this entry.
  host::Reflect<TransformAlter>(registry, "TransformAlter", "Component")
      .Field("Mobile", &TransformAlter::Mobile)
      .Field("Desktop", &TransformAlter::Desktop);
  // The fields are ranges; one whose two bounds are equal leaves its property unchanged.
  host::Reflect<RandomTransform>(registry, "RandomTransform", "Component")
      .Field("rotationZ", &RandomTransform::rotationZ)
      .Field("scaleX", &RandomTransform::scaleX)
      .Field("scaleY", &RandomTransform::scaleY)
      .Field("scale", &RandomTransform::scale);
  // Objects may be left empty, in which case the component works on the children of its own
  // object.
  host::Reflect<RandomObject>(registry, "RandomObject", "Component")
      .Field("Objects", &RandomObject::Objects)
      .Field("IsDestroyingOthers", &RandomObject::IsDestroyingOthers);
  // Images is the pool to draw from, while FrontImage and BackImage are the two pictures on screen
  // that swap roles. With fewer than two entries in Images nothing flips.
  host::Reflect<ImageFlipper>(registry, "ImageFlipper", "Component")
      .Field("Images", &ImageFlipper::Images)
      .Field("FrontImage", &ImageFlipper::FrontImage)
      .Field("BackImage", &ImageFlipper::BackImage)
      .Field("ChangeTime", &ImageFlipper::ChangeTime)
      .Field("WaitTime", &ImageFlipper::WaitTime);
  // Only the settings are registered; the state of the two bars is worked out at run time.
  host::Reflect<AutoScrollBarHider>(registry, "AutoScrollBarHider", "Component")
      .Field("alsoDisableScrolling", &AutoScrollBarHider::alsoDisableScrolling)
      .Field("disableRange", &AutoScrollBarHider::disableRange);

  host::Reflect<SliderValueFromMemory>(registry, "SliderValueFromMemory", "Component")
      .Field("key", &SliderValueFromMemory::key);
  // SetByButton is registered as a method next to the fields, so it can be referred to by name, as
  // SetCamera can above.
  host::Reflect<ScreenModeButton>(registry, "ScreenModeButton", "Component")
      .Field("FullScreenButton", &ScreenModeButton::FullScreenButton)
      .Field("WindowedButton", &ScreenModeButton::WindowedButton)
      .Method("SetByButton", &ScreenModeButton::SetByButton);
  host::Reflect<ScreenFilter>(registry, "ScreenFilter", "Component")
      .Field("UIHeight", &ScreenFilter::UIHeight)
      .Field("UIWidthMin", &ScreenFilter::UIWidthMin)
      .Field("UIWidthMax", &ScreenFilter::UIWidthMax)
      .Field("FilteredObject", &ScreenFilter::FilteredObject)
      .Field("AlteredObject", &ScreenFilter::AlteredObject);
  // Registered without fields: the type name alone is enough to place the component on an object.
  host::Reflect<AndroidBackButton>(registry, "AndroidBackButton", "Component");
  host::Reflect<ButtonSound>(registry, "ButtonSound", "Component").Field("SoundName", &ButtonSound::SoundName);
  host::Reflect<Heart>(registry, "Heart", "Component").Field("number", &Heart::number);
  host::Reflect<TipSelectorByLevel>(registry, "TipSelectorByLevel", "Component")
      .Field("LevelTips", &TipSelectorByLevel::LevelTips)
      .Field("RandomTips", &TipSelectorByLevel::RandomTips);

  using GradientType = UIGradient::Type;
  host::RegisterEnum<GradientType>(registry, "UIGradient.Type",
                                   {{"Vertical", GradientType::Vertical}, {"Horizontal", GradientType::Horizontal}});
  host::Reflect<UIGradient>(registry, "UIGradient", "Component")
      .Field("GradientType", &UIGradient::GradientType)
      .Field("Offset", &UIGradient::Offset)
      .Field("StartColor", &UIGradient::StartColor)
      .Field("EndColor", &UIGradient::EndColor);
  // The parent is Shadow rather than Component, so this entry adds its two settings to those of
  // Shadow. UIParticleSystem does the same with Graphic.
  host::Reflect<UIOutline2>(registry, "UIOutline2", "Shadow")
      .Field("outlineSize", &UIOutline2::outlineSize)
      .Field("sides", &UIOutline2::sides);
  host::Reflect<UIParticleSystem>(registry, "UIParticleSystem", "Graphic")
      .Field("clearOnEnable", &UIParticleSystem::clearOnEnable);
  host::Reflect<UIAnimationIssue>(registry, "UIAnimationIssue", "Component")
      .Field("vertices", &UIAnimationIssue::vertices)
      .Field("layout", &UIAnimationIssue::layout)
      .Field("material", &UIAnimationIssue::material);
  // The three numbers are registered as separate fields, so each can be set without the others.
  host::Reflect<HSVSprite>(registry, "HSVSprite", "Component")
      .Field("hue", &HSVSprite::hue)
      .Field("saturation", &HSVSprite::saturation)
      .Field("value", &HSVSprite::value);

  // Has nothing to set: its presence on an object is the whole instruction, and the object is
  // hidden in the first frame.
  host::Reflect<TemplateHiderInEditor>(registry, "TemplateHiderInEditor", "Component");
  host::Reflect<ExportChangeDivider>(registry, "ExportChangeDivider", "Component")
      .Field("TextureDivider", &ExportChangeDivider::TextureDivider)
      .Field("Holder", &ExportChangeDivider::Holder)
      .Field("PackName", &ExportChangeDivider::PackName);
}
