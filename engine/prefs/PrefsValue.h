#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// One saved entry's value. The alternatives are in the order of the file's type names.
using PrefsValue = std::variant<std::int32_t, float, std::string>;

// Equal as stored: floats compare by bit pattern, so -0 differs from 0 and a NaN equals itself.
inline bool SamePrefsValue(const PrefsValue& a, const PrefsValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

}  // namespace engine
