#pragma once

#include <string>
#include <vector>

namespace icon {

struct Colour {
    unsigned char r = 0, g = 0, b = 0;
    float alpha = 1;
};

struct Point {
    double x = 0, y = 0;
};

// One filled figure of the drawing, in design units (the drawing is kDesignSize square, y down).
struct Shape {
    enum class Kind { Ellipse, RoundedRect, Polygon };
    Kind kind = Kind::Ellipse;
    // Ellipse: centre and radii. Rounded rectangle: top-left corner, size and corner radius.
    double x = 0, y = 0, w = 0, h = 0, radius = 0;
    std::vector<Point> points;  // polygon corners
    Colour fill;

    bool Contains(double px, double py) const;
    std::string Svg() const;
};

inline constexpr double kDesignSize = 256;

Shape Circle(double cx, double cy, double r, Colour fill);
Shape Ellipse(double cx, double cy, double rx, double ry, Colour fill);
Shape RoundedRect(double x, double y, double w, double h, double radius, Colour fill);
Shape Polygon(std::vector<Point> points, Colour fill);

}  // namespace icon
