#include "config/icon.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace quorvel::config {
namespace {

struct Rgb {
  double r, g, b;
};

constexpr Rgb kNavy{11, 20, 32};
constexpr Rgb kAmber{245, 166, 35};
constexpr Rgb kLight{236, 241, 247};
constexpr int kSamples = 4;  // per axis and pixel

// Distance from point p to the segment a-b.
double segment_distance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

bool in_capsule(double x, double y, double ax, double ay, double bx, double by, double radius) {
  return segment_distance(x, y, ax, ay, bx, by) <= radius;
}

// The field: a square with rounded corners filling the image.
bool in_field(double x, double y) {
  constexpr double kRadius = 0.2;
  const double cx = std::clamp(x, kRadius, 1 - kRadius);
  const double cy = std::clamp(y, kRadius, 1 - kRadius);
  return std::hypot(x - cx, y - cy) <= kRadius;
}

// The aircraft, nose up: fuselage, straight high wing, tail plane and fin.
bool in_aircraft(double x, double y) {
  return in_capsule(x, y, 0.5, 0.25, 0.5, 0.74, 0.05) ||     // fuselage
         in_capsule(x, y, 0.29, 0.45, 0.71, 0.45, 0.045) ||  // wing
         in_capsule(x, y, 0.40, 0.73, 0.60, 0.73, 0.035);    // tail plane
}

// Two pairs of arcs around the aircraft, one pair to each side, 70 degrees wide each.
bool in_arcs(double x, double y) {
  constexpr double kHalfWidth = 0.03;
  constexpr double kHalfSpan = 35.0 * std::numbers::pi / 180.0;
  const double dx = x - 0.5, dy = y - 0.5;
  const double r = std::hypot(dx, dy);
  const double angle = std::atan2(dy, std::abs(dx));  // folded onto the right-hand side
  if (std::abs(angle) > kHalfSpan) return false;
  return std::abs(r - 0.31) <= kHalfWidth || std::abs(r - 0.41) <= kHalfWidth;
}

}  // namespace

std::vector<std::uint8_t> draw_icon(int size) {
  if (size <= 0 || size > 1024) throw std::invalid_argument("icon size out of range");
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      // Premultiplied sums over the samples of this pixel.
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double x = (px + (sx + 0.5) / kSamples) / size;
          const double y = (py + (sy + 0.5) / kSamples) / size;
          if (!in_field(x, y)) continue;
          const Rgb c = in_aircraft(x, y) ? kLight : in_arcs(x, y) ? kAmber : kNavy;
          r += c.r;
          g += c.g;
          b += c.b;
          a += 1;
        }
      }
      auto* out = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
      const auto channel = [&](double sum) {
        return static_cast<std::uint8_t>(a > 0 ? std::lround(sum / a) : 0);
      };
      out[0] = channel(r);
      out[1] = channel(g);
      out[2] = channel(b);
      out[3] = static_cast<std::uint8_t>(std::lround(255.0 * a / (kSamples * kSamples)));
    }
  }
  return rgba;
}

}  // namespace quorvel::config
