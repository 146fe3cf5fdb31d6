#include "engine/content/template_order.hpp"

#include <algorithm>
#include <map>
#include <string_view>

namespace engine {

namespace {

// The template names an entity entry and its children place.
void collectPlacements(const Json& entity, std::vector<std::string>& out) {
  if (!entity.is_object()) return;
  if (auto placed = entity.find("template"); placed != entity.end() && placed->is_string()) {
    out.push_back(placed->get<std::string>());
  }
  if (auto children = entity.find("children"); children != entity.end() && children->is_array()) {
    for (const Json& child : *children) collectPlacements(child, out);
  }
}

// The templates a file names in its fields ("@T_Name").
void collectNamed(const Json& json, std::vector<std::string>& out) {
  if (json.is_string()) {
    const auto& text = json.get_ref<const std::string&>();
    if (text.size() > 1 && text.front() == '@') out.push_back(text.substr(1));
  } else if (json.is_structured()) {
    for (const Json& item : json) collectNamed(item, out);
  }
}

enum class Mark { unvisited, visiting, done, failed };

class Sorter {
 public:
  explicit Sorter(const std::vector<TemplateSource>& sources)
      : sources_(sources),
        marks_(sources.size(), Mark::unvisited),
        placements_(sources.size()),
        named_(sources.size()) {
    result_.placedInOthers.assign(sources.size(), false);
    for (std::size_t i = 0; i < sources.size(); ++i) {
      // The first of two same-named templates is the one others get; the reader reports the
      // second.
      if (!sources[i].name.empty()) byName_.emplace(sources[i].name, i);
      if (sources[i].json == nullptr) continue;
      collectPlacements(*sources[i].json, placements_[i]);
      collectNamed(*sources[i].json, named_[i]);
    }
    for (std::size_t i = 0; i < sources.size(); ++i) {
      for (const std::string& name : placements_[i]) {
        if (auto found = byName_.find(name); found != byName_.end()) {
          result_.placedInOthers[found->second] = true;
        }
      }
    }
  }

  TemplateOrder run() {
    // A template put back by a visit is met again by a later round.
    for (bool again = true; again;) {
      again = false;
      for (std::size_t i = 0; i < sources_.size(); ++i) {
        if (marks_[i] != Mark::unvisited) continue;
        visit(i, /*named=*/false);
        again = true;
      }
    }
    return std::move(result_);
  }

 private:
  enum class Outcome {
    read,      // in the order
    failed,    // on or behind a loop of placements
    postponed  // needs a template that is waiting for it through a name only: read later
  };
  struct Step {
    std::size_t index;
    bool named;  // reached through a name rather than a placement
  };

  Outcome visit(std::size_t index, bool named) {
    switch (marks_[index]) {
      case Mark::done:
        return Outcome::read;
      case Mark::failed:
        return Outcome::failed;
      case Mark::visiting:
        return reached(index, named);
      case Mark::unvisited:
        break;
    }
    marks_[index] = Mark::visiting;
    path_.push_back({index, named});
    bool complete = true;
    bool postponed = false;
    for (const std::string& name : placements_[index]) {
      auto found = byName_.find(name);
      // An unknown name is the reader's to report; it does not hold this template back.
      if (found == byName_.end()) continue;
      const Outcome outcome = visit(found->second, false);
      complete = complete && outcome != Outcome::failed;
      postponed = postponed || outcome == Outcome::postponed;
    }
    // Named templates come first too where they can, so that a placed template's references
    // to them resolve when it is read; naming each other in a loop is no fault.
    if (complete && !postponed) {
      for (const std::string& name : named_[index]) {
        if (auto found = byName_.find(name); found != byName_.end()) visit(found->second, true);
      }
    }
    path_.pop_back();
    if (postponed && complete) {
      marks_[index] = Mark::unvisited;
      return Outcome::postponed;
    }
    marks_[index] = complete ? Mark::done : Mark::failed;
    if (complete) result_.order.push_back(index);
    return complete ? Outcome::read : Outcome::failed;
  }

  // A template met again while it is still being visited.
  Outcome reached(std::size_t index, bool named) {
    if (named) return Outcome::read;  // the name resolves later; nothing to wait for
    auto at = path_.size();
    while (path_[at - 1].index != index) --at;
    const bool throughName = std::any_of(path_.begin() + static_cast<std::ptrdiff_t>(at),
                                         path_.end(), [](const Step& s) { return s.named; });
    if (throughName) return Outcome::postponed;
    std::vector<std::string> loop;
    for (auto step = path_.begin() + static_cast<std::ptrdiff_t>(at - 1); step != path_.end();
         ++step) {
      loop.push_back(sources_[step->index].name);
    }
    loop.push_back(sources_[index].name);
    result_.loops.push_back(std::move(loop));
    return Outcome::failed;
  }

  const std::vector<TemplateSource>& sources_;
  std::vector<Mark> marks_;
  std::vector<std::vector<std::string>> placements_;
  std::vector<std::vector<std::string>> named_;
  std::map<std::string, std::size_t, std::less<>> byName_;
  std::vector<Step> path_;
  TemplateOrder result_;
};

}  // namespace

TemplateOrder orderTemplates(const std::vector<TemplateSource>& sources) {
  return Sorter(sources).run();
}

}  // namespace engine
