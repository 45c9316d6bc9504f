/*
 * Turns replies and engine values into JSON, writing vectors and colours as arrays of rounded
 * floats.
 */
#include "engine/automation/Json.h"

#include <charconv>
#include <cmath>

namespace engine::automation {

std::string ToLine(const Json& value) {
    // An indent of -1 keeps the output on one line, as the line-based protocol needs.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json FloatValue(float value) {
    if (!std::isfinite(value)) return nullptr;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    // Widening 0.1f directly would show 0.10000000149011612.
    double shortest = value;
    std::from_chars(text, written.ptr, shortest);
    return shortest;
}

Json VectorValue(Vector3 v) {
    return Json::array({FloatValue(v.x), FloatValue(v.y), FloatValue(v.z)});
}

Json ColorValue(Color c) {
    return Json::array({FloatValue(c.r), FloatValue(c.g), FloatValue(c.b), FloatValue(c.a)});
}

}  // namespace engine::automation
