#pragma once

#include <functional>
#include <string>
#include <vector>

namespace host {

// Process state that tests put back between tests. Every piece of state
// (objects, routines, time, random, templates, the store, the layers'
// current objects and stand-in hooks ...) is reset by one entry here; each
// folder lists its entries in one function of its own, Register...TestResets
// in its test_resets.cpp, which the test fixtures call. Production start-up
// never registers or runs these.
class TestReset {
 public:
  // Adds the reset under the name ("host/data: templates"). A name added
  // before keeps its place and takes the new function, so registering a
  // folder's list again changes nothing.
  static void Add(const std::string& name, std::function<void()> reset);
  // The names, in the order the resets run: the order they were first added.
  static std::vector<std::string> Names();
};

// Runs every registered reset, in order. Each reset works whatever ran
// before it: what the layers keep of the object world are Refs, which read
// empty once the objects are gone.
void ResetProcessStateForTests();

}  // namespace host
