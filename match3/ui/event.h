#pragma once

#include "host/data/persistent_event.h"

// The kit's typed game events, one to four arguments: events a scene file
// can wire like any persistent event, raised with their arguments to the
// wired calls and then to the listeners added at run time.
template <class... Args>
  requires(sizeof...(Args) >= 1 && sizeof...(Args) <= 4)
class Event : public host::PersistentEvent<Args...> {
 public:
  Event() = default;
};
