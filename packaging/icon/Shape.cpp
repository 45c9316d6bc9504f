/*
 * Describes the shapes once for two uses: Contains answers point tests, and Svg writes the same
 * geometry as an element. A change to one has to be matched in the other, or the two pictures
 * drift apart. The meaning of x, y, w and h depends on the kind: centre and radii for an ellipse,
 * top left corner and size for a rounded rectangle.
 */
#include "packaging/icon/Shape.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace icon {
namespace {

std::string Fill(const Colour& c) {
    std::string fill = fmt::format("fill=\"#{:02x}{:02x}{:02x}\"", c.r, c.g, c.b);
    // An opaque colour gets no opacity attribute, as SVG's default is 1; an alpha of 0.45 adds
    // fill-opacity="0.45".
    if (c.alpha < 1) fill += fmt::format(" fill-opacity=\"{:.2f}\"", c.alpha);
    return fill;
}

// Even-odd rule, which is also what the SVG element is told to use.
bool PolygonContains(const std::vector<Point>& points, double px, double py) {
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is tested too. With no points
    // the loop body does not run, and the wrapped index is not used.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Point& a = points[i];
        const Point& b = points[j];
        // Counts edges crossed by a ray going right from the point. The first test also skips
        // horizontal edges, which keeps the division from being by zero. For an edge from {0, 0}
        // to {10, 10} and py 5 the crossing is at x 5, so px 3 flips the result and px 7 does not.
        if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

}  // namespace

bool Shape::Contains(double px, double py) const {
    switch (kind) {
        case Kind::Ellipse: {
            const double dx = (px - x) / w;
            const double dy = (py - y) / h;
            return dx * dx + dy * dy <= 1;
        }
        case Kind::RoundedRect: {
            if (px < x || py < y || px > x + w || py > y + h) return false;
            // Distance into the corner square decides; elsewhere the rectangle is solid.
            const double cx = std::clamp(px, x + radius, x + w - radius);
            const double cy = std::clamp(py, y + radius, y + h - radius);
            // For the rectangle at {30, 198}, 196 by 26 with radius 13, the point {31, 199} clamps
            // to {43, 211}, about 17 away, and is outside; {100, 199} clamps to {100, 211}, 12
            // away, and is inside.
            return std::hypot(px - cx, py - cy) <= radius;
        }
        case Kind::Polygon:
            return PolygonContains(points, px, py);
    }
    return false;
}

std::string Shape::Svg() const {
    switch (kind) {
        case Kind::Ellipse:
            return fmt::format(
                "<ellipse cx=\"{:.6g}\" cy=\"{:.6g}\" rx=\"{:.6g}\" ry=\"{:.6g}\" {}/>", x, y, w, h,
                Fill(fill));
        case Kind::RoundedRect:
            return fmt::format(
                "<rect x=\"{:.6g}\" y=\"{:.6g}\" width=\"{:.6g}\" height=\"{:.6g}\" rx=\"{:.6g}\" "
                "{}/>",
                x, y, w, h, radius, Fill(fill));
        case Kind::Polygon: {
            // Corners are written with six significant digits, so they can differ very slightly
            // from those that Contains tests.
            std::string corners;
            for (const Point& p : points)
                corners += fmt::format("{}{:.6g},{:.6g}", corners.empty() ? "" : " ", p.x, p.y);
            return fmt::format("<polygon points=\"{}\" fill-rule=\"evenodd\" {}/>", corners,
                               Fill(fill));
        }
    }
    return {};
}

Shape Circle(double cx, double cy, double r, Colour fill) {
    return Ellipse(cx, cy, r, r, fill);
}

Shape Ellipse(double cx, double cy, double rx, double ry, Colour fill) {
    return {.kind = Shape::Kind::Ellipse,
            .x = cx,
            .y = cy,
            .w = rx,
            .h = ry,
            .points = {},
            .fill = fill};
}

Shape RoundedRect(double x, double y, double w, double h, double radius, Colour fill) {
    // The radius is capped at half the shorter side, since clamp in Contains needs its lower bound
    // not above its upper one. A radius of 20 on a 176 by 6 bar becomes 3.
    return {.kind = Shape::Kind::RoundedRect,
            .x = x,
            .y = y,
            .w = w,
            .h = h,
            .radius = std::min({radius, w / 2, h / 2}),
            .points = {},
            .fill = fill};
}

Shape Polygon(std::vector<Point> points, Colour fill) {
    return {.kind = Shape::Kind::Polygon, .points = std::move(points), .fill = fill};
}

}  // namespace icon
