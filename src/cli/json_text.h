#pragma once
// The batch tool's JSON text. A job's texts (headings, section and shape names) are bytes as the
// user typed them, often Latin-1: JSON must be UTF-8, so a byte that is not UTF-8 is written as
// U+FFFD instead of failing the whole output. The text outputs keep the bytes.

#include <nlohmann/json.hpp>
#include <string>

namespace trellis::cli {

template <typename Json>
std::string JsonText(const Json& json, int indent = -1) {
  return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace trellis::cli
