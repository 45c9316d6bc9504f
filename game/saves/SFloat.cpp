/*
 * Hides a float by XOR-ing its bits with a fresh salt on construction and repeating that XOR on
 * every read.
 */
#include "game/saves/SFloat.h"

#include <bit>

#include <fmt/format.h>

#include "game/saves/Salt.h"

namespace Scrt {

SFloat::SFloat(float plain) : salt(NextSalt()) {
    // Assigned in the body because value is declared before salt: in the initializer list it would
    // be computed from an unset salt.
    value = std::bit_cast<std::int32_t>(plain) ^ salt;
}

SFloat::operator float() const {
    return std::bit_cast<float>(value ^ salt);
}

std::int32_t SFloat::GetHashCode() const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) * 31u +
                                     static_cast<std::uint32_t>(salt));
}

std::string SFloat::ToString() const {
    return fmt::format("{}", static_cast<float>(*this));
}

}  // namespace Scrt
