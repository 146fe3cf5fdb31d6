#pragma once
// Base of authored configuration records: shared, loaded by id, read-only while the game runs.
#include <string>

#include "engine/core/ref.hpp"

namespace engine {

class ConfigRecord : public Object {
 public:
  const std::string& id() const { return id_; }

 private:
  friend class ContentLibrary;
  std::string id_;
};

}  // namespace engine
