/*
 * Answers whether two layers may touch from a list of ignored pairs, one question at a time or as
 * a table of bit rows, and stores such a pair as a JSON array of two numbers. Both answers take a
 * listed pair in either order and let interact whatever is not listed.
 */
#include "engine/physics/layer_contact_matrix.hpp"

#include <string>
#include "engine/content/codec.hpp"

namespace engine {

bool LayerContactMatrix::interacts(int a, int b) const {
  if (layerBit(a) == 0 || layerBit(b) == 0) return true;
  for (const LayerPair& pair : ignoredPairs) {
    if ((pair.first == a && pair.second == b) || (pair.first == b && pair.second == a)) {
      return false;
    }
  }
  return true;
}

std::array<std::uint32_t, kLayerCount> LayerContactMatrix::rows() const {
  std::array<std::uint32_t, kLayerCount> rows;
  rows.fill(kAllLayers);
  for (const LayerPair& pair : ignoredPairs) {
    if (layerBit(pair.first) == 0 || layerBit(pair.second) == 0) continue;
    // The pair 3, 12 clears bit 12 of row 3 and bit 3 of row 12; for 9, 9 both lines clear the
    // same bit.
    rows[pair.first] &= ~layerBit(pair.second);
    rows[pair.second] &= ~layerBit(pair.first);
  }
  return rows;
}

void Codec<LayerPair>::write(const LayerPair& pair, Json& json) {
  json = Json::array({pair.first, pair.second});
}

bool Codec<LayerPair>::read(const Json& json, LayerPair& pair, ReadContext& context) {
  int layers[2] = {pair.first, pair.second};
  const bool complete =
      codec_detail::readFixedArray(json, 2, context, [&](const Json& item, std::size_t i) {
        int layer = 0;
        if (!Codec<int>::read(item, layer, context)) return false;
        if (layerBit(layer) == 0) {
          context.problem("layer " + std::to_string(layer) +
                          " does not exist; layer indexes run from 0 to " +
                          std::to_string(kLayerCount - 1));
          return false;
        }
        layers[i] = layer;
        return true;
      });
  // Assigned only when both numbers were accepted, so a bad second index cannot leave half a new
  // pair.
  if (complete) pair = {layers[0], layers[1]};
  return complete;
}

}  // namespace engine
