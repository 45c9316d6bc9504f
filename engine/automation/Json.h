#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace engine::automation {

// Replies keep their keys in the order they were written, so one run reads like the next.
using Json = nlohmann::ordered_json;

// One line of protocol output. Never throws: bytes that are not UTF-8 become U+FFFD.
std::string ToLine(const Json& value);

// A float as the shortest decimal that reads back as the same float, so 0.1f shows as 0.1 and
// not as the double nearest to it; NaN and infinities show as null.
Json FloatValue(float value);
Json VectorValue(Vector3 v);
Json ColorValue(Color c);

}  // namespace engine::automation
