/*
 * Turns a replay's header and per-frame input into bytes and back. The decoders read fields in
 * exactly the order the encoders write them, so the two sides have to change together.
 * RecordEncoder and RecordDecoder both start from the header's screen and day and a step of zero,
 * then carry the latest values along, which is why records must be decoded in order from the
 * first. Decoding checks counts, ranges and command lines as it goes, and tells input that stops
 * short from input that is damaged.
 */
#include "engine/replay/RecordCodec.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

#include <fmt/format.h>

namespace engine::replay {
namespace {

// Far more than any run has; past these a count or length is damage, not data.
constexpr std::uint64_t kMaxCount = 1u << 20;
// About 16.8 million bytes, for the keys and texts of saved values; the build and the options get
// the much smaller kMaxName.
constexpr std::size_t kMaxHeaderString = 1u << 24;
constexpr std::size_t kMaxName = 4096;
// Steps of this many seconds or more are written whole.
constexpr double kMaxNanosStep = 1e6;

// The byte ahead of a saved value that says how to read it. The numbers are part of the stored
// format, so renumbering them would misread existing replays.
enum PrefsType : std::uint8_t { kInt = 0, kFloat = 1, kString = 2 };

// A step that is a whole number of nanoseconds, as a clock counting them divides it out: then
// the varint of that number gives back this very double in half the bytes.
std::optional<std::uint64_t> Nanoseconds(double step) {
    // Written as a negation so that NaN, which fails every comparison, is turned away before it
    // reaches llround.
    if (!(step >= 0 && step < kMaxNanosStep)) return std::nullopt;
    const auto n = static_cast<std::uint64_t>(std::llround(step * 1e9));
    // A step of 0.016 gives n = 16000000, which divides back to the same bits and fits four varint
    // bytes. A step of 1.0 / 60 gives 16666667, which divides back to a different double and is
    // refused. So is -0.0, because 0 / 1e9 is +0.0.
    if (std::bit_cast<std::uint64_t>(static_cast<double>(n) / 1e9) !=
        std::bit_cast<std::uint64_t>(step)) {
        return std::nullopt;
    }
    return n;
}

// Called only for lists that hold something: ReadLines takes a count of zero as damage.
void WriteLines(const std::vector<std::string>& lines, ByteWriter& out) {
    out.Varint(lines.size());
    for (const std::string& line : lines)
        out.String(line);
}

bool SameScreen(ScreenSize a, ScreenSize b) {
    return a.width == b.width && a.height == b.height;
}

// Compared in 64 bits, before the narrowing to int, so a huge number cannot wrap into a plausible
// side.
bool ValidSide(std::uint64_t side) {
    return side >= 1 && side <= static_cast<std::uint64_t>(kMaxScreenSide);
}

}  // namespace

// In "3 speed 0.5", digits is 1, a space stands there and another follows the member. An empty
// line or one of digits alone gives npos and fails. Only the shape is checked; whether the option
// exists comes out when the line is repeated.
bool IsPanelUse(const std::string& line) {
    const std::size_t digits = line.find_first_not_of("0123456789");
    return digits > 0 && digits != std::string::npos && line[digits] == ' ' &&
           line.find(' ', digits + 1) != std::string::npos;
}

bool IsReplayedAction(const std::string& line) {
    // The space belongs to the match, so a longer word such as "raised" does not pass.
    for (const char* command : {"raise ", "debug ", "autoplay "}) {
        if (line.starts_with(command)) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Bytes

void ByteWriter::Varint(std::uint64_t v) {
    // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
    // 0x02. Zero skips the loop and still takes one byte.
    while (v >= 0x80) {
        bytes_.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    bytes_.push_back(static_cast<std::uint8_t>(v));
}

// Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
// become 0, 1, 2, 3. The shift by 63 gives all ones for a negative v and zero otherwise.
void ByteWriter::Zigzag(std::int64_t v) {
    Varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}

// Shifting puts the low byte first whatever the machine's own byte order.
template <class Bits>
void ByteWriter::Little(Bits bits) {
    for (std::size_t i = 0; i < sizeof bits; ++i)
        bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void ByteWriter::Float(float v) {
    Little(std::bit_cast<std::uint32_t>(v));
}

void ByteWriter::Double(double v) {
    Little(std::bit_cast<std::uint64_t>(v));
}

void ByteWriter::String(const std::string& s) {
    Varint(s.size());
    bytes_.insert(bytes_.end(), s.begin(), s.end());
}

bool ByteReader::Byte(std::uint8_t& b) {
    if (offset_ >= size_) return false;
    b = data_[offset_++];
    return true;
}

bool ByteReader::Varint(std::uint64_t& v) {
    v = 0;
    // The shift runs from 0 to 63 in sevens, so at most ten bytes are read, as many as the largest
    // 64-bit number needs.
    for (int shift = 0; shift < 64; shift += 7) {
        std::uint8_t b = 0;
        if (!Byte(b)) return false;
        v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) return true;
    }
    overLimit_ = true;  // ten bytes and more to come: no number of ours
    return false;
}

bool ByteReader::Zigzag(std::int64_t& v) {
    std::uint64_t u = 0;
    if (!Varint(u)) return false;
    // Undoes the writer's folding: u = 3 gives 1 ^ -1 = -2, and u = 4 gives 2 ^ 0 = 2.
    v = static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1);
    return true;
}

template <class Bits>
bool ByteReader::Little(Bits& bits) {
    // Checked for the whole width first, so a value whose bytes are only partly there is not half
    // read.
    if (remaining() < sizeof bits) return Exhaust();
    bits = 0;
    for (std::size_t i = 0; i < sizeof bits; ++i)
        bits |= static_cast<Bits>(data_[offset_++]) << (8 * i);
    return true;
}

bool ByteReader::Float(float& v) {
    std::uint32_t bits = 0;
    if (!Little(bits)) return false;
    v = std::bit_cast<float>(bits);
    return true;
}

bool ByteReader::Double(double& v) {
    std::uint64_t bits = 0;
    if (!Little(bits)) return false;
    v = std::bit_cast<double>(bits);
    return true;
}

bool ByteReader::String(std::string& s, std::size_t limit) {
    std::uint64_t length = 0;
    if (!Varint(length)) return false;
    // The limit is tested before the remaining bytes, so an absurd length counts as damage even
    // when the input also ends too early. Both tests come before the text is allocated.
    if (length > limit) {
        overLimit_ = true;
        return false;
    }
    if (length > remaining()) return Exhaust();
    s.assign(reinterpret_cast<const char*>(data_ + offset_), static_cast<std::size_t>(length));
    offset_ += static_cast<std::size_t>(length);
    return true;
}

bool ByteReader::Skip(std::size_t n) {
    if (n > remaining()) {
        offset_ = size_;
        return false;
    }
    offset_ += n;
    return true;
}

// ---------------------------------------------------------------------------------------------
// The header

void EncodeHeader(const Header& header, ByteWriter& out) {
    out.String(header.build);
    out.Varint(header.seed);
    out.Varint(static_cast<std::uint64_t>(header.screen.width));
    out.Varint(static_cast<std::uint64_t>(header.screen.height));
    out.Zigzag(header.calendarDay);
    out.Varint(header.options.size());
    for (const auto& [name, value] : header.options) {
        out.String(name);
        out.String(value);
    }
    out.Varint(header.prefs.size());
    for (const auto& [key, value] : header.prefs) {
        out.String(key);
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            out.Byte(kInt);
            out.Zigzag(*i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            out.Byte(kFloat);
            out.Float(*f);
        } else {
            out.Byte(kString);
            out.String(std::get<std::string>(value));
        }
    }
}

// Fills the header as it reads, so after a failure it holds the fields read so far. Options and
// saved values are appended, so it should arrive with none.
std::string DecodeHeader(ByteReader& in, Header& header, bool& cut) {
    cut = false;
    // A read that fails for want of bytes is a cut; one over its limits is damage.
    auto failed = [&](const char* what) {
        cut = !in.overLimit();
        return std::string(what);
    };
    std::uint64_t seed = 0, width = 0, height = 0, count = 0;
    if (!in.String(header.build, kMaxName)) return failed("its build");
    if (!in.Varint(seed)) return failed("its seed");
    // Tested before the cast, which would turn 4294967296 into seed 0. This is a plain return, not
    // failed(), so cut stays false.
    if (seed > UINT32_MAX) return "its seed is out of range";
    header.seed = static_cast<std::uint32_t>(seed);
    if (!in.Varint(width) || !in.Varint(height)) return failed("its screen");
    if (!ValidSide(width) || !ValidSide(height)) return "its screen size is out of range";
    header.screen = {static_cast<int>(width), static_cast<int>(height)};
    if (!in.Zigzag(header.calendarDay)) return failed("its calendar day");
    if (!in.Varint(count)) return failed("its options");
    if (count > kMaxCount) return "it counts more options than any run has";
    // Nothing is reserved from the count: a false one costs no memory, since the reads fail once
    // the bytes run out.
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string name, value;
        if (!in.String(name, kMaxName) || !in.String(value, kMaxName)) {
            return failed("its options");
        }
        header.options.emplace_back(std::move(name), std::move(value));
    }
    if (!in.Varint(count)) return failed("its saved values");
    if (count > kMaxCount) return "it counts more saved values than any store holds";
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string key;
        std::uint8_t type = 0;
        if (!in.String(key, kMaxHeaderString) || !in.Byte(type)) return failed("its saved values");
        if (type == kInt) {
            std::int64_t v = 0;
            if (!in.Zigzag(v)) return failed("its saved values");
            if (v < INT32_MIN || v > INT32_MAX) return "a saved whole number is out of range";
            header.prefs.emplace_back(std::move(key), static_cast<std::int32_t>(v));
        } else if (type == kFloat) {
            float v = 0;
            if (!in.Float(v)) return failed("its saved values");
            header.prefs.emplace_back(std::move(key), v);
        } else if (type == kString) {
            std::string v;
            if (!in.String(v, kMaxHeaderString)) return failed("its saved values");
            header.prefs.emplace_back(std::move(key), std::move(v));
        } else {
            return fmt::format("a saved value has the unknown type {}", type);
        }
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// Records

RecordEncoder::RecordEncoder(const Header& header)
    : screen_(header.screen), day_(header.calendarDay) {}

// An end record can carry commands, a screen or a day from after the last frame. A step, events
// and panel uses belong to a frame, so they are held back here and refused by the decoder.
void RecordEncoder::Encode(const FrameInput& input, bool end, ByteWriter& out) {
    std::uint32_t flags = end ? flag::kEnd : 0;
    // Compared by bits: a step of -0 must come back as it went in.
    const bool newStep =
        std::bit_cast<std::uint64_t>(input.step) != std::bit_cast<std::uint64_t>(step_);
    const std::optional<std::uint64_t> nanos = Nanoseconds(input.step);
    // At most one of the two step flags is set. Since step_ starts at 0, a first step of +0 is
    // left out as unchanged.
    if (!end && newStep) flags |= nanos ? flag::kStepNanos : flag::kStep;
    if (!end && !input.pointer.empty()) flags |= flag::kPointer;
    if (!end && !input.keys.empty()) flags |= flag::kKeys;
    if (!SameScreen(input.screen, screen_)) flags |= flag::kScreen;
    if (input.calendarDay != day_) flags |= flag::kDay;
    if (!input.actions.empty()) flags |= flag::kActions;
    if (!end && !input.panel.empty()) flags |= flag::kPanel;
    out.Varint(flags);
    if (flags & flag::kStep) out.Double(input.step);
    if (flags & flag::kStepNanos) out.Varint(*nanos);
    // Moves only when a step was written, because the decoder learns of no other; otherwise a
    // later step could be left out wrongly.
    if (flags & (flag::kStep | flag::kStepNanos)) step_ = input.step;
    if (flags & flag::kPointer) {
        out.Varint(input.pointer.size());
        for (const PointerEvent& e : input.pointer) {
            out.Byte(static_cast<std::uint8_t>(e.action));
            out.Float(e.x);
            out.Float(e.y);
        }
    }
    if (flags & flag::kKeys) {
        out.Varint(input.keys.size());
        // The key number takes the low seven bits and pressed the top one, so key 5 is 0x85 when
        // pressed and 0x05 when released. Key numbers must stay below 128.
        for (const KeyEvent& e : input.keys)
            out.Byte(static_cast<std::uint8_t>(static_cast<int>(e.key) | (e.pressed ? 0x80 : 0)));
    }
    if (flags & flag::kScreen) {
        out.Varint(static_cast<std::uint64_t>(input.screen.width));
        out.Varint(static_cast<std::uint64_t>(input.screen.height));
        screen_ = input.screen;
    }
    if (flags & flag::kDay) {
        out.Zigzag(input.calendarDay);
        day_ = input.calendarDay;
    }
    if (flags & flag::kActions) WriteLines(input.actions, out);
    if (flags & flag::kPanel) WriteLines(input.panel, out);
}

namespace {

// A count, then that many lines that `sound` accepts.
Decoded ReadLines(ByteReader& in, std::vector<std::string>& lines,
                  bool (*sound)(const std::string&), std::string& why) {
    std::uint64_t count = 0;
    if (!in.Varint(count))
        return in.overLimit() ? (why = "a count is unreadable", Decoded::Damaged) : Decoded::Cut;
    // Zero is impossible because the flag for a list is set only when the list has lines.
    if (count == 0 || count > kMaxCount) {
        why = "a frame has an impossible count of commands";
        return Decoded::Damaged;
    }
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string line;
        if (!in.String(line, kMaxActionBytes)) {
            if (!in.overLimit()) return Decoded::Cut;
            why = "a recorded command is longer than any script line";
            return Decoded::Damaged;
        }
        // The caller's test keeps out lines of the wrong sort, such as a panel use among the
        // commands.
        if (!sound(line)) {
            why = "a recorded command is none a replay carries out";
            return Decoded::Damaged;
        }
        lines.push_back(std::move(line));
    }
    return Decoded::Frame;
}

}  // namespace

RecordDecoder::RecordDecoder(const Header& header)
    : screen_(header.screen), day_(header.calendarDay) {}

// Only Frame and End mean that input is complete. After Cut or Damaged, input and the carried
// step, screen and day may be partly updated, so decoding cannot go on from there.
Decoded RecordDecoder::Decode(ByteReader& in, FrameInput& input, std::string& why) {
    // For varints, which can fail in both ways. Fixed-size reads fail only for want of bytes and
    // return Cut directly.
    const auto cutOrDamaged = [&](const char* what) {
        if (!in.overLimit()) return Decoded::Cut;
        why = fmt::format("its {} are out of bounds", what);
        return Decoded::Damaged;
    };
    input = FrameInput{};
    std::uint64_t flags = 0;
    if (!in.Varint(flags)) return cutOrDamaged("flags");
    const bool end = flags & flag::kEnd;
    constexpr std::uint32_t frameOnly =
        flag::kStep | flag::kStepNanos | flag::kPointer | flag::kKeys | flag::kPanel;
    // Refuses unknown bits such as 0x200, both step forms at once (0x41), and an end record with
    // frame parts (0x102). The mask is 64 bits wide so that high bits in the varint are caught
    // too.
    if ((flags & ~std::uint64_t{flag::kKnown}) ||
        (flags & flag::kStep && flags & flag::kStepNanos) || (end && (flags & frameOnly))) {
        why = fmt::format("a record has the impossible flags 0x{:02X}", flags);
        return Decoded::Damaged;
    }
    if (flags & flag::kStep) {
        double step = 0;
        if (!in.Double(step)) return Decoded::Cut;
        // -0.0 is not below zero, so it passes and keeps its sign.
        if (!std::isfinite(step) || step < 0) {
            why = fmt::format("a frame has the step {}", step);
            return Decoded::Damaged;
        }
        step_ = step;
    }
    if (flags & flag::kStepNanos) {
        std::uint64_t nanos = 0;
        if (!in.Varint(nanos)) return cutOrDamaged("steps");
        // The bound is 1e15, below 2^53, so each count allowed here converts to double exactly.
        if (nanos >= static_cast<std::uint64_t>(kMaxNanosStep * 1e9)) {
            why = "a frame has a step of more than a million seconds";
            return Decoded::Damaged;
        }
        // Has to be the same division that Nanoseconds tested, or the double would not come back
        // bit for bit.
        step_ = static_cast<double>(nanos) / 1e9;
    }
    // Set whether or not a step was in the record: without one, the previous step holds. The
    // screen and the day below work the same way.
    input.step = step_;
    std::uint64_t count = 0;
    if (flags & flag::kPointer) {
        if (!in.Varint(count)) return cutOrDamaged("pointer events");
        if (count == 0 || count > kMaxCount) {
            why = "a frame has an impossible count of pointer events";
            return Decoded::Damaged;
        }
        for (std::uint64_t i = 0; i < count; ++i) {
            std::uint8_t action = 0;
            PointerEvent e;
            if (!in.Byte(action) || !in.Float(e.x) || !in.Float(e.y)) return Decoded::Cut;
            // The raw byte is compared before the cast, so a number past Move never becomes a
            // PointerAction.
            if (action > static_cast<std::uint8_t>(PointerAction::Move) || !std::isfinite(e.x) ||
                !std::isfinite(e.y)) {
                why = "a pointer event is unreadable";
                return Decoded::Damaged;
            }
            e.action = static_cast<PointerAction>(action);
            input.pointer.push_back(e);
        }
    }
    if (flags & flag::kKeys) {
        if (!in.Varint(count)) return cutOrDamaged("key events");
        if (count == 0 || count > kMaxCount) {
            why = "a frame has an impossible count of key events";
            return Decoded::Damaged;
        }
        for (std::uint64_t i = 0; i < count; ++i) {
            std::uint8_t b = 0;
            if (!in.Byte(b)) return Decoded::Cut;
            // The pressed bit is masked off first, so the range test sees the key number alone.
            if ((b & 0x7f) >= kKeyCount) {
                why = fmt::format("a key event names the unknown key {}", b & 0x7f);
                return Decoded::Damaged;
            }
            input.keys.push_back({static_cast<Key>(b & 0x7f), (b & 0x80) != 0});
        }
    }
    if (flags & flag::kScreen) {
        std::uint64_t width = 0, height = 0;
        if (!in.Varint(width) || !in.Varint(height)) return cutOrDamaged("screen sides");
        if (!ValidSide(width) || !ValidSide(height)) {
            why = "a screen size is out of range";
            return Decoded::Damaged;
        }
        screen_ = {static_cast<int>(width), static_cast<int>(height)};
    }
    input.screen = screen_;
    if (flags & flag::kDay) {
        if (!in.Zigzag(day_)) return cutOrDamaged("calendar days");
    }
    input.calendarDay = day_;
    if (flags & flag::kActions) {
        // ReadLines has already set why if the lines are damaged, so its answer is passed on as it
        // is.
        if (const Decoded got = ReadLines(in, input.actions, IsReplayedAction, why);
            got != Decoded::Frame) {
            return got;
        }
    }
    if (flags & flag::kPanel) {
        if (const Decoded got = ReadLines(in, input.panel, IsPanelUse, why);
            got != Decoded::Frame) {
            return got;
        }
    }
    return end ? Decoded::End : Decoded::Frame;
}

}  // namespace engine::replay
