/*
 * Keeps one serializer bound to one string, so each write has to clear that string before dumping
 * into it.
 */
#include "engine/content/json_text.hpp"

namespace engine {

JsonTextWriter::JsonTextWriter()
    : serializer_(nlohmann::detail::output_adapter<char>(text_), ' ',
                  Json::error_handler_t::replace) {}

const std::string& JsonTextWriter::write(const Json& value) {
  text_.clear();
  serializer_.dump(value, /*pretty_print=*/false, /*ensure_ascii=*/false, /*indent_step=*/0);
  return text_;
}

}  // namespace engine
