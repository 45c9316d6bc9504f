#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/saves/PPSafeSettings.h"

namespace Scrt {

// Saved values worth cheating on. Each logical key K is kept as two integer entries whose
// names are digests: the value XOR a mask under StringHash(K), and a check of the plain value
// under StringHash("_" + K). A value whose check does not match reads as the caller's
// default. K itself is never stored.
class PPSafe {
  public:
    PPSafe() = delete;

    static void SetInt(const std::string& key, std::int32_t value);
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
    // Stored as the float's bit pattern, so every float, -0 and NaNs included, reads back
    // bit for bit.
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    // True exactly when GetInt would return the stored value rather than the default.
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);

    // The entry name for x: SHA-256 of its UTF-8 bytes as 64 upper-case hexadecimal digits.
    static std::string StringHash(std::string_view x);
    // The check of a plain value; IntHash(0) is 0, so a missing check accepts only 0.
    static constexpr std::int32_t IntHash(std::int32_t x) {
        x ^= x >> 16;
        x = Multiply(x, M);
        x ^= x >> 16;
        x = Multiply(x, M);
        return x ^ (x >> 16);
    }

  private:
    static constexpr std::int32_t s = PPSafeSettings::kValueMask;
    static constexpr std::int32_t M = PPSafeSettings::kCheckMultiplier;

    // 32-bit multiplication that wraps instead of overflowing.
    static constexpr std::int32_t Multiply(std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) *
                                         static_cast<std::uint32_t>(b));
    }
    // The stored value of key when its check holds.
    static bool TryGet(const std::string& key, std::int32_t& value);
};

}  // namespace Scrt
