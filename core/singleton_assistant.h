#pragma once

#include "host/core/component.h"
#include "host/core/ref.h"

namespace Kestav::GameCore {

// Base of the kit's manager components: constructing a T makes it the
// class-wide main of T (the last one constructed wins). Reading main creates
// nothing; it is empty before any T exists and once the last one is destroyed.
template <class T>
class SingletonAssistant : public host::Component {
 public:
  static T* main() { return static_cast<T*>(main_.get()); }

 protected:
  // Kept as the base: T is not constructed yet while this constructor runs.
  SingletonAssistant() { main_ = host::Ref<SingletonAssistant>(this); }

 private:
  static inline host::Ref<SingletonAssistant> main_;
};

}  // namespace Kestav::GameCore
