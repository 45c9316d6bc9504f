/*
 * Checks a whole replay in memory, then plays it back frame by frame. Read runs Check first, which
 * decodes the records up to the end record, a cut or damage and counts the whole frames; only then
 * does it place a second reader and decoder at the first record for NextFrame. Both passes walk
 * the same bytes, so playback relies on the first pass having succeeded.
 */
#include "engine/replay/ReplayReader.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "engine/prefs/Sha256.h"

namespace engine::replay {

ReplayReader::Opened ReplayReader::Open(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, fmt::format("cannot be read: {}", std::strerror(errno))};
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) return {std::nullopt, fmt::format("cannot be read: {}", std::strerror(errno))};
    return Read(std::move(bytes));
}

ReplayReader::Opened ReplayReader::Read(std::vector<std::uint8_t> bytes) {
    ReplayReader replay;
    replay.bytes_ = std::move(bytes);
    if (std::string error = replay.Check(); !error.empty()) return {std::nullopt, error};
    // The reader is built over the vector's heap buffer. Moving the replay into Opened moves the
    // vector without relocating that buffer, so the position stays valid.
    replay.reader_.emplace(replay.bytes_.data(), replay.bytes_.size());
    replay.reader_->Skip(replay.recordsStart_);
    replay.decoder_.emplace(replay.header_);
    return {std::move(replay), {}};
}

std::string ReplayReader::Check() {
    if (bytes_.size() < kMagicSize || std::memcmp(bytes_.data(), kMagic, kMagicSize) != 0) {
        return "is not a replay";
    }
    ByteReader in(bytes_.data(), bytes_.size());
    in.Skip(kMagicSize);
    std::uint64_t version = 0;
    if (!in.Varint(version)) return "is cut short in its header";
    // Tested before the header is decoded, since another version may lay out its header
    // differently.
    if (version != kFormatVersion) {
        return fmt::format("is a replay of format version {}; this build reads version {}", version,
                           kFormatVersion);
    }
    bool cut = false;
    if (std::string why = DecodeHeader(in, header_, cut); !why.empty()) {
        return cut ? fmt::format("is cut short in its header ({})", why)
                   : fmt::format("has a damaged header: {}", why);
    }
    recordsStart_ = in.offset();

    // A decoder for this pass alone, so that decoder_ later starts afresh from the header.
    RecordDecoder decoder(header_);
    FrameInput input;
    for (;;) {
        const std::size_t at = in.offset();
        std::string why;
        const Decoded got = decoder.Decode(in, input, why);
        if (got == Decoded::Frame) {
            ++frames_;
            continue;
        }
        if (got == Decoded::Cut) return {};  // complete_ stays false: the whole frames remain
        if (got == Decoded::Damaged) {
            return fmt::format("is damaged at byte {}, after frame {}: {}", at, frames_, why);
        }
        const std::size_t digestAt = in.offset();
        // An end record without its full checksum counts as cut short too: complete_ stays false
        // and trailing_ stays empty, but the counted frames can still be played.
        if (in.remaining() < kDigestBytes) return {};
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        // The checksum covers everything from the magic through the end record, not itself: if the
        // end record finishes at offset 500, bytes 0 to 499 are hashed and compared with those
        // starting at 500.
        if (EVP_Digest(bytes_.data(), digestAt, digest, &length, engine::Sha256(), nullptr) != 1 ||
            length != kDigestBytes) {
            return "cannot be checked: no SHA-256 is available";
        }
        if (std::memcmp(digest, bytes_.data() + digestAt, kDigestBytes) != 0) {
            return "is damaged: its contents do not match its checksum";
        }
        if (in.remaining() > kDigestBytes) {
            return fmt::format("is damaged: {} stray bytes follow its end",
                               in.remaining() - kDigestBytes);
        }
        trailing_ = std::move(input);
        complete_ = true;
        return {};
    }
}

bool ReplayReader::NextFrame(FrameInput& input) {
    // Stops at the counted frames, so neither the end record nor a torn last record is decoded
    // here.
    if (played_ >= frames_) return false;
    std::string why;
    decoder_->Decode(*reader_, input, why);  // checked whole by Check already
    ++played_;
    return true;
}

}  // namespace engine::replay
