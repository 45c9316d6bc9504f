#pragma once

#include <openssl/evp.h>

namespace engine {

// SHA-256 from the crypto library, set up for all the game uses it for (tamper checks of saved
// values and of replays): the library's system-wide configuration file and its tables of every
// cipher and digest are left unloaded, which cost a start-up more than the rest of the game's
// own start together. Use this, not EVP_sha256(), so the setup comes first.
const EVP_MD* Sha256();

}  // namespace engine
