/*
 * Wraps one OpenSSL EVP digest context set to SHA-256: Add feeds bytes, HexResult finishes the
 * digest and resets the same context, so one object can hash several inputs in turn.
 */
#include "data/tools/Sha256.h"

#include <openssl/evp.h>

namespace sqltools {

Sha256::Sha256() : ctx_(EVP_MD_CTX_new()) { EVP_DigestInit_ex(ctx_, EVP_sha256(), nullptr); }

Sha256::~Sha256() { EVP_MD_CTX_free(ctx_); }

void Sha256::Add(const char* data, qsizetype size) {
    if (size > 0) EVP_DigestUpdate(ctx_, data, static_cast<size_t>(size));
}

QByteArray Sha256::HexResult() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(ctx_, digest, &length);
    // Re-initialising here is what lets the next Add start a new hash.
    EVP_DigestInit_ex(ctx_, EVP_sha256(), nullptr);
    return QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(length))
        .toHex();
}

}  // namespace sqltools
