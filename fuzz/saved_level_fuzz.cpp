// The saved unfinished level (the store's "lastSession", which a user can
// edit and give a matching checksum): restored in the game scene over the
// sample level list, as a start of the game does, then put away again.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "app/grelm_app.h"
#include "fuzz/fuzz_support.h"
#include "match3/field/field_assistant.h"
#include "match3/session/session_info.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  grelm::fuzz::UseGameScene();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::unique_ptr<SessionInfo> session = SessionInfo::FromXml(grelm::fuzz::AsText(data, size));
  if (session) (void)session->ToXml();
  session.reset();
  FieldAssistant::RemoveCurrentField();
  // Destruction is deferred to the end of the frame.
  grelm::GrelmApp::Step(grelm::fuzz::kFrameStep);
  return 0;
}
