/*
 * Keeps the wired calls of an event as one immutable shared list and runs them in order; setting
 * new calls swaps the whole list.
 */
#include "host/data/persistent_event.h"

namespace host {

const std::vector<PersistentCall>& PersistentCallList::PersistentCalls() const {
  static const std::vector<PersistentCall> kNone;
  return calls_ ? *calls_ : kNone;
}

void PersistentCallList::InvokePersistent(const MethodArgument& raised) const {
  if (!calls_) return;
  // From here on the loop uses this copy and no member, since a call may destroy the event itself.
  std::shared_ptr<const std::vector<PersistentCall>> calls = calls_;
  for (const PersistentCall& call : *calls) {
    const MethodArgument& argument = std::holds_alternative<std::monostate>(call.argument) ? raised : call.argument;
    // A destroyed target reads as missing: its call is skipped.
    if (Object* target = call.target.get(); target && call.invoke) call.invoke(*target, argument);
  }
}

void SetPersistentCalls(PersistentCallList& list, std::vector<PersistentCall> calls) {
  if (calls.empty())
    list.calls_.reset();
  else
    list.calls_ = std::make_shared<const std::vector<PersistentCall>>(std::move(calls));
}

}  // namespace host
