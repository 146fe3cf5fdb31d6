// Copies of template trees kept in a world that never runs, made into a running world.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "../support/runtime_fixture.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/core/euler.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {

using test_support::addRecorder;
using test_support::Journal;
using test_support::Recorder;
using Lines = std::vector<std::string>;

// Points at parts of its own template and at something outside it.
class Rigging : public Component {
 public:
  Ref<Entity> top;
  Ref<Transform> base;
  Ref<Recorder> topRecorder;
  Ref<Entity> elsewhere;
  // Mixes parts of the template with an outside entity, so a copy must decide for each element
  // whether to redirect it.
  std::vector<Ref<Entity>> parts;
  int height = 0;
  Journal* journal = nullptr;

  // The listed fields carry their values into a copy. The journal is marked as injected instead:
  // the template's own pointer stays null, and a copy gets it from the running world.
  static constexpr auto fields() {
    return std::tuple{field("top", &Rigging::top),
                      field("base", &Rigging::base),
                      field("topRecorder", &Rigging::topRecorder),
                      field("elsewhere", &Rigging::elsewhere),
                      field("parts", &Rigging::parts),
                      field("height", &Rigging::height),
                      injected("journal", &Rigging::journal)};
  }

 protected:
  // Tells whether injection reached a later part of the copy before this first creation hook.
  void onCreate() override {
    // Without injection nothing is noted, so the line's presence in a journal is itself proof that
    // this component was injected.
    if (journal == nullptr) return;
    // An empty topRecorder counts as "no", which is what the crate's rigging gives because it sets
    // no references.
    const bool topInjected = topRecorder && topRecorder->journal == journal;
    journal->note(std::string("Rigging:create, top injected: ") + (topInjected ? "yes" : "no"));
  }
};

class TemplateTest : public test_support::RuntimeFixture {
 protected:
  TemplateTest() {
    Entity& tower = library.createEntity("T_Tower");
    tower.setLayer(3);
    tower.transform().setLocalPosition({1.0f, 2.0f, 3.0f});
    tower.transform().setLocalRotation(math::fromEuler({0.0f, 90.0f, 0.0f}));
    tower.transform().setLocalScale({2.0f, 2.0f, 2.0f});
    addRecorder(tower, "Tower");
    Rigging& rigging = tower.addComponent<Rigging>();
    Entity& base = library.createEntity("Base", &tower);
    // Keeps this branch asleep in an active copy, which separates being injected from being
    // created.
    base.setActive(false);
    base.transform().setLocalPosition({0.0f, -1.0f, 0.0f});
    addRecorder(base);
    Entity& top = library.createEntity("Top", &tower);
    top.setLayer(5);
    addRecorder(top);
    // A disabled component on an active entity: its copy gets the create hook but no enable hook.
    addRecorder(top, "TopOff").setEnabled(false);
    Entity& flag = library.createEntity("Flag", &top);
    // The references can be set only now that all the parts exist. Three point inside the tower,
    // one points outside, and the list holds both kinds.
    rigging.top = &top;
    rigging.base = &base.transform();
    rigging.topRecorder = top.getComponent<Recorder>();
    rigging.elsewhere = &outside;
    rigging.parts = {&base, &flag, &outside};
    rigging.height = 7;

    Entity& crate = library.createEntity("T_Crate");
    // The root itself is inactive, so a copy of the crate runs no hook until someone activates it.
    crate.setActive(false);
    addRecorder(crate, "Crate");
    crate.addComponent<Rigging>().height = 4;
    addRecorder(library.createEntity("Lid", &crate));

    defineWorld("Harbour", [](World& w) {
      w.createEntity("Quay").transform().setLocalPosition({10.0f, 0.0f, 0.0f});
    });
    load("Harbour");
    journal.take();
  }

  Entity& tower() { return *library.findEntity("T_Tower"); }
  Entity& crate() { return *library.findEntity("T_Crate"); }

  // Declaration order matters for these three: members are initialised from top to bottom, the
  // library needs the clock, and outside is created in the library. The constructor body then uses
  // them all.
  Time idle;
  World library{idle, "templates"};  // never started, like the content library's
  Entity& outside = library.createEntity("Outside");
};

TEST_F(TemplateTest, ACopyKeepsTheTreeAndPointsInsideReferencesIntoItself) {
  Entity& copy = world().instantiate(tower());

  ASSERT_NE(&copy, &tower());
  EXPECT_EQ(&copy.world(), &world());
  EXPECT_EQ(copy.parent(), nullptr);
  ASSERT_EQ(copy.childCount(), 2u);
  Entity& base = *copy.child(0);
  Entity& top = *copy.child(1);
  EXPECT_EQ(copy.name(), "T_Tower");
  EXPECT_EQ(base.name(), "Base");
  EXPECT_EQ(top.name(), "Top");
  ASSERT_EQ(top.childCount(), 1u);
  EXPECT_EQ(top.child(0)->name(), "Flag");
  EXPECT_FALSE(base.activeSelf());
  EXPECT_TRUE(top.activeInHierarchy());
  EXPECT_EQ(copy.layer(), 3);
  EXPECT_EQ(top.layer(), 5);
  EXPECT_EQ(copy.transform().localPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(copy.transform().localRotation(), tower().transform().localRotation());
  EXPECT_EQ(copy.transform().localScale(), glm::vec3(2.0f));
  EXPECT_EQ(base.transform().localPosition(), glm::vec3(0.0f, -1.0f, 0.0f));
  // Index 1 is the TopOff recorder, so the disabled state came along with the copy.
  EXPECT_FALSE(top.components()[1]->enabled());

  const Rigging& rigging = *copy.getComponent<Rigging>();
  // References to parts of the template now lead to the matching parts of the copy, whether they
  // name an entity, a transform or a component, and also inside a list.
  EXPECT_EQ(rigging.top, &top);
  EXPECT_EQ(rigging.base, &base.transform());
  EXPECT_EQ(rigging.topRecorder, top.getComponent<Recorder>());
  EXPECT_EQ(rigging.elsewhere, &outside) << "references leaving the template are kept";
  EXPECT_EQ(rigging.parts, (std::vector<Ref<Entity>>{&base, top.child(0), &outside}));
  EXPECT_EQ(rigging.height, 7);
  // Redirecting must write to the copy alone; a changed template would spoil the copies made after
  // it.
  EXPECT_EQ(tower().getComponent<Rigging>()->top, tower().child(1)) << "the template is untouched";

  // An active copy comes to life inside the call, injected all through before the first hook.
  EXPECT_EQ(journal.take(),
            (Lines{"Tower:create", "Tower:enable", "Rigging:create, top injected: yes",
                   "Top:create", "Top:enable", "TopOff:create"}));
  // Base is inactive, so it has no line in the journal above, but it already holds the injected
  // journal for the day it is activated.
  const Recorder& inactive = *base.getComponent<Recorder>();
  EXPECT_EQ(inactive.journal, &journal);
  EXPECT_FALSE(inactive.created());
}

TEST_F(TemplateTest, CopiesUnderAParentKeepTheirLocalPlacementAndStayApart) {
  Entity& quay = entity("Quay");
  Entity& first = world().instantiate(tower(), &quay);
  Entity& second = world().instantiate(tower(), &quay);

  EXPECT_EQ(first.parent(), &quay);
  EXPECT_EQ(quay.child(1), &second);
  EXPECT_EQ(first.transform().localPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
  // The quay stands at x = 10 without rotation or scale, so the local x of 1 becomes 11 in the
  // world. The local position stays as authored and is not recomputed to keep a world placement.
  EXPECT_EQ(first.transform().position(), glm::vec3(11.0f, 2.0f, 3.0f));
  EXPECT_EQ(first.getComponent<Rigging>()->top, first.child(1));
  // Both copies have the same names under the same parent, so a reference looked up by name could
  // end in the wrong copy.
  EXPECT_EQ(second.getComponent<Rigging>()->top, second.child(1));
}

TEST_F(TemplateTest, AnInactiveCopyHasItsAuthoredValuesAndWaitsForActivation) {
  Entity& copy = world().instantiate(crate());

  EXPECT_EQ(journal.take(), Lines{});
  EXPECT_FALSE(copy.activeSelf());
  // Field values and injected pointers are in place before activation, so code may read or change
  // a sleeping copy before its creation hook runs.
  const Recorder& recorder = *copy.getComponent<Recorder>();
  EXPECT_EQ(recorder.label, "Crate");
  EXPECT_EQ(recorder.journal, &journal);
  EXPECT_FALSE(recorder.created());
  EXPECT_EQ(copy.getComponent<Rigging>()->height, 4);

  // Activation runs the delayed hooks from the root down, the components of an entity in the order
  // they were added, and then the child.
  copy.setActive(true);
  EXPECT_EQ(journal.take(),
            (Lines{"Crate:create", "Crate:enable", "Rigging:create, top injected: no", "Lid:create",
                   "Lid:enable"}));
}

TEST_F(TemplateTest, ACopyUnderAnInactiveParentWaitsForIt) {
  Entity& quay = entity("Quay");
  quay.setActive(false);

  Entity& copy = world().instantiate(tower(), &quay);
  EXPECT_EQ(journal.take(), Lines{});
  // The copy's own flag is still on; the parent alone holds it back.
  EXPECT_FALSE(copy.activeInHierarchy());

  quay.setActive(true);
  // The same lines as for a copy made active at once: waiting changes when the hooks run, not
  // their order, and Base stays silent because its own flag is off.
  EXPECT_EQ(journal.take(),
            (Lines{"Tower:create", "Tower:enable", "Rigging:create, top injected: yes",
                   "Top:create", "Top:enable", "TopOff:create"}));
}

}  // namespace
}  // namespace engine
