#pragma once
// The JSON value every command answers with, and its encoding for the page.

#include <string>

#include <nlohmann/json.hpp>

namespace nerova {

// Keeps keys in insertion order, so answers list them as the page reads them.
using Json = nlohmann::ordered_json;

// Compact UTF-8 JSON as the page expects it (non-finite numbers as null).
std::string encode_json(const Json& value);

}  // namespace nerova
