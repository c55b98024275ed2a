/*
 * Checks that a typed event can be wired from an object file and also take listeners at run time.
 * The reader builds a Round and a Scoreboard from text, using types registered in the fixture's
 * own registry, and each call that arrives adds a line to the board. The order of those lines
 * shows that wired calls run before listeners.
 */
#include "match3/ui/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/data/host_types.h"
#include "host/data/type_registry.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"
#include "host/testing/object_file_reader.h"

namespace {

class Scoreboard : public host::Component {
 public:
  std::vector<std::string> lines;
  void Say(const std::string& line) { lines.push_back(line); }
};

// A typed game event held by a component, as a scene file sees it.
class Round : public host::Component {
 public:
  Event<int> onScored;
  Event<int, const std::string&> onNamed;
};

class KitEventTest : public host::testing::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    host::RegisterHostTypes(registry_);
    // Say must be registered by name, because the file refers to it as text.
    host::Reflect<Scoreboard>(registry_, "Scoreboard", "Component").Method("Say", &Scoreboard::Say);
    host::Reflect<Round>(registry_, "Round", "Component")
        .Field("onScored", &Round::onScored)
        .Field("onNamed", &Round::onNamed);
  }
  // A registry of the fixture's own keeps these test types out of the shared main one.
  host::TypeRegistry registry_;
  host::testing::ObjectFileReader reader_;
};

TEST_F(KitEventTest, ATypedEventIsWiredFromAFileAndPassesItsArgumentsToListeners) {
  host::testing::LogCapture log;
  auto roots = reader_.Read(R"(<template><object>
      <component type="Round">
        <onScored><call target="board" method="Say" arg="scored"/></onScored>
        <onNamed><call target="board" method="Say" arg="named"/></onNamed>
      </component>
      <component type="Scoreboard" id="board"/>
    </object></template>)",
                            "template", registry_);
  ASSERT_EQ(roots.size(), 1u);
  // The message after the check is evaluated on failure alone, so reading the first entry is fine
  // when the log is empty.
  EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].text;
  Round& round = *roots[0]->GetComponent<Round>();
  Scoreboard& board = *roots[0]->GetComponent<Scoreboard>();
  round.onScored.Add([&](int points) { board.Say(std::to_string(points)); });
  round.onNamed.Add(board, [&](int n, const std::string& who) { board.Say(who + std::to_string(n)); });

  round.onScored.Raise(30);
  round.onNamed.Raise(2, "Ann");
  // Dropping the run-time listeners (as the end of a level does) keeps the wiring.
  round.onScored.RemoveAll();
  round.onScored.Raise(40);
  // Raise(30) gives "scored" from the wiring and "30" from the listener, and the named event gives
  // "named" and "Ann2". Raise(40) adds just "scored", as its listener is gone.
  EXPECT_EQ(board.lines, (std::vector<std::string>{"scored", "30", "named", "Ann2", "scored"}));
}

}  // namespace
