// The order templates are read in: placed ones first, named ones first where loops allow, and
// loops of placements refused.
#include "engine/content/template_order.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAreArray;

// A template in shorthand, which templateJson expands. With places {"Gun", "Shell"} the template
// has a child placing Gun, and that child has a child placing Shell.
struct Sketch {
  std::string name;
  std::vector<std::string> places;  // placed as children, one nested under another
  std::vector<std::string> names;   // named in a component field
};

// The result outlives the call, while orderTemplates receives only pointers, so the caller must
// keep each returned value in place.
Json templateJson(const Sketch& sketch) {
  Json json = {{"name", sketch.name}};
  Json* parent = &json;
  for (const std::string& placed : sketch.places) {
    (*parent)["children"] = Json::array({{{"name", "Slot"}, {"template", placed}}});
    // Descend into the child just added, so the next placement nests inside it instead of
    // replacing it.
    parent = &(*parent)["children"][0];
  }
  // An explicit object, so a sketch without names gives {} and not null.
  Json fields = Json::object();
  // A name is written as an "@" reference inside an array, so names {"B"} gives "fields": {"B":
  // ["@B"]}.
  for (const std::string& named : sketch.names) fields[named] = Json::array({"@" + named});
  json["components"] = Json::array({{{"type", "Turret"}, {"fields", fields}}});
  return json;
}

// Expected plan in names. A template in a loop, or placing one that is, is left out of order; each
// loop ends with the name it starts with.
struct OrderCase {
  const char* name;
  std::vector<Sketch> templates;
  std::vector<std::string> order;
  std::vector<std::string> placed;
  std::vector<std::vector<std::string>> loops;
};

class TemplateOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(TemplateOrderTest, ReadsWhatIsNeededFirst) {
  const OrderCase& c = GetParam();
  std::vector<Json> jsons;
  for (const Sketch& sketch : c.templates) jsons.push_back(templateJson(sketch));
  std::vector<TemplateSource> sources;
  // Addresses are taken only once jsons is full, since a growing vector may move its elements and
  // leave earlier pointers dangling.
  for (std::size_t i = 0; i < jsons.size(); ++i)
    sources.push_back({c.templates[i].name, &jsons[i]});

  const TemplateOrder plan = orderTemplates(sources);

  std::vector<std::string> order;
  // The plan holds indices into sources; names make a failure readable.
  for (std::size_t index : plan.order) order.push_back(sources[index].name);
  EXPECT_THAT(order, ElementsAreArray(c.order));
  std::vector<std::string> placed;
  // Walks source order, not read order: in the chain case the order is C, B, A but placed is B, C.
  for (std::size_t i = 0; i < sources.size(); ++i) {
    if (plan.placedInOthers[i]) placed.push_back(sources[i].name);
  }
  EXPECT_THAT(placed, ElementsAreArray(c.placed));
  EXPECT_EQ(plan.loops, c.loops);
}

// In the loop case A and B place each other and C places A, so only D can be read, yet A and B
// still count as placed.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateOrderTest,
    ::testing::Values(
        OrderCase{"FileOrderWithoutPlacements", {{"A", {}, {}}, {"B", {}, {}}}, {"A", "B"}, {}, {}},
        OrderCase{"PlacedBeforeThePlacerAtAnyDepth",
                  {{"Fort", {"Gun", "Shell"}, {}}, {"Gun", {}, {}}, {"Shell", {}, {}}},
                  {"Gun", "Shell", "Fort"},
                  {"Gun", "Shell"},
                  {}},
        OrderCase{"PlacementsChainAcrossTemplates",
                  {{"A", {"B"}, {}}, {"B", {"C"}, {}}, {"C", {}, {}}},
                  {"C", "B", "A"},
                  {"B", "C"},
                  {}},
        OrderCase{"NamedBeforeTheNamer", {{"A", {}, {"B"}}, {"B", {}, {}}}, {"B", "A"}, {}, {}},
        OrderCase{
            "NamingEachOtherIsNoFault", {{"A", {}, {"B"}}, {"B", {}, {"A"}}}, {"B", "A"}, {}, {}},
        OrderCase{"APlacementOutranksANameInTheOtherDirection",
                  {{"A", {}, {"B"}}, {"B", {"A"}, {}}},
                  {"A", "B"},
                  {"A"},
                  {}},
        OrderCase{"UnknownPlacementsHoldNothingBack", {{"A", {"Nope"}, {"Nada"}}}, {"A"}, {}, {}},
        OrderCase{"LoopOfPlacementsAndWhatPlacesIt",
                  {{"A", {"B"}, {}}, {"B", {"A"}, {}}, {"C", {"A"}, {}}, {"D", {}, {}}},
                  {"D"},
                  {"A", "B"},
                  {{"A", "B", "A"}}},
        OrderCase{"PlacingItself", {{"A", {"A"}, {}}}, {}, {"A"}, {{"A", "A"}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
