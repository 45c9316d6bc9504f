#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/replay/RecordCodec.h"

struct evp_md_ctx_st;

namespace engine::replay {

// Writes a replay as the run goes: the header at once, then each record as it is handed over,
// flushed to the file before the call returns, so a kill keeps every record written before it.
// A write that fails is reported once and ends the recording; it never ends the run.
class ReplayWriter {
  public:
    // Creates the file (replacing one that is there) and writes its header. Null, with the
    // reason in `error`, when the file cannot be written.
    static std::unique_ptr<ReplayWriter> Create(const std::filesystem::path& path,
                                                const Header& header, std::string& error);
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    void WriteFrame(const FrameInput& input);
    // The end record and the checksum; the file is complete and closed after it.
    void WriteEnd(const FrameInput& trailing);
    bool failed() const { return failed_; }
    std::uint64_t bytesWritten() const { return written_; }

  private:
    ReplayWriter(std::FILE* file, std::filesystem::path path, const Header& header);
    void Put(ByteWriter& bytes);
    void Fail(const std::string& why);

    std::FILE* file_;
    std::filesystem::path path_;
    evp_md_ctx_st* sha_;
    RecordEncoder encoder_;
    std::uint64_t written_ = 0;
    bool failed_ = false;
};

}  // namespace engine::replay
