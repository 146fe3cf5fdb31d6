/*
 * Packs a NavMeshData into one flat byte string and reads it back for the on-disk cache. Writer
 * appends raw values and Reader takes them in the same order, so encodeNavMesh and decodeNavMesh
 * must change together. The bytes open with magic, format and key, then the grid fields and tile
 * count, then each tile with its size ahead of its data. The load and store functions at the end
 * add only the file access.
 */
#include "engine/navigation/nav_mesh_cache.hpp"

#include <spdlog/fmt/fmt.h>

#include <cstring>

#include "engine/storage/atomic_file.hpp"
#include "engine/storage/data_folder.hpp"

namespace engine {

namespace {

constexpr char kMagic[8] = {'I', 'S', 'N', 'A', 'V', 'M', 'S', 'H'};
// Raise this whenever the order, types or meaning of the encoded fields change; decoding then
// rejects the older files and the mesh is built again.
constexpr std::uint32_t kFormat = 1;
// Far beyond any island; a count above it means the file is not ours.
constexpr std::uint32_t kMaxTiles = 1u << 16;

// Machine-local files: values go in the machine's own byte order, as Detour's tiles do.
class Writer {
 public:
  // Copies the value's raw bytes, so T must be trivially copyable: no strings, vectors or
  // pointers.
  template <class T>
  void put(const T& value) {
    bytes(&value, sizeof value);
  }
  void bytes(const void* data, std::size_t size) {
    out_.append(static_cast<const char*>(data), size);
  }
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  template <class T>
  bool get(T& value) {
    return bytes(&value, sizeof value);
  }
  bool bytes(void* data, std::size_t size) {
    // Compares with what is left instead of adding to at_, so a huge size cannot wrap around; at_
    // never passes the end, so the subtraction cannot either. A failed read leaves at_ where it
    // was.
    if (in_.size() - at_ < size) return false;
    std::memcpy(data, in_.data() + at_, size);
    at_ += size;
    return true;
  }
  bool atEnd() const { return at_ == in_.size(); }

 private:
  std::string_view in_;
  std::size_t at_ = 0;
};

}  // namespace

// The key is padded to 16 hex digits: 255 gives "navmesh-00000000000000ff.bin".
std::filesystem::path navMeshCacheFile(const std::filesystem::path& folder, std::uint64_t key) {
  return folder / fmt::format("navmesh-{:016x}.bin", key);
}

std::string encodeNavMesh(const NavMeshData& mesh, std::uint64_t key) {
  Writer w;
  w.bytes(kMagic, sizeof kMagic);
  w.put(kFormat);
  w.put(key);
  w.put(mesh.origin);
  w.put(mesh.tileSize);
  w.put(mesh.columns);
  w.put(mesh.rows);
  // Counts and sizes are narrowed to 32 bits because decodeNavMesh reads them at that width,
  // whatever size_t is.
  w.put(static_cast<std::uint32_t>(mesh.tiles.size()));
  for (const NavMeshTile& tile : mesh.tiles) {
    w.put(tile.x);
    w.put(tile.z);
    w.put(static_cast<std::uint32_t>(tile.data.size()));
    w.bytes(tile.data.data(), tile.data.size());
  }
  return w.take();
}

std::optional<NavMeshData> decodeNavMesh(std::string_view bytes, std::uint64_t key) {
  Reader r(bytes);
  char magic[sizeof kMagic];
  std::uint32_t format = 0;
  std::uint64_t storedKey = 0;
  NavMeshData mesh;
  std::uint32_t count = 0;
  if (!r.bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return {};
  if (!r.get(format) || format != kFormat || !r.get(storedKey) || storedKey != key) return {};
  if (!r.get(mesh.origin) || !r.get(mesh.tileSize) || !r.get(mesh.columns) || !r.get(mesh.rows) ||
      !r.get(count) || count > kMaxTiles) {
    return {};
  }
  mesh.tiles.resize(count);
  for (NavMeshTile& tile : mesh.tiles) {
    std::uint32_t size = 0;
    // The size is checked against the whole input before the resize, so a damaged file cannot ask
    // for gigabytes.
    if (!r.get(tile.x) || !r.get(tile.z) || !r.get(size) || size > bytes.size()) return {};
    tile.data.resize(size);
    if (!r.bytes(tile.data.data(), size)) return {};
  }
  // Bytes left over mean the layout is not the one read here, so the whole mesh is rejected.
  if (!r.atEnd()) return {};
  return mesh;
}

// Needs just the first 20 bytes (8 magic, 4 format, 8 key) and does not check the tiles behind
// them.
std::optional<std::uint64_t> encodedNavMeshKey(std::string_view bytes) {
  Reader r(bytes);
  char magic[sizeof kMagic];
  std::uint32_t format = 0;
  std::uint64_t key = 0;
  if (!r.bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return {};
  if (!r.get(format) || format != kFormat || !r.get(key)) return {};
  return key;
}

std::optional<NavMeshData> loadCachedNavMesh(const std::filesystem::path& folder,
                                             std::uint64_t key) {
  const std::optional<std::string> bytes = readFile(navMeshCacheFile(folder, key));
  if (!bytes) return {};
  return decodeNavMesh(*bytes, key);
}

bool storeCachedNavMesh(const std::filesystem::path& folder, std::uint64_t key,
                        const NavMeshData& mesh, std::string& error) {
  if (!ensureFolder(folder, error)) return false;
  return writeFileAtomically(navMeshCacheFile(folder, key), encodeNavMesh(mesh, key), error);
}

}  // namespace engine
