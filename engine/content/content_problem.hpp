#pragma once
// One thing wrong with authored content, located as file and JSON pointer.
#include <string>

namespace engine {

struct ContentProblem {
  std::string file;
  std::string pointer;
  std::string message;

  // "file:pointer".
  std::string place() const { return file + ":" + (pointer.empty() ? "/" : pointer); }
  // "file:pointer: message", as the content check prints it.
  std::string text() const { return place() + ": " + message; }
};

}  // namespace engine
