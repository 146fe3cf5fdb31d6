// What a component's field and method lists give the engine: making, loading, saving, copying
// with references remapped, injection and calls by name.
#include "engine/content/component_type_maker.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/core/world.hpp"

namespace type_test {

using engine::Entity;
using engine::Ref;

// Not a component: the container test binds one of these beside a Harbourmaster to show that
// injection serves plain objects too. It can stay empty because the test compares addresses and
// reads nothing from it.
struct Dock {};

class Harbourmaster : public engine::Component {};

// A plain struct with a field list of its own, nested in Widget, so saving and copying have to
// descend into it: its leader is written and remapped like a reference held directly by the
// component.
struct Crew {
  int size = 0;
  Ref<Entity> leader;
  static constexpr auto fields() {
    return std::tuple{engine::field("size", &Crew::size), engine::field("leader", &Crew::leader)};
  }
};

class Widget : public engine::Component {
 public:
  int count = 1;
  std::string title = "untitled";
  Ref<Entity> anchor;
  std::vector<Ref<Entity>> marks;
  Crew crew;
  Dock* dock = nullptr;
  Ref<Harbourmaster> master;
  engine::Container* container = nullptr;
  // Missing from fields(), so it does not appear in the saved JSON; the test reads it directly to
  // count the runs of wave().
  int waves = 0;

  static constexpr auto fields() {
    using engine::field;
    using engine::injected;
    // The saved JSON has its members in this order, and the save test compares it as one exact
    // string, so moving an authored entry breaks that test.
    return std::tuple{
        field("count", &Widget::count),      field("title", &Widget::title),
        field("anchor", &Widget::anchor),    field("marks", &Widget::marks),
        field("crew", &Widget::crew),        injected("dock", &Widget::dock),
        injected("master", &Widget::master), injected("container", &Widget::container)};
  }
  // The string is the name invoke() matches, with case: "Wave" reaches wave() and "wave" finds
  // nothing. A private method can be listed because its address is taken inside the class.
  static constexpr auto methods() { return std::tuple{engine::method("Wave", &Widget::wave)}; }

 private:
  void wave() { ++waves; }
};

class Shape : public engine::Component {
 public:
  virtual double area() const = 0;
};

class Plain : public engine::Component {};

}  // namespace type_test

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using type_test::Widget;

TEST(ComponentTypeTest, IsNamedAfterTheClassAndMakesFreshInstances) {
  const ComponentType& widget = componentTypeOf<Widget>();
  EXPECT_EQ(widget.name, "type_test::Widget");
  ASSERT_NE(widget.create, nullptr);
  auto made = widget.create();
  auto* typed = dynamic_cast<Widget*>(made.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->title, "untitled");

  EXPECT_EQ(componentTypeOf<type_test::Shape>().create, nullptr) << "abstract types are not made";

  const ComponentType& plain = componentTypeOf<type_test::Plain>();
  EXPECT_EQ(plain.load, nullptr) << "no fields, nothing to author";
  type_test::Plain p;
  // Plain lists no methods, yet invoke is still set and answers false, whereas load is null and
  // has to be tested before it is called.
  EXPECT_FALSE(plain.invoke(p, "Wave"));
}

TEST(ComponentTypeTest, LoadsAndSavesAuthoredFieldsOnly) {
  const ComponentType& type = componentTypeOf<Widget>();
  Widget widget;
  std::vector<std::pair<std::string, std::string>> problems;
  std::vector<PendingReference> references;
  ReadContext context;
  context.reportUnknownMembers = true;
  context.references = &references;
  context.report = [&](std::string_view at, std::string_view message) {
    problems.emplace_back(at, message);
  };

  // The refused dock does not stop the load: count and title still take their values, and the one
  // problem carries the pointer "/dock".
  type.load(widget, Json::parse(R"({"count": 5, "title": "Kite", "dock": 1})"), context);

  EXPECT_EQ(widget.count, 5);
  EXPECT_EQ(widget.title, "Kite");
  EXPECT_THAT(problems,
              ElementsAre(Pair("/dock", "member is filled at run time and cannot be set")));
  Json saved;
  type.save(widget, saved);
  EXPECT_EQ(
      saved.dump(),
      R"({"count":5,"title":"Kite","anchor":null,"marks":[],"crew":{"size":0,"leader":null}})");
  Json field;
  ASSERT_TRUE(type.readField(widget, "title", field));
  EXPECT_EQ(field, "Kite");
  EXPECT_FALSE(type.readField(widget, "dock", field));
  EXPECT_FALSE(type.readField(widget, "nothing", field));
}

TEST(ComponentTypeTest, CopiesAuthoredFieldsPointingReferencesInsideTheCopyAtTheCopy) {
  Time time;
  World world(time, "scratch");
  Entity& a = world.createEntity("A");
  Entity& b = world.createEntity("B", &a);
  Entity& outside = world.createEntity("Outside");
  Entity& a2 = world.createEntity("A2");
  Entity& b2 = world.createEntity("B2", &a2);
  type_test::Dock dock;
  Widget source;
  source.count = 3;
  source.anchor = &b;
  source.marks = {&b, &outside, &a};
  source.crew.leader = &b;
  source.dock = &dock;
  Widget copy;

  // The table pairs originals with copies, so marks {b, outside, a} become {b2, outside, a2}:
  // outside has no entry and keeps pointing where it did.
  componentTypeOf<Widget>().copy(source, copy, RemapTable{{&a, &a2}, {&b, &b2}});

  EXPECT_EQ(copy.count, 3);
  EXPECT_EQ(copy.anchor, &b2);
  EXPECT_EQ(copy.marks, (std::vector<Ref<Entity>>{&b2, &outside, &a2}));
  EXPECT_EQ(copy.crew.leader, &b2);
  EXPECT_EQ(copy.dock, nullptr) << "injected fields come from the copy's own world";
}

TEST(ComponentTypeTest, InjectsPointersRefsAndTheContainerItself) {
  const ComponentType& type = componentTypeOf<Widget>();
  type_test::Dock dock;
  type_test::Harbourmaster master;
  Container full;
  full.bind(&dock);
  full.bind(&master);
  Widget widget;

  type.inject(widget, full);
  EXPECT_EQ(widget.dock, &dock);
  EXPECT_EQ(widget.master, &master);
  EXPECT_EQ(widget.container, &full);

  Container empty;
  // A second injection overwrites what the first left: types the container lacks become null, so
  // no pointer to the earlier bindings remains.
  type.inject(widget, empty);
  EXPECT_EQ(widget.dock, nullptr);
  EXPECT_EQ(widget.master, nullptr);
  EXPECT_EQ(widget.container, &empty);
}

TEST(ComponentTypeTest, CallsListedMethodsByName) {
  const ComponentType& type = componentTypeOf<Widget>();
  Widget widget;

  EXPECT_TRUE(type.invoke(widget, "Wave"));
  EXPECT_FALSE(type.invoke(widget, "wave"));
  EXPECT_FALSE(type.invoke(widget, "Sail"));
  EXPECT_EQ(widget.waves, 1);
}

}  // namespace
}  // namespace engine
