#include "match3/meta/test_resets.h"

#include "host/core/test_reset.h"
#include "match3/meta/current_user.h"

void RegisterMetaTestResets() {
  host::TestReset::Add("match3/meta: current user", [] {
    CurrentUser::ResetForTests();
    CurrentUser::makeTask = nullptr;
    CurrentUser::scheduleTask = nullptr;
  });
}
