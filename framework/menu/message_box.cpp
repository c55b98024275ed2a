/*
 * Runs the fades of a menu's message boxes and of its progress bar as an action machine that is
 * stepped until it comes to rest. A frame's update first moves the fade value and then steps the
 * actions; the menu's show and hide calls settle the current action, redirect it and settle again.
 * A box is sent its direction by the menu and reports its result after fading out, while a bar
 * follows its own wanted flag and reports as soon as it is ended.
 */
#include "framework/menu/message_box.h"

#include <algorithm>

#include "framework/menu/menu.h"
#include "framework/toolkit/toolkit_values.h"
#include "framework/visuals/any_sprite.h"
#include "framework/visuals/rich_text_sprite.h"
#include "host/core/time.h"

namespace Zelvo::Menu {

namespace {

using Actions = MessageBox::Actions;

// The fade value one frame further: up towards 1 while activating, down
// towards 0 while inactivating; a time of 0 or less gets there at once.
float Faded(float value, Actions action, float activatingTime, float inactivatingTime) {
  // Both callers come here only while Activating or Inactivating, so anything but Activating
  // counts down. With a time of 0.5 and a frame of 0.125 the value moves by 0.25, so a full fade
  // takes four updates; the clamps keep a long frame from overshooting.
  const float dt = host::Time::DeltaTime();
  if (action == Actions::Activating) {
    return activatingTime <= 0.0f ? 1.0f : std::min(1.0f, value + dt / activatingTime);
  }
  return inactivatingTime <= 0.0f ? 0.0f : std::max(0.0f, value - dt / inactivatingTime);
}

// Despite the word transparency, 1 is the fully shown end and 0 the hidden one. Either sprite may
// be missing and is then skipped.
void SetTransparency(const host::Ref<Visuals::AnySprite>& main, const host::Ref<Visuals::AnySprite>& shadow,
                     float value) {
  if (Visuals::AnySprite* sprite = main.get()) sprite->SetLocalTransparency(value);
  if (Visuals::AnySprite* sprite = shadow.get()) sprite->SetLocalTransparency(value);
}

// The item's own sprite stands in for a missing main sprite; both sprites
// are loaded now, so their first transparency comes before any fade. The
// title's (and description's) text as loaded is kept for shows that pass none.
void LoadFadingParts(Common::LoadableComponent& item, host::Ref<Visuals::AnySprite>& main,
                     const host::Ref<Visuals::AnySprite>& shadow, const host::Ref<Visuals::RichTextSprite>& title,
                     std::string& originalTitle) {
  // main is the owner's own field, so a sprite found here stays set for the later fades.
  if (!main) {
    main = item.LoadComponent<Visuals::AnySprite>();
  } else {
    main->LoadComponent();
  }
  if (Visuals::AnySprite* sprite = shadow.get()) sprite->LoadComponent();
  if (Visuals::RichTextSprite* text = title.get()) {
    text->LoadComponent();
    originalTitle = text->UnformatedText();
  }
}

// An empty text counts as none given, so passing one brings back the loaded text and does not
// blank the sprite.
void WriteText(const host::Ref<Visuals::RichTextSprite>& sprite, const std::string& given,
               const std::string& original) {
  if (Visuals::RichTextSprite* text = sprite.get()) text->SetText(given.empty() ? original : given);
}

// Steps run on the action the one before left until one leaves it unchanged.
template <class Step>
void RunActions(Actions& action, Actions newAction, Step step) {
  // action is the owner's field, not a copy: a step may call the menu, which may show the box
  // again and move that same field. ActivatingBegin, for example, goes on to Activating, which
  // stays as it is while the value is below 1, and the loop ends.
  action = newAction;
  for (;;) {
    const Actions at = action;
    step();
    if (action == at) return;
  }
}

}  // namespace

// ---- message box ------------------------------------------------------------------

void MessageBox::Show(const std::string& descriptionText, const std::string& titleText) {
  if (Zelvo::Menu::Menu* menu = Menu()) menu->ShowMessageBox(Name, descriptionText, titleText);
}

void MessageBox::Close(Results result) {
  Zelvo::Menu::Menu* menu = Menu();
  // Hiding takes the box off ActiveMessageBox, so a second Close during the fade out stops here
  // and cannot replace the first result.
  if (menu == nullptr || menu->ActiveMessageBox.get() != this) return;
  // Stored before the menu is asked to hide, because a box whose value is already 0 finishes and
  // reports within that call.
  latestResult = result;
  menu->HideMessageBox();
}

void MessageBox::Close(const std::string& resultText) {
  Close(Common::Toolkit::ParseEnum(resultText, Results::Close));
}

// Shows or hides no object yet; that waits until the first ProcessActions leaves Awake. An empty
// Name is filled because Show asks the menu for the box by it.
void MessageBox::LoadActions() {
  if (Name.empty()) Name = gameObject().name();
  LoadFadingParts(*this, MainSprite, ShadowSprite, TitleText, originalTitleText);
  if (Visuals::RichTextSprite* text = DescriptionText.get()) {
    text->LoadComponent();
    originalDescriptionText = text->UnformatedText();
  }
  action = Actions::Awake;
  activatingValue = 0.0f;
}

void MessageBox::UpdateActions() {
  // The value moves before the actions are stepped, so the update that brings it to 1 or 0 also
  // finishes the fade.
  if (action == Actions::Activating || action == Actions::Inactivating) {
    activatingValue = Faded(activatingValue, action, ActivatingTime, InactivatingTime);
    SetTransparency(MainSprite, ShadowSprite, activatingValue);
  }
  ProcessActions(action);
}

void MessageBox::ProcessActions(Actions newAction) {
  RunActions(action, newAction, [this] { StepAction(); });
}

void MessageBox::StepAction() {
  switch (action) {
    case Actions::Awake: action = Actions::Start; break;
    // The first processing skips the fade: the menu's active box is shown in full, any other is
    // hidden. activatingValue keeps its loaded 0 either way, so a box shown like this also hides
    // without a fade.
    case Actions::Start: {
      Zelvo::Menu::Menu* menu = Menu();
      const bool isActive = menu != nullptr && menu->ActiveMessageBox.get() == this;
      action = isActive ? Actions::ActivatingEnd : Actions::InactivatingEnd;
      break;
    }
    case Actions::ActivatingBegin:
      SetTransparency(MainSprite, ShadowSprite, 0.0f);
      gameObject().SetActive(true);
      action = Actions::Activating;
      break;
    case Actions::Activating:
      if (activatingValue >= 1.0f) action = Actions::ActivatingEnd;
      break;
    case Actions::ActivatingEnd:
      SetTransparency(MainSprite, ShadowSprite, 1.0f);
      gameObject().SetActive(true);
      // A completed showing drops any earlier result, so a box that the menu hides without Close
      // being called reports Close.
      latestResult = Results::Close;
      action = Actions::Active;
      break;
    case Actions::InactivatingBegin: action = Actions::Inactivating; break;
    case Actions::Inactivating:
      if (activatingValue <= 0.0f) action = Actions::InactivatingEnd;
      break;
    // Reached from Start too, so a box that was never shown still reports Close to its menu while
    // it settles.
    case Actions::InactivatingEnd: {
      SetTransparency(MainSprite, ShadowSprite, 0.0f);
      gameObject().SetActive(false);
      action = Actions::Inactive;
      // The menu may show another box from here: the action is settled first.
      if (Zelvo::Menu::Menu* menu = Menu()) menu->OnMessageBoxIsClosed(*this, static_cast<int>(latestResult));
      break;
    }
    case Actions::Inactive:
    case Actions::Active: break;
  }
}

void MessageBox::OnMenuIsLoading() {
  ReloadMenu();
  LoadActions();
}

// Settling first leaves Inactive, Activating, Active or Inactivating. A box caught fading out
// turns round and keeps its value, say 0.5; one already showing only gets the new texts.
void MessageBox::OnMessageBoxIsActivatingByMenu(const std::string& descriptionText, const std::string& titleText) {
  ProcessActions();
  switch (action) {
    case Actions::Inactive:
    case Actions::InactivatingBegin:
    case Actions::InactivatingEnd: action = Actions::ActivatingBegin; break;
    case Actions::Inactivating: action = Actions::Activating; break;
    default: break;
  }
  WriteText(TitleText, titleText, originalTitleText);
  WriteText(DescriptionText, descriptionText, originalDescriptionText);
  ProcessActions();
}

// A box still fading in turns round at its present value; one that is hidden or on its way out is
// left alone.
void MessageBox::OnMessageBoxIsInactivatingByMenu() {
  ProcessActions();
  switch (action) {
    case Actions::ActivatingBegin:
    case Actions::ActivatingEnd:
    case Actions::Active: action = Actions::InactivatingBegin; break;
    case Actions::Activating: action = Actions::Inactivating; break;
    default: break;
  }
  ProcessActions();
}

// ---- progress bar -----------------------------------------------------------------

bool ProgressBar::IsActive() {
  if (mIsActivated) return true;
  if (action == Actions::Awake || action == Actions::Start || action == Actions::Inactive) return false;
  // Settles a fade out whose value has reached 0, so merely asking may hide the object.
  ProcessActions();
  return action != Actions::Inactive;
}

void ProgressBar::SetIsActive(bool value) {
  Zelvo::Menu::Menu* menu = Menu();
  if (menu == nullptr) return;
  if (value) {
    menu->ShowProgressBar({});
  } else if (IsActive()) {
    menu->HideProgressBar();
  }
}

// The flag is cleared before the second processing and the report, so the fade out starts within
// this call and a further Ready or Cancel finds nothing to end.
void ProgressBar::Finish(Results result) {
  ProcessActions();
  if (!mIsActivated) return;
  mIsActivated = false;
  ProcessActions();
  if (Zelvo::Menu::Menu* menu = Menu()) menu->OnProgressBarIsClosed(*this, static_cast<int>(result));
}

void ProgressBar::LoadActions() {
  LoadFadingParts(*this, MainSprite, ShadowSprite, TitleText, originalTitleText);
  action = Actions::Awake;
  activatingValue = 0.0f;
}

void ProgressBar::UpdateActions() {
  if (action == Actions::Activating || action == Actions::Inactivating) {
    activatingValue = Faded(activatingValue, action, ActivatingTime, InactivatingTime);
    SetTransparency(MainSprite, ShadowSprite, activatingValue);
  }
  ProcessActions(action);
}

void ProgressBar::ProcessActions(Actions newAction) {
  RunActions(action, newAction, [this] { StepAction(); });
}

// Reads mIsActivated at each resting action, where a box is sent a new action. No step changes the
// flag, so Activating and Inactivating cannot pass the loop back and forth.
void ProgressBar::StepAction() {
  switch (action) {
    case Actions::Awake: action = Actions::Start; break;
    case Actions::Start: action = mIsActivated ? Actions::ActivatingEnd : Actions::InactivatingEnd; break;
    case Actions::Inactive:
      if (mIsActivated) action = Actions::ActivatingBegin;
      break;
    case Actions::ActivatingBegin:
      SetTransparency(MainSprite, ShadowSprite, 0.0f);
      gameObject().SetActive(true);
      action = Actions::Activating;
      break;
    case Actions::Activating:
      if (!mIsActivated) {
        action = Actions::Inactivating;
      } else if (activatingValue >= 1.0f) {
        action = Actions::ActivatingEnd;
      }
      break;
    case Actions::ActivatingEnd:
      SetTransparency(MainSprite, ShadowSprite, 1.0f);
      gameObject().SetActive(true);
      action = Actions::Active;
      break;
    case Actions::Active:
      if (!mIsActivated) action = Actions::InactivatingBegin;
      break;
    case Actions::InactivatingBegin: action = Actions::Inactivating; break;
    case Actions::Inactivating:
      if (mIsActivated) {
        action = Actions::Activating;
      } else if (activatingValue <= 0.0f) {
        action = Actions::InactivatingEnd;
      }
      break;
    // Makes no report, unlike the box: Finish tells the menu when the bar is ended.
    case Actions::InactivatingEnd:
      SetTransparency(MainSprite, ShadowSprite, 0.0f);
      gameObject().SetActive(false);
      action = Actions::Inactive;
      break;
  }
}

void ProgressBar::OnMenuIsLoading() {
  ReloadMenu();
  LoadActions();
}

// The first settling still sees the old flag: an Awake, unwanted bar is hidden and then fades in
// from 0, where an Awake box that is already the menu's active one is full at once.
void ProgressBar::OnProgressBarIsActivatingByMenu(const std::string& titleText) {
  ProcessActions();
  mIsActivated = true;
  WriteText(TitleText, titleText, originalTitleText);
  ProcessActions();
}

}  // namespace Zelvo::Menu
