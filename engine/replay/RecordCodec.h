#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/replay/ReplayFormat.h"

namespace engine::replay {

// The bytes of a replay, record by record. A frame record is a varint of flags saying which
// parts follow, then those parts; a part that did not change since the previous record (the
// step, the screen, the day) is left out, so a quiet headless frame takes one byte.
//
//   flags  0x01 step (8 bytes, IEEE double)   0x02 pointer events   0x04 key events
//          0x08 screen (two varints)          0x10 day (zigzag varint)
//          0x20 commands before the frame (count, then strings)
//          0x40 step as a varint of nanoseconds, for a clock that counts them (exactly that
//          double, or the step is written whole)
//          0x80 debug panel uses within the frame (count, then strings)
//          0x100 the end record; after it, 32 bytes of SHA-256 over every byte before them.
// Numbers are little-endian; counts and lengths are LEB128 varints.
namespace flag {
inline constexpr std::uint32_t kStep = 0x01;
inline constexpr std::uint32_t kPointer = 0x02;
inline constexpr std::uint32_t kKeys = 0x04;
inline constexpr std::uint32_t kScreen = 0x08;
inline constexpr std::uint32_t kDay = 0x10;
inline constexpr std::uint32_t kActions = 0x20;
inline constexpr std::uint32_t kStepNanos = 0x40;
inline constexpr std::uint32_t kPanel = 0x80;
inline constexpr std::uint32_t kEnd = 0x100;
inline constexpr std::uint32_t kKnown = 0x1ff;
}  // namespace flag

inline constexpr std::size_t kDigestBytes = 32;

class ByteWriter {
  public:
    void Byte(std::uint8_t b) { bytes_.push_back(b); }
    void Varint(std::uint64_t v);
    void Zigzag(std::int64_t v);
    void Float(float v);
    void Double(double v);
    void String(const std::string& s);
    std::vector<std::uint8_t>& bytes() { return bytes_; }

  private:
    template <class Bits>
    void Little(Bits bits);

    std::vector<std::uint8_t> bytes_;
};

// Reads what ByteWriter wrote. Every read is bounded by the bytes there are; a read past the
// end leaves the reader exhausted and answers false.
class ByteReader {
  public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Byte(std::uint8_t& b);
    bool Varint(std::uint64_t& v);
    bool Zigzag(std::int64_t& v);
    bool Float(float& v);
    bool Double(double& v);
    bool String(std::string& s, std::size_t limit);
    bool Skip(std::size_t n);
    std::size_t offset() const { return offset_; }
    std::size_t remaining() const { return size_ - offset_; }
    // The last read failed because a string or count was over its limit, not for want of bytes.
    bool overLimit() const { return overLimit_; }

  private:
    template <class Bits>
    bool Little(Bits& bits);
    // Out of bytes: nothing more can be read.
    bool Exhaust() {
        offset_ = size_;
        return false;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t offset_ = 0;
    bool overLimit_ = false;
};

void EncodeHeader(const Header& header, ByteWriter& out);
// Empty when the header read whole and sound; else why not. `cut` tells a header that ran out
// of bytes from one that holds nonsense.
std::string DecodeHeader(ByteReader& in, Header& header, bool& cut);

// Encodes records against the one before, as the reader decodes them.
class RecordEncoder {
  public:
    explicit RecordEncoder(const Header& header);
    void Encode(const FrameInput& input, bool end, ByteWriter& out);

  private:
    double step_ = 0;
    ScreenSize screen_;
    std::int64_t day_;
};

enum class Decoded { Frame, End, Cut, Damaged };

class RecordDecoder {
  public:
    explicit RecordDecoder(const Header& header);
    // One record into `input`; Damaged sets `why`.
    Decoded Decode(ByteReader& in, FrameInput& input, std::string& why);

  private:
    double step_ = 0;
    ScreenSize screen_;
    std::int64_t day_;
};

}  // namespace engine::replay
