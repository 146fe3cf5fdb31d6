#pragma once
// Which layers never touch: an authored record listing the pairs of layer indexes (0 to 31) whose
// colliders ignore each other in trigger contacts and capsule moves. Pairs not listed interact,
// so an empty record (or none) means everything interacts. Queries are not affected; they take
// their own layer masks.
//
//   {"type": "engine::LayerContactMatrix", "id": "LayerContacts",
//    "fields": {"ignoredPairs": [[3, 12], [9, 9]]}}
//
// A world uses the record its PhysicsSettings component names.
#include <array>
#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/content/codec_fwd.hpp"
#include "engine/content/config_record.hpp"
#include "engine/content/fields.hpp"
#include "engine/physics/layer_mask.hpp"

namespace engine {

// A pair that could not be read names no layer (-1) and so counts for nothing.
struct LayerPair {
  int first = -1;
  int second = -1;
};

class LayerContactMatrix : public ConfigRecord {
 public:
  std::vector<LayerPair> ignoredPairs;

  // Symmetric; layers outside 0 to 31 interact with everything.
  bool interacts(int a, int b) const;
  // Row per layer: bit b of row a is set when a and b interact.
  std::array<std::uint32_t, kLayerCount> rows() const;

  static constexpr auto fields() {
    return std::tuple{field("ignoredPairs", &LayerContactMatrix::ignoredPairs)};
  }
};

// A pair is written [a, b]; an index outside 0 to 31 is reported and the pair left as it was.
template <>
struct Codec<LayerPair> {
  static void write(const LayerPair& pair, Json& json);
  static bool read(const Json& json, LayerPair& pair, ReadContext& context);
};

}  // namespace engine
