#pragma once
// Authored fields a scenario sets on named entities of a world, so that it can set up a fixture
// without editing the shipped content. Written in the scenario as
//
//   "overrides": {"Island": [{"entity": "Hero", "component": "PlayerMove",
//                             "fields": {"_gravity": 100}}]}
//
// and applied to each world of that name as it is built, after its entities are read from the
// content and before any of their hooks run, through the same field codecs as the content, so
// references (entity paths of the world, "@T_Name" templates, record ids) read as they do there.
#include <string>
#include <vector>

#include "engine/content/codec.hpp"
#include "engine/content/content_library.hpp"
#include "engine/core/world.hpp"

namespace island {

class ContentOverrides {
 public:
  ContentOverrides() = default;
  // The scenario's "overrides" member (null: none). What is wrong with how they are written is
  // added to `problems`, and those entries are left out.
  ContentOverrides(const engine::Json* overrides, std::vector<std::string>& problems);

  bool empty() const { return entries_.empty(); }
  // Sets the fields of the overrides for the world's name; what does not fit the world (no such
  // entity or component, a value the field cannot take) is added to `problems`.
  void apply(engine::World& world, const engine::ContentLibrary& library,
             std::vector<std::string>& problems) const;

 private:
  struct Entry {
    std::string world;
    std::string entity;
    std::string component;
    engine::Json fields;
    std::string place;  // "overrides/Island/0", for messages
  };
  std::vector<Entry> entries_;
};

}  // namespace island
