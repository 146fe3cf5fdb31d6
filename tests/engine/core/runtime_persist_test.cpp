// The runtime says when saves must reach the disk: after the components have had their say on
// a pause, a loss of focus, a world's unload and the runtime's end, and at no other time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/runtime_fixture.hpp"

namespace engine {
namespace {

using test_support::addRecorder;
using Lines = std::vector<std::string>;

class RuntimePersistTest : public test_support::RuntimeFixture {
 protected:
  RuntimePersistTest() {
    defineWorld("Island", [](World& w) { addRecorder(w.createEntity("Hero")); });
    defineWorld("Cave", [](World& w) { addRecorder(w.createEntity("Bat")); });
    runtime.onPersist = [this] { journal.note("[persist]"); };
  }
};

TEST_F(RuntimePersistTest, SavesArePersistedAfterPauseFocusLossUnloadAndTheEnd) {
  load("Island");
  journal.take();

  runtime.appPause(false);
  runtime.appFocus(true);
  frames(2);
  EXPECT_EQ(journal.take(), (Lines{"Hero:appPause(false)", "Hero:appFocus(true)"}));

  runtime.appPause(true);
  EXPECT_EQ(journal.take(), (Lines{"Hero:appPause(true)", "[persist]"}));
  runtime.appFocus(false);
  EXPECT_EQ(journal.take(), (Lines{"Hero:appFocus(false)", "[persist]"}));

  load("Cave");
  const Lines swap = journal.take();
  ASSERT_GE(swap.size(), 4u);
  EXPECT_EQ((Lines{swap[0], swap[1], swap[2]}),
            (Lines{"Hero:disable", "Hero:destroy", "[persist]"}));
  EXPECT_EQ(swap[3], "Bat:create") << "the next world loads what was persisted";

  auto ending = std::make_unique<Runtime>(worlds, Services{});
  ending->onPersist = [this] { journal.note("[persist]"); };
  ending->loadWorld("Island");
  ending->frame(kFrame);
  journal.take();
  ending.reset();
  EXPECT_EQ(journal.take(), (Lines{"Hero:disable", "Hero:destroy", "[persist]"}));
}

}  // namespace
}  // namespace engine
