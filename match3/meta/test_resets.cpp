/*
 * Registers two named callbacks that reset the static state of the classes below. Statics outlive
 * the objects of a test, so a leftover controller, light rule or armed cheat would otherwise carry
 * over into the next one.
 */
#include "match3/meta/test_resets.h"

#include "host/core/test_reset.h"
#include "match3/meta/advertising.h"
#include "match3/meta/comparer.h"
#include "match3/meta/current_user.h"
#include "match3/meta/title_page.h"
#include "match3/meta/true_time.h"
#include "match3/meta/filtered_store.h"
#include "match3/meta/spin_wheel_dot.h"

void RegisterMetaTestResets() {
  host::TestReset::Add("match3/meta: current user", [] {
    CurrentUser::ResetForTests();
    TrueTime::ResetForTests();
    Advertising::ResetForTests();
    Reference::ResetForTests();
    TitlePage::CheatXAsCompleteIsOn = false;
    FilteredStore::ResetForTests();
  });
  host::TestReset::Add("match3/meta: rim light controllers and rules", [] {
    SpinWheelDot::ResetForTests();
    SpinWheelDotDefined::ResetForTests();
  });
}
