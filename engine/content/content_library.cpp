/*
 * Reads a content folder into records, template entities and world descriptions, collecting
 * problems instead of stopping at the first bad file. Loading has two phases: files are read and
 * their references queued, then resolve looks up each queued name once everything it could name is
 * present. Templates placed inside others are the exception and are mostly resolved as soon as
 * they are read. Worlds stay as JSON until buildWorld or checkWorlds turns them into entities with
 * an EntityReader, which finds templates through templateLookup.
 */
#include "engine/content/content_library.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/content/entity_reader.hpp"
#include "engine/core/error_policy.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A missing folder gives an empty list and no problem, so each content folder is optional.
// Directory iteration has no defined order; sorting makes load order, and with it which of two
// duplicates is kept, the same on every machine.
std::vector<fs::path> jsonFilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// A path inside one file: the first part names one of the file's roots.
Entity* findInFile(const std::vector<Entity*>& roots, std::string_view path) {
  // With the path "house/door/lock", first is "house" and rest starts as "door/lock"; the loop
  // then takes "door" and "lock" in turn. A path without a slash leaves rest empty, so the root
  // itself is returned.
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (Entity* root : roots) {
    if (root->name() != first) continue;
    Entity* current = root;
    std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    while (current != nullptr && !rest.empty()) {
      const auto next = rest.find('/');
      const std::string_view part = rest.substr(0, next);
      rest = next == std::string_view::npos ? "" : rest.substr(next + 1);
      Entity* child = nullptr;
      for (std::size_t i = 0; i < current->childCount(); ++i) {
        // The first child with a matching name is followed and its later namesakes are not tried.
        // Roots differ: if the path fails under one root, the next root of that name gets its
        // turn.
        if (current->child(i)->name() == part) {
          child = current->child(i);
          break;
        }
      }
      current = child;
    }
    if (current != nullptr) return current;
  }
  return nullptr;
}

}  // namespace

// The registry is kept by pointer, so it must outlive the library. Template entities live in a
// World of their own, apart from the worlds being built, which shares idleTime_ with the scratch
// worlds of checkWorlds.
ContentLibrary::ContentLibrary(const TypeRegistry& types)
    : types_(&types), templates_(idleTime_, "templates") {}

ContentLibrary::~ContentLibrary() = default;

// An empty result means the problem has already been recorded, so callers just skip the file. The
// empty second field marks a problem with the file as a whole rather than a place inside it.
std::optional<Json> ContentLibrary::parse(const fs::path& path, const std::string& file) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problems_.push_back({file, "", "cannot be read"});
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    return Json::parse(text.str());
  } catch (const Json::parse_error& e) {
    problems_.push_back({file, "", std::string("is not valid JSON: ") + e.what()});
    return std::nullopt;
  }
}

// Returns true only if no problem was found. The files that did load remain available either way.
bool ContentLibrary::load(const fs::path& root) {
  root_ = root;
  problems_.clear();
  if (!fs::is_directory(root)) {
    problems_.push_back({root.string(), "", "the content folder does not exist"});
    return false;
  }
  // Every other folder holds records: config/, animators/, sprites/, ...
  std::vector<fs::path> recordFolders;
  for (const auto& entry : fs::directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory() && name != "templates" && name != "worlds") {
      recordFolders.push_back(entry.path());
    }
  }
  std::sort(recordFolders.begin(), recordFolders.end());
  // Parse everything, then resolve: records and templates may name each other either way.
  std::vector<Unresolved> unresolved;
  // The order matters. Records come before templates because resolvePlaced looks up record ids
  // while templates are still being read. Worlds come before the final loop because resolve checks
  // world names against worlds_.
  loadRecords(recordFolders, unresolved);
  loadTemplates(root / "templates", unresolved);
  loadWorlds(root / "worlds");
  for (Unresolved& file : unresolved) resolve(file.references, file.file, file.roots, problems_);
  return problems_.empty();
}

void ContentLibrary::loadRecords(const std::vector<fs::path>& folders,
                                 std::vector<Unresolved>& unresolved) {
  std::vector<fs::path> files;
  for (const fs::path& folder : folders) {
    for (fs::path& path : jsonFilesIn(folder)) files.push_back(std::move(path));
  }
  for (const fs::path& path : files) {
    // Problems name files relative to the content root, for example config/door.json.
    const std::string file = fs::relative(path, root_).string();
    auto json = parse(path, file);
    if (!json) continue;
    if (!json->is_object()) {
      problems_.push_back({file, "",
                           "a record file holds one object with \"type\", \"id\" and "
                           "\"fields\""});
      continue;
    }
    auto type = json->find("type");
    auto id = json->find("id");
    if (type == json->end() || !type->is_string()) {
      problems_.push_back({file, "/type", "every record needs a \"type\""});
      continue;
    }
    // is_string is tested before get, which would throw on another type. The || chain stops at the
    // first failed test, so a missing id is never dereferenced.
    if (id == json->end() || !id->is_string() || id->get<std::string>().empty()) {
      problems_.push_back({file, "/id", "every record needs a non-empty \"id\""});
      continue;
    }
    const RecordType* recordType = types_->findRecord(type->get<std::string>());
    if (recordType == nullptr) {
      problems_.push_back(
          {file, "/type", "unknown record type '" + type->get<std::string>() + "'"});
      continue;
    }
    const std::string name = id->get<std::string>();
    // Ids are shared by all record types and folders. The first file in sorted order keeps the id;
    // a later one is reported and skipped.
    if (records_.count(name) != 0) {
      problems_.push_back({file, "/id", "the id '" + name + "' is used by another record"});
      continue;
    }
    auto record = recordType->create();
    record->id_ = name;
    Unresolved entry{file, {}, {}};
    // "fields" is optional: without it the record keeps the values it was created with.
    if (auto fields = json->find("fields"); fields != json->end()) {
      ReadContext context;
      context.pointer = "/fields";
      context.reportUnknownMembers = true;
      // The context writes into entry, so entry may be moved into unresolved only after the load
      // below has finished.
      context.references = &entry.references;
      context.report = [&](std::string_view at, std::string_view message) {
        problems_.push_back({file, std::string(at), std::string(message)});
      };
      recordType->load(*record, *fields, context);
    }
    // Stored even if some of its fields were reported, so references to this id still resolve and
    // one mistake does not cause a string of others.
    records_.emplace(name, std::move(record));
    unresolved.push_back(std::move(entry));
  }
}

void ContentLibrary::loadTemplates(const fs::path& folder, std::vector<Unresolved>& unresolved) {
  struct Parsed {
    std::string file;
    Json json;
  };
  // Every file is parsed before any is read, because the reading order depends on which templates
  // place which.
  std::vector<Parsed> parsed;
  for (const fs::path& path : jsonFilesIn(folder)) {
    std::string file = fs::relative(path, root_).string();
    if (auto json = parse(path, file)) parsed.push_back({std::move(file), std::move(*json)});
  }
  // Sources point into parsed, which must not grow from here on or the pointers would dangle. Both
  // lists share their indexes, and plan.order uses the same ones: index 2 means parsed[2] and
  // sources[2].
  std::vector<TemplateSource> sources;
  for (const Parsed& p : parsed) {
    const auto name = p.json.is_object() ? p.json.find("name") : p.json.end();
    const bool named = p.json.is_object() && name != p.json.end() && name->is_string();
    // A template without a usable name gets an empty one instead of being dropped, which would
    // shift the indexes.
    sources.push_back({named ? name->get<std::string>() : std::string(), &p.json});
  }
  const TemplateOrder plan = orderTemplates(sources);
  // The explicit reference return type is needed: without it the lambda would return a copy, and
  // the reference handed on by std::function would dangle.
  reportLeftOut(plan, sources, [&](std::size_t i) -> const std::string& { return parsed[i].file; });

  for (const std::size_t index : plan.order) {
    const std::string& file = parsed[index].file;
    // A new reader per file keeps each file's references apart, so entity paths are later looked
    // up among that file's own roots.
    EntityReader reader(*types_, file, problems_);
    reader.setTemplates(templateLookup());
    Entity* root = reader.read(parsed[index].json, templates_, nullptr, "");
    if (root == nullptr) continue;
    if (templateRoots_.count(root->name()) != 0) {
      problems_.push_back({file, "/name", "another template is named '" + root->name() + "'"});
      continue;
    }
    // Must happen before the next template is read, as the lookup given to readers finds only
    // registered roots. It also lets a template name itself in resolvePlaced.
    templateRoots_.emplace(root->name(), root);
    if (plan.placedInOthers[index]) {
      resolvePlaced(file, *root, reader.references(), sources, unresolved);
    } else {
      unresolved.push_back({file, {root}, std::move(reader.references())});
    }
  }
}

// Copies are made as templates are read, so a placed template must be complete before the
// templates that place it are read.
void ContentLibrary::resolvePlaced(const std::string& file, Entity& root,
                                   std::vector<PendingReference>& references,
                                   const std::vector<TemplateSource>& sources,
                                   std::vector<Unresolved>& unresolved) {
  // Splits the references into those that can be settled at once and those that must wait. Record
  // ids, entity paths and templates already read go to now. So does a template name that matches
  // no source, which resolve then reports as unknown.
  std::vector<PendingReference> now;
  std::vector<PendingReference> later;
  for (PendingReference& ref : references) {
    const bool unreadTemplate = ref.kind == ReferenceKind::templateName &&
                                templateRoot(ref.name) == nullptr &&
                                std::any_of(sources.begin(), sources.end(),
                                            [&](const auto& s) { return s.name == ref.name; });
    // Worlds are read after templates; their names are checked with the other files' references.
    if (ref.kind == ReferenceKind::worldName) {
      later.push_back(std::move(ref));
    } else if (unreadTemplate) {
      // Copies of this template are made before the named one exists, so the problem is recorded
      // even though the final pass may find the name.
      problems_.push_back({file, ref.pointer,
                           "names the template '" + ref.name +
                               "', which is read after this one: it places this one, "
                               "directly or through other templates"});
      later.push_back(std::move(ref));
    } else {
      now.push_back(std::move(ref));
    }
  }
  // The template is its file's only root, so entity paths are searched from it alone.
  resolve(now, file, {&root}, problems_);
  unresolved.push_back({file, {&root}, std::move(later)});
}

// Records one problem for each template missing from plan.order. A template that is itself in a
// loop gets the loop spelled out, while one that merely places such templates gets the general
// message.
void ContentLibrary::reportLeftOut(const TemplateOrder& plan,
                                   const std::vector<TemplateSource>& sources,
                                   const std::function<const std::string&(std::size_t)>& fileOf) {
  std::vector<bool> read(sources.size(), false);
  for (const std::size_t index : plan.order) read[index] = true;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    if (read[i]) continue;
    std::string message = "is not read: it places templates that place each other in a loop";
    for (const auto& loop : plan.loops) {
      if (std::find(loop.begin(), loop.end(), sources[i].name) == loop.end()) continue;
      // front() is valid because the search above found a name, so the loop is not empty. A list
      // of a, b, a becomes "a -> b -> a"; the names are joined as given, with no closing step
      // added.
      message = "templates place each other in a loop: " + loop.front();
      for (std::size_t step = 1; step < loop.size(); ++step) message += " -> " + loop[step];
      break;
    }
    problems_.push_back({fileOf(i), "", message});
  }
}

// Checks just the outer shape of each world. Mistakes inside its entities surface later, in
// checkWorlds or buildWorld.
void ContentLibrary::loadWorlds(const fs::path& folder) {
  for (const fs::path& path : jsonFilesIn(folder)) {
    const std::string file = fs::relative(path, root_).string();
    auto json = parse(path, file);
    if (!json) continue;
    auto name = json->find("name");
    auto entities = json->find("entities");
    if (!json->is_object() || name == json->end() || !name->is_string()) {
      problems_.push_back({file, "/name", "a world file needs a \"name\" and \"entities\""});
      continue;
    }
    // buildWorld and checkWorlds rely on this test: they call at("entities") and index the result
    // without checking again.
    if (entities == json->end() || !entities->is_array()) {
      problems_.push_back({file, "/entities", "expected an array of entities"});
      continue;
    }
    // Copied out because name is an iterator into the JSON, which is moved into worlds_ below.
    const std::string worldName = name->get<std::string>();
    if (worlds_.count(worldName) != 0) {
      problems_.push_back({file, "/name", "another world is named '" + worldName + "'"});
      continue;
    }
    worlds_.emplace(worldName, WorldFile{file, std::move(*json)});
  }
}

// Looks up each queued name, hands the object to the field through assign, and adds a problem to
// out for each failure. It goes on after a failure, so one call reports every bad reference in the
// list.
void ContentLibrary::resolve(std::vector<PendingReference>& references, const std::string& file,
                             const std::vector<Entity*>& fileRoots,
                             std::vector<ContentProblem>& out) const {
  for (PendingReference& ref : references) {
    if (ref.kind == ReferenceKind::worldName) {
      // A world has no object to point at, so its name is only checked for existence.
      if (!hasWorld(ref.name)) {
        out.push_back({file, ref.pointer, "no world named '" + ref.name + "'"});
      }
      continue;
    }
    Object* found = nullptr;
    switch (ref.kind) {
      case ReferenceKind::entityPath:
        // Paths are searched within the given roots and never reach other files. Records are
        // queued with no roots, so an entity path in a record cannot be found.
        found = findInFile(fileRoots, ref.name);
        break;
      case ReferenceKind::templateName:
        found = templateRoot(ref.name);
        break;
      case ReferenceKind::recordId: {
        auto it = records_.find(ref.name);
        found = it == records_.end() ? nullptr : it->second.get();
        break;
      }
      case ReferenceKind::worldName:  // checked above: nothing to find
        break;
    }
    if (found == nullptr) {
      const char* what = ref.kind == ReferenceKind::entityPath     ? "no entity at path"
                         : ref.kind == ReferenceKind::templateName ? "no template named"
                                                                   : "no record with id";
      out.push_back({file, ref.pointer, std::string(what) + " '" + ref.name + "'"});
    } else if (!ref.assign(found)) {
      out.push_back({file, ref.pointer,
                     "'" + ref.name + "' does not carry a " + ref.expected + " for this field"});
    }
  }
  // The list is consumed, so resolving it a second time does nothing and reports nothing twice.
  references.clear();
}

// Returns null for an unknown id. The library keeps ownership of the record.
const ConfigRecord* ContentLibrary::record(std::string_view id) const {
  auto it = records_.find(id);
  return it == records_.end() ? nullptr : it->second.get();
}

// Captures this and searches when called, not when created: a reader sees the templates registered
// up to that moment. The library must outlive any reader using the lookup.
EntityReader::TemplateLookup ContentLibrary::templateLookup() const {
  return [this](std::string_view name) -> const Entity* { return templateRoot(name); };
}

Entity* ContentLibrary::templateRoot(std::string_view name) const {
  auto it = templateRoots_.find(name);
  return it == templateRoots_.end() ? nullptr : it->second;
}

std::vector<std::string> ContentLibrary::worldNames() const {
  std::vector<std::string> names;
  for (const auto& [name, file] : worlds_) names.push_back(name);
  return names;
}

// Returns false for an unknown world or if any problem came up. Bad entities do not end the build:
// those that could be read stay in the world even when the result is false, and nothing here
// removes them.
bool ContentLibrary::buildWorld(std::string_view name, World& world) {
  auto it = worlds_.find(name);
  if (it == worlds_.end()) {
    log::error("There is no world named '{}'", name);
    return false;
  }
  const WorldFile& source = it->second;
  // Problems are kept local and passed to reportBadData, so building a world does not add to the
  // list that load and checkWorlds fill.
  std::vector<ContentProblem> problems;
  EntityReader reader(*types_, source.file, problems);
  reader.setTemplates(templateLookup());
  std::vector<Entity*> roots;
  const Json& entities = source.json.at("entities");
  for (std::size_t i = 0; i < entities.size(); ++i) {
    // The pointer gives the entity's position in the file: the third one is read at "/entities/2".
    // A null result is left out of roots, so paths cannot lead to it.
    if (Entity* e = reader.read(entities[i], world, nullptr, "/entities/" + std::to_string(i))) {
      roots.push_back(e);
    }
  }
  // Runs after all entities are read, since an entity may refer to one that comes later in the
  // file.
  resolve(reader.references(), source.file, roots, problems);
  for (const ContentProblem& p : problems) reportBadData(p.place(), p.message);
  return problems.empty();
}

// Builds every world as a trial, so that mistakes in its entities are found without opening it in
// the game. Unlike buildWorld, it records what it finds in problems_.
bool ContentLibrary::checkWorlds() {
  bool clean = true;
  for (const auto& [name, file] : worlds_) {
    // Each world gets its own scratch World, destroyed at the end of the pass. The pointers in
    // roots lead into it, so they must not be kept beyond that.
    World scratch(idleTime_, name);
    const std::size_t before = problems_.size();
    EntityReader reader(*types_, file.file, problems_);
    reader.setTemplates(templateLookup());
    std::vector<Entity*> roots;
    const Json& entities = file.json.at("entities");
    for (std::size_t i = 0; i < entities.size(); ++i) {
      if (Entity* e =
              reader.read(entities[i], scratch, nullptr, "/entities/" + std::to_string(i))) {
        roots.push_back(e);
      }
    }
    resolve(reader.references(), file.file, roots, problems_);
    // The list is shared, so a world counts as good only if its pass added nothing: with 3
    // problems before and 3 after it passes, with 4 it fails.
    clean = clean && problems_.size() == before;
  }
  // Problems left over from load also make the result false, even when every world builds without
  // a new one.
  return clean && problems_.empty();
}

}  // namespace engine
