#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/replay/RecordCodec.h"

namespace engine::replay {

// What a replay file holds, read whole and checked before a single frame is run: a file that
// is not a replay, of another format version, damaged anywhere or cut short is refused with
// one line that says which. A file cut short (its recording was killed) still holds its whole
// frames, which a replay may run when asked to.
class ReplayReader {
  public:
    struct Opened;
    // Reads and checks the whole file.
    static Opened Open(const std::filesystem::path& path);
    // The same over bytes already in memory.
    static Opened Read(std::vector<std::uint8_t> bytes);

    const Header& header() const { return header_; }
    // The frames that are whole, and whether the end record closed them.
    std::size_t frames() const { return frames_; }
    bool complete() const { return complete_; }

    // The records in order: each frame, then the input after the last one (empty for a file
    // cut short). False after the last.
    bool NextFrame(FrameInput& input);
    const FrameInput& trailing() const { return trailing_; }

  private:
    ReplayReader() = default;
    std::string Check();

    std::vector<std::uint8_t> bytes_;
    Header header_;
    std::size_t recordsStart_ = 0;
    std::size_t frames_ = 0;
    bool complete_ = false;
    FrameInput trailing_;
    // Where NextFrame is.
    std::optional<ByteReader> reader_;
    std::optional<RecordDecoder> decoder_;
    std::size_t played_ = 0;
};

struct ReplayReader::Opened {
    std::optional<ReplayReader> replay;
    // Why not, in words that follow the file's name: "is not a replay".
    std::string error;
};

}  // namespace engine::replay
