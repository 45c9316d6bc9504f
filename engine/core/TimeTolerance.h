#pragma once

namespace engine {

// How far short of a length of game time a wait or a tween may be and still be due. Game time
// is a sum of frame steps, which rounds (sixty steps of 1/60 fall a hair short of one second),
// and lengths mostly come in single precision, where 0.1f is a little more than 0.1: six frames
// of 1/60 s must still make a 0.1 s wait. A float is within 6e-8 of the length meant, so 1.2e-7
// of the length covers it with room to spare, and stays far below a frame for any length a
// game waits for.
constexpr double TimeSlack(double seconds) {
    return 1e-9 + (seconds < 0 ? -seconds : seconds) * 1.2e-7;
}

// Whether elapsed seconds of game time complete a wait of the given length.
constexpr bool TimeIsUp(double elapsed, double seconds) {
    return elapsed + TimeSlack(seconds) >= seconds;
}

}  // namespace engine
