#pragma once

#include <cstdint>
#include <string>

namespace Scrt {

// A float that never sits in memory as itself: its bit pattern is kept XOR-ed with a random
// salt, so it comes back bit for bit. Every construction draws a new salt.
class SFloat {
  public:
    SFloat() : SFloat(0.0f) {}
    SFloat(float plain);  // NOLINT(google-explicit-constructor): converts like a float
    operator float() const;

    // Compares as floats: a NaN equals nothing, -0 equals 0.
    bool Equals(float other) const { return static_cast<float>(*this) == other; }
    std::int32_t GetHashCode() const;
    // The shortest text that reads back as the same float.
    std::string ToString() const;

  private:
    std::int32_t value;
    std::int32_t salt;
};

}  // namespace Scrt
