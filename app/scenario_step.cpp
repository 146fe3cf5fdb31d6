/*
 * Reads typed members from a scenario step and follows JSON pointers into values. The readers with
 * a fallback look a member up with the same search, return the fallback when it is missing and
 * throw StepError when its type is wrong. Pointers are walked one token at a time, and a path that
 * leads nowhere is an empty result, while badly written pointer text is a StepError.
 */
#include "app/scenario_step.hpp"

#include <cctype>

namespace island {

namespace {

[[noreturn]] void wrongType(const char* name, const char* expected, const engine::Json& found) {
  throw StepError("\"" + std::string(name) + "\" must be " + expected + ", not " + found.dump());
}

// One reference token of a JSON pointer, with ~1 and ~0 read back as / and ~.
std::string unescape(const std::string& token, const std::string& pointer) {
  // One pass from left to right, so nothing is unescaped twice: "a~1b" gives "a/b", and "~01"
  // gives "~1", not "/".
  std::string out;
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (token[i] != '~') {
      out += token[i];
      continue;
    }
    // A ~ at the very end gets '\0' here and so fails the test below like other bad escapes.
    const char next = i + 1 < token.size() ? token[i + 1] : '\0';
    if (next != '0' && next != '1') {
      throw StepError("\"pointer\" " + engine::Json(pointer).dump() +
                      " is not a JSON pointer: a ~ must be followed by 0 or 1");
    }
    out += next == '0' ? '~' : '/';
    ++i;
  }
  return out;
}

// "0" and "12" are indexes; "", "01" and "-1" are not. Nine digits at most also means that the
// caller's std::stoul cannot overflow.
bool isIndex(const std::string& token) {
  // Longer than any array a value can hold.
  if (token.empty() || token.size() > 9 || (token.size() > 1 && token[0] == '0')) return false;
  for (const char c : token) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

const engine::Json* StepArgs::find(const char* name) const {
  // A step that is not an object has no members, so the readers see them all as missing.
  if (!step_->is_object()) return nullptr;
  auto it = step_->find(name);
  return it == step_->end() ? nullptr : &*it;
}

std::string StepArgs::string(const char* name, std::string fallback) const {
  const engine::Json* member = find(name);
  if (member == nullptr) return fallback;
  if (!member->is_string()) wrongType(name, "a string", *member);
  return member->get<std::string>();
}

double StepArgs::number(const char* name, double fallback) const {
  const engine::Json* member = find(name);
  if (member == nullptr) return fallback;
  if (!member->is_number()) wrongType(name, "a number", *member);
  return member->get<double>();
}

int StepArgs::integer(const char* name, int fallback) const {
  const engine::Json* member = find(name);
  if (member == nullptr) return fallback;
  // Stricter than a number: 2.0 is stored as a floating-point value and is refused, though its
  // value is whole.
  if (!member->is_number_integer()) wrongType(name, "a whole number", *member);
  return member->get<int>();
}

bool StepArgs::boolean(const char* name, bool fallback) const {
  const engine::Json* member = find(name);
  if (member == nullptr) return fallback;
  if (!member->is_boolean()) wrongType(name, "true or false", *member);
  return member->get<bool>();
}

glm::vec3 StepArgs::point(const char* name) const {
  const engine::Json* member = find(name);
  if (member == nullptr) throw StepError("\"" + std::string(name) + "\" [x, y, z] is missing");
  if (!member->is_array() || member->size() != 3) wrongType(name, "[x, y, z]", *member);
  glm::vec3 point{0.0f};
  for (int i = 0; i < 3; ++i) {
    if (!(*member)[i].is_number()) wrongType(name, "[x, y, z]", *member);
    point[i] = (*member)[i].get<float>();
  }
  return point;
}

std::optional<engine::Json> atPointer(const engine::Json& value, const std::string& pointer) {
  if (pointer.empty()) return value;
  if (pointer[0] != '/') {
    throw StepError("\"pointer\" " + engine::Json(pointer).dump() +
                    " is not a JSON pointer: it must be empty or start with /");
  }
  // Points into the caller's value while walking; only the part finally reached is copied.
  const engine::Json* at = &value;
  // Skips the leading slash. "/a/0/b" gives the tokens "a", "0" and "b"; "/" alone gives one empty
  // token, which names a member called "".
  std::size_t start = 1;
  while (true) {
    const std::size_t slash = pointer.find('/', start);
    const std::string token = unescape(
        pointer.substr(start, slash == std::string::npos ? std::string::npos : slash - start),
        pointer);
    if (at->is_object()) {
      // On an object a token is a member name even when it is all digits; "0" is an index on
      // arrays alone.
      auto it = at->find(token);
      if (it == at->end()) return std::nullopt;
      at = &*it;
    } else if (at->is_array()) {
      if (!isIndex(token)) return std::nullopt;
      const unsigned long index = std::stoul(token);
      if (index >= at->size()) return std::nullopt;
      at = &(*at)[index];
    } else {
      // A string, number, boolean or null has nothing below it, yet tokens remain.
      return std::nullopt;
    }
    if (slash == std::string::npos) return *at;
    start = slash + 1;
  }
}

engine::Json atStepPointer(const StepArgs& args, const engine::Json& value, bool& nowhere) {
  nowhere = false;
  const std::string pointer = args.string("pointer");
  // A missing member and an empty pointer both mean the whole value.
  if (pointer.empty()) return value;
  std::optional<engine::Json> found = atPointer(value, pointer);
  // A null that was found and a pointer that led nowhere both return null; this flag is what tells
  // them apart.
  nowhere = !found.has_value();
  return found ? std::move(*found) : engine::Json();
}

}  // namespace island
