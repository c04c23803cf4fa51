#pragma once

#include <QByteArray>
#include <QtGlobal>

struct evp_md_ctx_st;

namespace sqltools {

// SHA-256 of bytes given in pieces, through the system's crypto library (which uses the
// processor's SHA instructions: a backup of hundreds of megabytes is hashed in a moment).
class Sha256 {
  public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Add(const char* data, qsizetype size);
    void Add(const QByteArray& bytes) { Add(bytes.constData(), bytes.size()); }
    // The digest as 64 lower-case hex digits; the hash starts again empty.
    QByteArray HexResult();

  private:
    evp_md_ctx_st* ctx_;
};

}  // namespace sqltools
