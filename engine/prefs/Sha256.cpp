#include "engine/prefs/Sha256.h"

#include <openssl/crypto.h>

namespace engine {

const EVP_MD* Sha256() {
    // Only the first set-up call counts, so it must come before any other use of the library.
    static const bool prepared =
        OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG | OPENSSL_INIT_NO_ADD_ALL_CIPHERS |
                                OPENSSL_INIT_NO_ADD_ALL_DIGESTS,
                            nullptr) == 1;
    (void)prepared;
    return EVP_sha256();
}

}  // namespace engine
