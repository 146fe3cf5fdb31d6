#pragma once
// All authored content: configuration records by id, templates by name (kept in a world of their
// own that never runs) and worlds by name, built afresh on every load.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/codec.hpp"
#include "engine/content/content_problem.hpp"
#include "engine/content/entity_reader.hpp"
#include "engine/content/pending_reference.hpp"
#include "engine/content/template_order.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"

namespace engine {

class ContentLibrary {
 public:
  explicit ContentLibrary(const TypeRegistry& types);
  ~ContentLibrary();

  // Parses templates/, worlds/ and the record folders (every other one, such as config/ and
  // animators/) under `root`, then resolves every reference.
  // False when anything is wrong; problems() says what and where.
  bool load(const std::filesystem::path& root);
  // Builds every world once into a scratch world, so that their references are checked too.
  bool checkWorlds();
  const std::vector<ContentProblem>& problems() const { return problems_; }

  const ConfigRecord* record(std::string_view id) const;
  template <class T>
  const T* record(std::string_view id) const {
    return dynamic_cast<const T*>(record(id));
  }
  Entity* templateRoot(std::string_view name) const;
  bool hasWorld(std::string_view name) const { return worlds_.find(name) != worlds_.end(); }
  std::vector<std::string> worldNames() const;

  // Fills `world` with the named world's entities; false (and logged) when it has problems.
  bool buildWorld(std::string_view name, World& world);

 private:
  struct WorldFile {
    std::string file;
    Json json;
  };
  // The references read from one file, resolved once every file is parsed.
  struct Unresolved {
    std::string file;
    std::vector<Entity*> roots;
    std::vector<PendingReference> references;
  };
  void loadRecords(const std::vector<std::filesystem::path>& folders,
                   std::vector<Unresolved>& unresolved);
  void loadTemplates(const std::filesystem::path& folder, std::vector<Unresolved>& unresolved);
  void resolvePlaced(const std::string& file, Entity& root,
                     std::vector<PendingReference>& references,
                     const std::vector<TemplateSource>& sources,
                     std::vector<Unresolved>& unresolved);
  // A problem for every template the order leaves out.
  void reportLeftOut(const TemplateOrder& plan, const std::vector<TemplateSource>& sources,
                     const std::function<const std::string&(std::size_t)>& fileOf);
  void loadWorlds(const std::filesystem::path& folder);
  EntityReader::TemplateLookup templateLookup() const;
  std::optional<Json> parse(const std::filesystem::path& path, const std::string& file);
  void resolve(std::vector<PendingReference>& references, const std::string& file,
               const std::vector<Entity*>& fileRoots, std::vector<ContentProblem>& out) const;

  const TypeRegistry* types_;
  std::filesystem::path root_;
  std::vector<ContentProblem> problems_;
  Time idleTime_;
  World templates_;
  std::map<std::string, std::unique_ptr<ConfigRecord>, std::less<>> records_;
  std::map<std::string, Entity*, std::less<>> templateRoots_;
  std::map<std::string, WorldFile, std::less<>> worlds_;
};

}  // namespace engine
