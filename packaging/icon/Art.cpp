/*
 * Builds the icon as a list of shapes in which the order of appending is the order of stacking:
 * background, arena, shadows, trail, fighters, spark. Coordinates are design units with y growing
 * downward, so moving a call changes what covers what, not only where it stands in the code.
 */
#include "packaging/icon/Art.h"

#include <cmath>
#include <numbers>

namespace icon {
namespace {

constexpr Colour kNight{0x27, 0x30, 0x6b};
constexpr Colour kArena{0x7c, 0x8c, 0xff};
constexpr Colour kArenaEdge{0xb4, 0xbe, 0xff};
constexpr Colour kShadow{0x0b, 0x0d, 0x26, 0.45f};
constexpr Colour kTrail{0xff, 0xff, 0xff, 0.55f};
constexpr Colour kPlayer{0xff, 0x8c, 0x42};
constexpr Colour kOpponent{0x2e, 0xe6, 0xc5};
constexpr Colour kEyeWhite{0xff, 0xff, 0xff};
constexpr Colour kPupil{0x1b, 0x1b, 0x2f};
constexpr Colour kSpark{0xff, 0xd4, 0x47};

// A burst with `spikes` points between two radii, the first pointing up.
Shape Star(Point centre, double outer, double inner, int spikes, Colour fill) {
    // Corners alternate between the two radii, pi / spikes apart, and the quarter turn taken off
    // puts the first one on top. With 8 spikes that is 16 corners, 22.5 degrees apart; around
    // {138, 118} with an outer radius of 24, the first is {138, 94}.
    std::vector<Point> corners;
    for (int i = 0; i < spikes * 2; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double angle = std::numbers::pi * i / spikes - std::numbers::pi / 2;
        corners.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return Polygon(std::move(corners), fill);
}

// A round fighter with one eye turned toward the other.
void Fighter(std::vector<Shape>& art, Point at, double r, Colour body, double look) {
    art.push_back(Circle(at.x, at.y, r, body));
    // The sign of look picks the side the eye is on: 1 for right, -1 for left. For the player at x
    // 92 with r 40, the eye sits at 108.8 and the pupil 4 further on, at 112.8.
    const double eyeX = at.x + look * r * 0.42;
    const double eyeY = at.y - r * 0.22;
    art.push_back(Circle(eyeX, eyeY, r * 0.28, kEyeWhite));
    art.push_back(Circle(eyeX + look * r * 0.1, eyeY + r * 0.02, r * 0.13, kPupil));
}

}  // namespace

std::vector<Shape> IconArt() {
    std::vector<Shape> art;
    art.push_back(RoundedRect(8, 8, 240, 240, 52, kNight));
    art.push_back(RoundedRect(30, 198, 196, 26, 13, kArena));
    art.push_back(RoundedRect(40, 198, 176, 6, 3, kArenaEdge));
    // The arena's top is at y 198 while the fighters' lowest points are at 160 and 180, so each
    // shadow lies apart from its fighter, which reads as being in the air.
    art.push_back(Ellipse(92, 201, 30, 5, kShadow));
    art.push_back(Ellipse(176, 201, 22, 4, kShadow));

    // The player's hop: dots along the arc it came in on, and streaks of its dash.
    for (const Point dot : {Point{30, 186}, Point{36, 166}, Point{44, 148}})
        art.push_back(Circle(dot.x, dot.y, 4, kTrail));
    art.push_back(RoundedRect(22, 104, 24, 7, 3.5, kTrail));
    art.push_back(RoundedRect(14, 121, 30, 7, 3.5, kTrail));
    art.push_back(RoundedRect(24, 138, 20, 7, 3.5, kTrail));

    Fighter(art, {92, 120}, 40, kPlayer, 1);
    Fighter(art, {178, 148}, 32, kOpponent, -1);
    // Added last because it overlaps both fighters: it reaches from x 114 to 162, and the gap
    // between them is only 132 to 146.
    art.push_back(Star({138, 118}, 24, 10, 8, kSpark));
    return art;
}

}  // namespace icon
