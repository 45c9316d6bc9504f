#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// What the rest of the game may read of the frames a window showed: the pixels for a
// screenshot and the counts for the state. The renderer of a windowed run is the one.
class ShownFrames {
  public:
    // Null in a headless run.
    static ShownFrames* Find() { return current_; }

    // The frame last shown, four bytes a pixel, rows from the top. False before the first.
    virtual bool ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) const = 0;
    // Draw calls of the last frame shown, everything included.
    virtual int drawCalls() const = 0;
    virtual std::int64_t framesShown() const = 0;

  protected:
    ShownFrames() = default;
    ~ShownFrames() = default;
    static void SetCurrent(ShownFrames* frames) { current_ = frames; }

  private:
    static ShownFrames* current_;
};

}  // namespace engine
