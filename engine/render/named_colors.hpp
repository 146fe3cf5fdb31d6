#pragma once
// Colour properties of a material by shader name ("_BaseColor", "_ShallowColor", ...). Authored
// as a JSON object of name -> [r, g, b, a].
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/content/codec_fwd.hpp"

namespace engine {

class NamedColors {
 public:
  using Map = std::map<std::string, glm::vec4, std::less<>>;

  bool contains(std::string_view name) const { return values_.find(name) != values_.end(); }
  // Transparent black for a name the material lacks, which draws as nothing.
  glm::vec4 get(std::string_view name) const;
  // Adding a new name allocates; overwriting an existing one does not.
  void set(std::string_view name, const glm::vec4& value);
  std::size_t size() const { return values_.size(); }
  const Map& values() const { return values_; }

  friend bool operator==(const NamedColors&, const NamedColors&) = default;

 private:
  Map values_;
};

template <>
struct Codec<NamedColors> {
  static void write(const NamedColors& colors, Json& json);
  // Good entries are kept and each bad one is reported; false only when the JSON is no object.
  static bool read(const Json& json, NamedColors& colors, ReadContext& context);
};

}  // namespace engine
