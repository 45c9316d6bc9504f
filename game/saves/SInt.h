#pragma once

#include <cstdint>
#include <string>

namespace Scrt {

// An int that never sits in memory as itself: it is kept XOR-ed with a random salt, and every
// construction, implicit ones included, draws a new salt. A copy keeps its salt.
class SInt {
  public:
    SInt() : SInt(0) {}
    SInt(std::int32_t plain);  // NOLINT(google-explicit-constructor): converts like an int
    operator std::int32_t() const { return value ^ salt; }

    bool Equals(std::int32_t other) const { return static_cast<std::int32_t>(*this) == other; }
    // Depends on the salt as well as on the number, as a hash of the stored fields.
    std::int32_t GetHashCode() const;
    std::string ToString() const;

  private:
    std::int32_t value;
    std::int32_t salt;
};

}  // namespace Scrt
