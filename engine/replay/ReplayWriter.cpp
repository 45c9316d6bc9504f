/*
 * Encodes a run's records and appends them to a file while hashing the same bytes, so the checksum
 * needs no second pass over the file. Create writes the magic, version and header, WriteFrame adds
 * one record per frame, and WriteEnd adds the last record and the checksum. The bytes go out
 * through Put, which does nothing once failed_ is set or the file is closed.
 */
#include "engine/replay/ReplayWriter.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/prefs/Sha256.h"

namespace engine::replay {

std::unique_ptr<ReplayWriter> ReplayWriter::Create(const std::filesystem::path& path,
                                                   const Header& header, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return nullptr;
    }
    // The writer owns the file from here, so the failure return below closes it through the
    // destructor.
    std::unique_ptr<ReplayWriter> writer(new ReplayWriter(file, path, header));
    ByteWriter bytes;
    for (std::size_t i = 0; i < kMagicSize; ++i)
        bytes.Byte(static_cast<std::uint8_t>(kMagic[i]));
    bytes.Varint(kFormatVersion);
    EncodeHeader(header, bytes);
    writer->Put(bytes);
    // Also true when the constructor found no SHA-256, since Put then wrote nothing.
    if (writer->failed()) {
        error = "the header could not be written";
        return nullptr;
    }
    return writer;
}

ReplayWriter::ReplayWriter(std::FILE* file, std::filesystem::path path, const Header& header)
    : file_(file), path_(std::move(path)), sha_(EVP_MD_CTX_new()), encoder_(header) {
    if (!sha_ || EVP_DigestInit_ex(sha_, engine::Sha256(), nullptr) != 1) {
        Fail("no SHA-256 is available for its checksum");
    }
}

ReplayWriter::~ReplayWriter() {
    if (file_) std::fclose(file_);
    EVP_MD_CTX_free(sha_);
}

void ReplayWriter::WriteFrame(const FrameInput& input) {
    ByteWriter bytes;
    encoder_.Encode(input, false, bytes);
    Put(bytes);
}

void ReplayWriter::WriteEnd(const FrameInput& trailing) {
    ByteWriter bytes;
    encoder_.Encode(trailing, true, bytes);
    Put(bytes);
    // After a failure no checksum is added, and the file stays open until the destructor closes
    // it.
    if (failed_) return;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(sha_, digest, &length) != 1 || length != kDigestBytes) {
        Fail("its checksum could not be made");
        return;
    }
    ByteWriter tail;
    tail.bytes().assign(digest, digest + length);
    Put(tail);
    if (!failed_ && std::fclose(file_) != 0) Fail(std::strerror(errno));
    file_ = nullptr;
}

void ReplayWriter::Put(ByteWriter& bytes) {
    if (failed_ || !file_) return;
    const std::vector<std::uint8_t>& b = bytes.bytes();
    EVP_DigestUpdate(sha_, b.data(), b.size());
    // fwrite may only fill the stdio buffer; fflush hands the bytes to the system, so its failure
    // counts as a failed write too.
    if (std::fwrite(b.data(), 1, b.size(), file_) != b.size() || std::fflush(file_) != 0) {
        Fail(std::strerror(errno));
        return;
    }
    written_ += b.size();
}

void ReplayWriter::Fail(const std::string& why) {
    // The first failure is final: failed_ is not cleared again, so no later record can follow a
    // gap.
    if (failed_) return;
    failed_ = true;
    Debug::LogErrorf("the replay \"{}\" cannot be written ({}); the run goes on unrecorded",
                     path_.string(), why);
}

}  // namespace engine::replay
