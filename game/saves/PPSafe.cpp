/*
 * Writes and reads protected numbers as pairs of entries in PlayerPrefs. All reads pass through
 * TryGet, which unmasks the value and tests it against its check, and floats take the integer path
 * as raw bits. Entry names are digested anew on each call.
 */
#include "game/saves/PPSafe.h"

#include <openssl/evp.h>

#include <bit>
#include <stdexcept>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/Sha256.h"

namespace Scrt {

using engine::PlayerPrefs;

std::string PPSafe::StringHash(std::string_view x) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // std::string holds UTF-8 throughout the game, so its bytes are already the encoding.
    if (EVP_Digest(x.data(), x.size(), digest, &length, engine::Sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 digest failed");
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string name;
    name.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the byte 0xA7 becomes A7.
        name.push_back(kHex[digest[i] >> 4]);
        name.push_back(kHex[digest[i] & 0x0F]);
    }
    return name;
}

void PPSafe::SetInt(const std::string& key, std::int32_t value) {
    PlayerPrefs::SetInt(StringHash(key), value ^ s);
    PlayerPrefs::SetInt(StringHash("_" + key), IntHash(value));
}

// Leaves value untouched on failure, so callers may read it only after true.
bool PPSafe::TryGet(const std::string& key, std::int32_t& value) {
    const std::string name = StringHash(key);
    if (!PlayerPrefs::HasKey(name)) return false;
    // XOR with the same mask undoes the one in SetInt.
    const std::int32_t candidate = PlayerPrefs::GetInt(name) ^ s;
    // A missing check reads as 0.
    if (PlayerPrefs::GetInt(StringHash("_" + key), 0) != IntHash(candidate)) return false;
    value = candidate;
    return true;
}

std::int32_t PPSafe::GetInt(const std::string& key, std::int32_t defaultValue) {
    std::int32_t value;
    return TryGet(key, value) ? value : defaultValue;
}

void PPSafe::SetFloat(const std::string& key, float value) {
    // 1.0f, for example, is stored as the integer 0x3F800000 before masking.
    SetInt(key, std::bit_cast<std::int32_t>(value));
}

float PPSafe::GetFloat(const std::string& key, float defaultValue) {
    std::int32_t bits;
    return TryGet(key, bits) ? std::bit_cast<float>(bits) : defaultValue;
}

// An entry that fails its check counts as absent here, though it is still in the store.
bool PPSafe::HasKey(const std::string& key) {
    std::int32_t value;
    return TryGet(key, value);
}

// Both entries must go: a value left without its check would still read back if it were 0.
void PPSafe::DeleteKey(const std::string& key) {
    PlayerPrefs::DeleteKey(StringHash(key));
    PlayerPrefs::DeleteKey(StringHash("_" + key));
}

}  // namespace Scrt
