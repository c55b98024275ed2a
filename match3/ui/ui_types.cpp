/*
 * Fills a type registry with the text names of the interface shell's components, the records
 * nested in them and their enum values, so that objects described in data can be built and filled
 * by name. A Reflect call opens a type and chains members onto it, pairing a string with a member
 * pointer, while a RegisterEnum call pairs strings with enumerators. The strings are what an
 * object file has to spell; the pointers tie them to the C++ members. Nested records and enums are
 * registered close to the components that use them, and the last step passes the same registry on
 * to RegisterUiShellTypes.
 */
#include "match3/ui/ui_types.h"

#include "host/render/rich_text_mesh.h"
#include "host/ui/image.h"
#include "host/ui/rich_text.h"
#include "host/ui/text.h"
#include "host/ui/widgets.h"
#include "match3/content/i_booster.h"
#include "match3/ui/booster_panel.h"
#include "match3/ui/booster_ui.h"

#include "host/data/type_registry.h"
#include "host/render/text_mesh.h"
#include "match3/ui/audio_assistant.h"
#include "match3/ui/c_panel.h"
#include "match3/ui/debug_panel.h"
#include "match3/ui/item_mask.h"
#include "match3/ui/localization_assistant.h"
#include "match3/ui/object_tag.h"
#include "match3/ui/set_random_sprite.h"
#include "match3/ui/set_sorting_layer.h"
#include "match3/ui/set_sprite_color.h"
#include "match3/ui/sprite_helper.h"
#include "match3/ui/ui_assistant.h"
#include "match3/ui/ui_shell_types.h"
#include "match3/ui/vimo_label.h"

// Adds to the given registry without clearing it and without registering the host's own types; the
// test does both before calling this. Renaming a C++ member needs only a new pointer here, but
// changing a string cuts off data that still uses the old one. A member without a row here cannot
// be reached by name through these registrations.
void RegisterUiTypes(host::TypeRegistry& registry) {
  SpriteHelper::HelperShader();
  using Page = UIAssistant::Page;
  // A page is a plain record, so no base type is named, unlike the components below. In an object
  // file it is an item inside the assistant's pages element, with one child element per field. An
  // element may be left out: a page without timeScale keeps the member's own default, 1.0.
  host::Reflect<Page>(registry, "UIAssistant.Page")
      .Field("name", &Page::name)
      .Field("panels", &Page::panels)
      .Field("ignoring_panels", &Page::ignoring_panels)
      .Field("soundtrack", &Page::soundtrack)
      .Field("tags", &Page::tags)
      .Field("default_page", &Page::default_page)
      .Field("setTimeScale", &Page::setTimeScale)
      .Field("timeScale", &Page::timeScale);
  // The third argument names the registered base type. ShowPage is cast to the signature taking a
  // const std::string&, because a bare member pointer would be ambiguous between overloads; keep
  // the cast in step with the declaration if the parameter changes.
  host::Reflect<UIAssistant>(registry, "UIAssistant", "Component")
      .Field("UImodules", &UIAssistant::UImodules)
      .Field("pages", &UIAssistant::pages)
      .Method("ShowPage", static_cast<void (UIAssistant::*)(const std::string&)>(&UIAssistant::ShowPage))
      .Method("ShowPreviousPage", &UIAssistant::ShowPreviousPage);
  // The show and hide strings name animation clips on the panel's object: the test fixture adds
  // clips called "Show" and "Hide" and sets these two fields to the same names. A page refers to a
  // panel by id, as in an item with ref="bar" for the component with id="bar".
  host::Reflect<CPanel>(registry, "CPanel", "Component")
      .Field("freez", &CPanel::freez)
      .Field("hide", &CPanel::hide)
      .Field("show", &CPanel::show);

  using Track = AudioAssistant::MusicTrack;
  using Sound = AudioAssistant::Sound;
  // Music tracks and sounds are separate record types although both carry a name and a path: a
  // track has a single track member, whereas a sound has a list of clips.
  host::Reflect<Track>(registry, "AudioAssistant.MusicTrack")
      .Field("name", &Track::name)
      .Field("path", &Track::path)
      .Field("track", &Track::track);
  // The clips are a list of strings, written as nested items. A clips element holding the one item
  // Click1 gives a vector with the single entry "Click1".
  host::Reflect<Sound>(registry, "AudioAssistant.Sound")
      .Field("name", &Sound::name)
      .Field("path", &Sound::path)
      .Field("clips", &Sound::clips);
  // Holds lists of the two records above. The volume methods are registered by name as well, next
  // to the fields, so both kinds of member are found under the component's registered name.
  host::Reflect<AudioAssistant>(registry, "AudioAssistant", "Component")
      .Field("tracks", &AudioAssistant::tracks)
      .Field("sounds", &AudioAssistant::sounds)
      .Method("ChangeMusicVolume", &AudioAssistant::ChangeMusicVolume)
      .Method("ChangeSFXVolume", &AudioAssistant::ChangeSFXVolume);

  using ColorTarget = SetSpriteColor::Target;
  // C++ offers no built-in way to get an enumerator's name as text, so the pairs are written out
  // by hand. An enumerator added to Target also needs a row here, or it has no text form in the
  // registry.
  host::RegisterEnum<ColorTarget>(registry, "SetSpriteColor.Target",
                                  {{"Sprite", ColorTarget::Sprite},
                                   {"Image", ColorTarget::Image},
                                   {"Text", ColorTarget::Text},
                                   {"ParticleSystem", ColorTarget::ParticleSystem},
                                   {"TrailRenderer", ColorTarget::TrailRenderer},
                                   {"TextRichText", ColorTarget::TextRichText}});
  using ColorAction = SetSpriteColor::Action;
  // Action is registered apart from Target because the component stores them as two fields, so
  // what is changed and what it is changed on are picked independently.
  host::RegisterEnum<ColorAction>(registry, "SetSpriteColor.Action",
                                  {{"ChangeColor", ColorAction::ChangeColor},
                                   {"ChangeSprite", ColorAction::ChangeSprite}});
  // One record carries both a colour and a sprite, the two things that the actions ChangeColor and
  // ChangeSprite are named after, so the same list type serves either action.
  host::Reflect<SetSpriteColor::SpriteInfo>(registry, "SetSpriteColor.SpriteInfo")
      .Field("color", &SetSpriteColor::SpriteInfo::color)
      .Field("sprite", &SetSpriteColor::SpriteInfo::sprite);
  // The dotted names of the enums and the record above carry this component's name as a prefix.
  // That keeps them apart from the nested types of other components, such as
  // SetRandomSprite.Target.
  host::Reflect<SetSpriteColor>(registry, "SetSpriteColor", "Component")
      .Field("target", &SetSpriteColor::target)
      .Field("action", &SetSpriteColor::action)
      .Field("sprites", &SetSpriteColor::sprites);
  using RandomTarget = SetRandomSprite::Target;
  // This is a different enum from SetSpriteColor.Target, even though both have Sprite and Image.
  // The full dotted name tells them apart, and only these two texts are registered for this one.
  host::RegisterEnum<RandomTarget>(registry, "SetRandomSprite.Target",
                                   {{"Sprite", RandomTarget::Sprite}, {"Image", RandomTarget::Image}});
  host::Reflect<SetRandomSprite>(registry, "SetRandomSprite", "Component")
      .Field("target", &SetRandomSprite::target)
      .Field("sprites", &SetRandomSprite::sprites);
  using LayerType = SetSortingLayer::SortingLayerType;
  // The texts name kinds of renderer, not sorting layers; the layer settings belong to the
  // component's separate sorting field.
  host::RegisterEnum<LayerType>(registry, "SetSortingLayer.SortingLayerType",
                                {{"Mesh", LayerType::Mesh},
                                 {"Particle", LayerType::Particle},
                                 {"Trail", LayerType::Trail},
                                 {"Sprite", LayerType::Sprite}});
  // The registered type name and the field name are both needed to reach the tag: the component is
  // looked up as ObjectTag and its value as tag.
  host::Reflect<ObjectTag>(registry, "ObjectTag", "Component").Field("tag", &ObjectTag::tag);
  // Both members are registered: type picks one of the four kinds listed above, and sorting holds
  // the values that go with it.
  host::Reflect<SetSortingLayer>(registry, "SetSortingLayer", "Component")
      .Field("type", &SetSortingLayer::type)
      .Field("sorting", &SetSortingLayer::sorting);
  // Only the renderer is exposed as a field. The HelperShader call at the top of this function
  // belongs to the same class but is a static call and needs no instance.
  host::Reflect<SpriteHelper>(registry, "SpriteHelper", "Component").Field("renderer", &SpriteHelper::renderer);

  // ---- language texts ----
  using Language = host::SystemLanguage;
  // This enum belongs to the host rather than to a component, so its name has no owner prefix.
  // Chinese, ChineseSimplified and ChineseTraditional are three separate entries and are not
  // folded into one another here. Unknown has a text of its own too, so data can name it
  // explicitly.
  host::RegisterEnum<Language>(registry, "SystemLanguage",
                                     {
                                      {"Afrikaans", Language::Afrikaans},
                                      {"Arabic", Language::Arabic},
                                      {"Basque", Language::Basque},
                                      {"Belarusian", Language::Belarusian},
                                      {"Bulgarian", Language::Bulgarian},
                                      {"Catalan", Language::Catalan},
                                      {"Chinese", Language::Chinese},
                                      {"Czech", Language::Czech},
                                      {"Danish", Language::Danish},
                                      {"Dutch", Language::Dutch},
                                      {"English", Language::English},
                                      {"Estonian", Language::Estonian},
                                      {"Faroese", Language::Faroese},
                                      {"Finnish", Language::Finnish},
                                      {"French", Language::French},
                                      {"German", Language::German},
                                      {"Greek", Language::Greek},
                                      {"Hebrew", Language::Hebrew},
                                      {"Hungarian", Language::Hungarian},
                                      {"Icelandic", Language::Icelandic},
                                      {"Indonesian", Language::Indonesian},
                                      {"Italian", Language::Italian},
                                      {"Japanese", Language::Japanese},
                                      {"Korean", Language::Korean},
                                      {"Latvian", Language::Latvian},
                                      {"Lithuanian", Language::Lithuanian},
                                      {"Norwegian", Language::Norwegian},
                                      {"Polish", Language::Polish},
                                      {"Portuguese", Language::Portuguese},
                                      {"Romanian", Language::Romanian},
                                      {"Russian", Language::Russian},
                                      {"SerboCroatian", Language::SerboCroatian},
                                      {"Slovak", Language::Slovak},
                                      {"Slovenian", Language::Slovenian},
                                      {"Spanish", Language::Spanish},
                                      {"Swedish", Language::Swedish},
                                      {"Thai", Language::Thai},
                                      {"Turkish", Language::Turkish},
                                      {"Ukrainian", Language::Ukrainian},
                                      {"Vietnamese", Language::Vietnamese},
                                      {"ChineseSimplified", Language::ChineseSimplified},
                                      {"ChineseTraditional", Language::ChineseTraditional},
                                      {"Hindi", Language::Hindi},
                                      {"Unknown", Language::Unknown}});
  // The default language and the switch for using the system language are two separate fields, so
  // data can set one and leave the other at its default.
  host::Reflect<LocalizationAssistant>(registry, "LocalizationAssistant", "Component")
      .Field("languages", &LocalizationAssistant::languages)
      .Field("default_language", &LocalizationAssistant::default_language)
      .Field("use_system_language_by_default", &LocalizationAssistant::use_system_language_by_default);
  // A selector registers only its two controls. The list of languages is a field of
  // LocalizationAssistant, so it does not have to be repeated on the selector in data.
  host::Reflect<LanguageSelector>(registry, "LanguageSelector", "Component")
      .Field("next", &LanguageSelector::next)
      .Field("previous", &LanguageSelector::previous);

  // ---- the debug panel ----
  host::Reflect<DebugPanel>(registry, "DebugPanel", "Component")
      .Field("lockOnStart", &DebugPanel::lockOnStart)
      .Field("ignoreDefLogOnStart", &DebugPanel::ignoreDefLogOnStart)
      .Field("hideNewCategories", &DebugPanel::hideNewCategories)
      .Field("onlyInDebugMode", &DebugPanel::onlyInDebugMode)
      .Field("ignoreDefLog", &DebugPanel::ignoreDefLog)
      .Field("textItemTemplate", &DebugPanel::textItemTemplate)
      .Field("buttonItemTemplate", &DebugPanel::buttonItemTemplate)
      .Field("categoryItemTemplate", &DebugPanel::categoryItemTemplate)
      .Field("logContent", &DebugPanel::logContent)
      .Field("categoryContent", &DebugPanel::categoryContent)
      .Field("controlPanel", &DebugPanel::controlPanel)
      .Field("lockButton", &DebugPanel::lockButton)
      .Field("unlockButton", &DebugPanel::unlockButton)
      .Field("clearButton", &DebugPanel::clearButton)
      .Field("deflogButton", &DebugPanel::deflogButton)
      .Field("showAllButton", &DebugPanel::showAllButton)
      .Field("hideAllButton", &DebugPanel::hideAllButton)
      .Field("closeButton", &DebugPanel::closeButton)
      .Field("sendLogButton", &DebugPanel::sendLogButton)
      .Field("group", &DebugPanel::group)
      .Field("unlockPanel", &DebugPanel::unlockPanel)
      .Field("fpsUpdateDelay", &DebugPanel::fpsUpdateDelay);

  // The strings follow the spelling of the members, including the capital in Info next to the
  // lower-case cancel. Data written for these types has to follow the same mixture.
  host::Reflect<BoosterUI>(registry, "BoosterUI", "Component")
      .Field("cancel", &BoosterUI::cancel)
      .Field("Info", &BoosterUI::Info);
  // Type is nested in BoosterPanel, so it is registered under the dotted name; the plain word Type
  // would say nothing about its owner.
  host::RegisterEnum<BoosterPanel::Type>(registry, "BoosterPanel.Type",
                                         {{"SingleUse", BoosterPanel::Type::SingleUse},
                                          {"MultipleUse", BoosterPanel::Type::MultipleUse}});
  // The type field takes one of the two texts registered just above. IsOnField and IsIconOnField
  // are distinct fields, so setting one in data does not set the other.
  host::Reflect<BoosterPanel>(registry, "BoosterPanel", "Component")
      .Field("button", &BoosterPanel::button)
      .Field("type", &BoosterPanel::type)
      .Field("IsOnField", &BoosterPanel::IsOnField)
      .Field("IsIconOnField", &BoosterPanel::IsIconOnField)
      .Field("BoostersLimit", &BoosterPanel::BoostersLimit);
  // The last row is the one place in this component where the text and the C++ name differ:
  // template is a reserved word in C++, so the member is template_, while data still writes
  // template.
  host::Reflect<BoosterButton>(registry, "BoosterButton", "Component")
      .Field("counter", &BoosterButton::counter)
      .Field("nullCounter", &BoosterButton::nullCounter)
      .Field("icon", &BoosterButton::icon)
      .Field("title", &BoosterButton::title)
      .Field("description", &BoosterButton::description)
      .Field("template", &BoosterButton::template_);
  // Names BoosterButton as its base instead of Component, so only the three rich-text members are
  // listed here. The fields shared with the plain button stay in one place, and repeating them
  // would create a second copy to maintain.
  host::Reflect<BoosterButtonRichText>(registry, "BoosterButtonRichText", "BoosterButton")
      .Field("titleRichText", &BoosterButtonRichText::titleRichText)
      .Field("descriptionRichText", &BoosterButtonRichText::descriptionRichText)
      .Field("counterRichText", &BoosterButtonRichText::counterRichText);
  // A mask describes one placeholder in a label. With item unset, key is the text between braces
  // and value names the word to insert: key "score" with value "CurrentScore" replaces "{score}".
  // With item set, key itself is parsed, as in "item:life", and value is not used.
  host::Reflect<VimoLabel::Mask>(registry, "VimoLabel.Mask")
      .Field("key", &VimoLabel::Mask::key)
      .Field("value", &VimoLabel::Mask::value)
      .Field("item", &VimoLabel::Mask::item);
  // The four text targets, from label to textMesh, may be left out of data, because GetTargets
  // looks on the label's own object for those that are unset. The key field counts only when
  // localized is true, and text only when it is false. The delay matters only while update is on,
  // as it spaces out the periodic refreshes.
  host::Reflect<VimoLabel>(registry, "VimoLabel", "Component")
      .Field("label", &VimoLabel::label)
      .Field("richTextLabelUI", &VimoLabel::richTextLabelUI)
      .Field("richTextLabel", &VimoLabel::richTextLabel)
      .Field("textMesh", &VimoLabel::textMesh)
      .Field("localized", &VimoLabel::localized)
      .Field("key", &VimoLabel::key)
      .Field("text", &VimoLabel::text)
      .Field("update", &VimoLabel::update)
      .Field("delay", &VimoLabel::delay)
      .Field("masks", &VimoLabel::masks)
      .Method("UpdateLabel", &VimoLabel::UpdateLabel);
  // Has no rows of its own: it takes the fields of VimoLabel through the base name. The two types
  // differ in behaviour, namely in their word table, their source of localized text and the forced
  // mesh update.
  host::Reflect<VimoLabelExt>(registry, "VimoLabelExt", "VimoLabel");
  // The texts follow the enumerator names, so the inclusive comparisons are written EqualLess and
  // EqualGreater, not LessEqual or GreaterEqual.
  host::RegisterEnum<ItemMask::ComparisonOperator>(registry, "ItemMask.ComparisonOperator",
                                                   {{"Less", ItemMask::ComparisonOperator::Less},
                                                    {"Greater", ItemMask::ComparisonOperator::Greater},
                                                    {"Equal", ItemMask::ComparisonOperator::Equal},
                                                    {"EqualLess", ItemMask::ComparisonOperator::EqualLess},
                                                    {"EqualGreater", ItemMask::ComparisonOperator::EqualGreater}});
  // The chosen source decides where a compared value comes from, so it is stored in ItemMask.Value
  // next to the members for the different sources.
  host::RegisterEnum<ItemMask::ComparisonSource>(registry, "ItemMask.ComparisonSource",
                                                 {{"Number", ItemMask::ComparisonSource::Number},
                                                  {"Reference", ItemMask::ComparisonSource::Reference},
                                                  {"Item", ItemMask::ComparisonSource::Item}});
  // The two actions are alternatives held in one field, so a single mask names either Deactivate
  // or LockButton; using both takes two masks.
  host::RegisterEnum<ItemMask::ComparisonAction>(registry, "ItemMask.ComparisonAction",
                                                 {{"Deactivate", ItemMask::ComparisonAction::Deactivate},
                                                  {"LockButton", ItemMask::ComparisonAction::LockButton}});
  // All the alternatives are registered side by side with source, so an object file can fill just
  // the member that its chosen source calls for.
  host::Reflect<ItemMask::Value>(registry, "ItemMask.Value")
      .Field("source", &ItemMask::Value::source)
      .Field("value", &ItemMask::Value::value)
      .Field("reference", &ItemMask::Value::reference)
      .Field("compareItemID", &ItemMask::Value::compareItemID);
  // Refresh is registered by name alongside the settings, in the same way as UpdateLabel on
  // VimoLabel.
  host::Reflect<ItemMask>(registry, "ItemMask", "Component")
      .Field("A", &ItemMask::A)
      .Field("mustBe", &ItemMask::mustBe)
      .Field("B", &ItemMask::B)
      .Field("allChild", &ItemMask::allChild)
      .Field("targets", &ItemMask::targets)
      .Field("action", &ItemMask::action)
      .Method("Refresh", &ItemMask::Refresh);
  // ---- small scene components of the shell ----
  RegisterUiShellTypes(registry);
}
