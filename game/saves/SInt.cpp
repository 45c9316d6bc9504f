/*
 * Salts an int at construction and derives its hash and text from the salted pair.
 */
#include "game/saves/SInt.h"

#include "game/saves/Salt.h"

namespace Scrt {

SInt::SInt(std::int32_t plain) : salt(NextSalt()) {
    value = plain ^ salt;
}

std::int32_t SInt::GetHashCode() const {
    // Multiplied as unsigned, so a large product wraps where a signed one would overflow.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) * 31u +
                                     static_cast<std::uint32_t>(salt));
}

std::string SInt::ToString() const {
    return std::to_string(static_cast<std::int32_t>(*this));
}

}  // namespace Scrt
