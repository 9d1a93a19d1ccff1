/*
 * Paints round icons, character faces and pop-up shapes in code and keeps the finished sprites for
 * the life of the process. A public method builds a text key and passes it to Once with a drawing
 * callback; Once creates a Painter and runs the callback only when that key has no sprite yet.
 * Callbacks stack shapes through Painter::Fill, so later shapes cover earlier ones. Shapes use
 * unit coordinates with y up and are plain inside-or-outside tests, which Fill turns into soft
 * edges. One mutex guards the shared store and stays held while a picture is drawn.
 */
#include "app/content/InstrumentArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "app/content/Palette.h"

using namespace pb;

namespace {

// Shapes are given in unit coordinates, so a new size rescales the pictures without touching the
// drawing code. One pixel is 1/160 = 0.00625 units.
constexpr int kSize = 160;   // about the size the scene shows them at
constexpr int kSamples = 3;  // per axis, for soft edges

// A shape as a test of a point in unit coordinates (0..1 over the picture, y up), and a box
// that holds it: only pixels that touch the box are tested.
struct Bounds {
    // The box must hold the whole shape: one that is too small crops it, one that is too large
    // only costs time.
    float x0, y0, x1, y1;
};
template <class Test>
struct Shape {
    Bounds box;
    Test inside;
};
// Deduces the type of the lambda, which can't be written out, so Fill can call the test directly
// rather than through a std::function.
template <class Test>
Shape<Test> MakeShape(Bounds box, Test inside) {
    return {box, inside};
}

class Painter {
  public:
    explicit Painter(const std::string& name) : texture_(std::make_shared<Texture>(name, kSize, kSize)) {}

    // Blends c over each pixel in proportion to how much of it the shape covers. Only pixels whose
    // corners disagree are sampled, so strokes must stay wider than a pixel or they can slip
    // between the corners; the thinnest used here, 0.02, is 3.2 pixels.
    template <class Test>
    void Fill(const Shape<Test>& s, Color c) {
        auto& px = texture_->EditPixels();
        const auto& shape = s.inside;
        // A pixel spans [x, x + 1) / kSize; a pixel's width of margin covers rounding in the tests.
        auto first = [](float v) { return std::clamp(int(std::floor(v * kSize)) - 1, 0, kSize); };
        // The end is exclusive. A circle at x 0.6 with radius 0.045 spans pixels 88.8 to 103.2, so
        // first gives 87, last gives 105 and the loop visits 87 to 104. Clamping lets a shape run
        // off the picture.
        auto last = [](float v) { return std::clamp(int(std::ceil(v * kSize)) + 1, 0, kSize); };
        const int x0 = first(s.box.x0), x1 = last(s.box.x1), y0 = first(s.box.y0), y1 = last(s.box.y1);
        if (x0 >= x1 || y0 >= y1) return;
        // The shape at the pixels' corners, a row of them below and above the current row: each
        // corner is tested once, not once for each of the four pixels that share it.
        auto cornerRow = [&](int y, std::vector<char>& row) {
            // A run of n pixels has n + 1 corners, hence the extra entry here and the inclusive
            // loop below.
            row.resize(size_t(x1 - x0 + 1));
            for (int x = x0; x <= x1; ++x) row[size_t(x - x0)] = shape(float(x) / kSize, float(y) / kSize);
        };
        std::vector<char> below, above;
        cornerRow(y0, below);
        for (int y = y0; y < y1; ++y) {
            cornerRow(y + 1, above);
            for (int x = x0; x < x1; ++x) {
                // Inside or outside at all four corners: no edge here, so no need to sample.
                const size_t i = size_t(x - x0);
                // The test yields a bool, stored as 0 or 1, so the sum is the number of corners
                // inside.
                const int corners = below[i] + below[i + 1] + above[i] + above[i + 1];
                int hits = corners == 4 ? kSamples * kSamples : 0;
                if (corners % 4 != 0)
                    for (int sy = 0; sy < kSamples; ++sy)
                        for (int sx = 0; sx < kSamples; ++sx)
                            hits += shape((x + (sx + 0.5f) / kSamples) / kSize,
                                          (y + (sy + 0.5f) / kSamples) / kSize);
                if (!hits) continue;
                // Six hits out of nine turn an opaque colour into alpha 0.67.
                float a = c.a * hits / float(kSamples * kSamples);
                Color under = Texture::Unpack(px[size_t(y) * kSize + x]);
                // Source-over blending with colours that are not premultiplied: each is weighted
                // by its alpha and the sum divided by outA. Alpha 0.5 over 0.5 gives 0.5 + 0.5 *
                // 0.5 = 0.75. The Clear branch avoids dividing by zero.
                float outA = a + under.a * (1 - a);
                Color out = outA > 0 ? Color((c.r * a + under.r * under.a * (1 - a)) / outA,
                                             (c.g * a + under.g * under.a * (1 - a)) / outA,
                                             (c.b * a + under.b * under.a * (1 - a)) / outA, outA)
                                     : Color::Clear();
                px[size_t(y) * kSize + x] = Texture::Pack(out);
            }
            // The corners above this row are the corners below the next one; the old row's storage
            // is overwritten by the next cornerRow call.
            below.swap(above);
        }
    }

    // The sprite shares the painter's texture instead of copying it, so a Fill after this would
    // change the finished picture.
    std::shared_ptr<const Sprite> Finish() {
        auto s = std::make_shared<Sprite>();
        s->name = texture_->name();
        s->texture = texture_;
        s->rect = {0, 0, float(kSize), float(kSize)};
        return s;
    }

  private:
    std::shared_ptr<Texture> texture_;
};

auto Circle(float cx, float cy, float r) {
    return MakeShape({cx - r, cy - r, cx + r, cy + r},
                     [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; });
}
auto Ellipse(float cx, float cy, float rx, float ry) {
    return MakeShape({cx - rx, cy - ry, cx + rx, cy + ry}, [=](float x, float y) {
        return ((x - cx) / rx) * ((x - cx) / rx) + ((y - cy) / ry) * ((y - cy) / ry) <= 1;
    });
}
auto Box(float x0, float y0, float x1, float y1, float radius = 0) {
    return MakeShape({x0, y0, x1, y1}, [=](float x, float y) {
        // qx and qy measure how far the point lies outside the rectangle left after insetting by
        // the radius, and are zero within it. With radius 0.05, an outer corner has qx = qy =
        // 0.05, and 0.005 exceeds 0.0025, so it is cut off. The tiny term stops rounding from
        // eating into the straight edges.
        float qx = std::max({x0 + radius - x, 0.0f, x - (x1 - radius)});
        float qy = std::max({y0 + radius - y, 0.0f, y - (y1 - radius)});
        return x >= x0 && x <= x1 && y >= y0 && y <= y1 && qx * qx + qy * qy <= radius * radius + 1e-9f;
    });
}
// A thick segment from (x0, y0) to (x1, y1).
auto Stick(float x0, float y0, float x1, float y1, float width) {
    const float w = width / 2;
    // Half the width is added all round because the rounded ends reach past both end points.
    const Bounds box{std::min(x0, x1) - w, std::min(y0, y1) - w, std::max(x0, x1) + w, std::max(y0, y1) + w};
    return MakeShape(box, [=](float x, float y) {
        float dx = x1 - x0, dy = y1 - y0;
        // Finds the nearest point on the segment; clamping t to 0..1 is what rounds the ends. The
        // two end points must differ, as their squared distance is the divisor.
        float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        float px = x0 + t * dx - x, py = y0 + t * dy - y;
        return px * px + py * py <= width * width / 4;
    });
}
auto Triangle(float ax, float ay, float bx, float by, float cx, float cy) {
    const Bounds box{std::min({ax, bx, cx}), std::min({ay, by, cy}), std::max({ax, bx, cx}),
                     std::max({ay, by, cy})};
    // A point is inside when it is on the same side of all three edges, or on an edge. Either
    // winding works, and both are used: the home icon's roof runs clockwise, the pointy ears
    // anticlockwise.
    return MakeShape(box, [=](float x, float y) {
        auto side = [&](float x0, float y0, float x1, float y1) {
            return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0);
        };
        float d1 = side(ax, ay, bx, by), d2 = side(bx, by, cx, cy), d3 = side(cx, cy, ax, ay);
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        return !(neg && pos);
    });
}
auto Ring(float cx, float cy, float r0, float r1) {
    return MakeShape({cx - r1, cy - r1, cx + r1, cy + r1}, [=](float x, float y) {
        float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d <= r1 * r1 && d >= r0 * r0;
    });
}
auto Star(float cx, float cy, float outer, float inner) {
    return MakeShape({cx - outer, cy - outer, cx + outer, cy + outer}, [=](float x, float y) {
        // Subtracting a quarter turn measures the angle from straight up, so one point of the star
        // faces upwards.
        float a = std::atan2(y - cy, x - cx) - 3.14159265f / 2;
        float r = std::hypot(x - cx, y - cy);
        float sector = 2 * 3.14159265f / 5;
        // The remainder lies within 36 degrees either side of the nearest point, so t runs from 0
        // to 1. With outer 0.48 and inner 0.22, an angle of 18 degrees gives t = 0.5 and a limit
        // of 0.35.
        float t = std::fabs(std::remainder(a, sector)) / (sector / 2);  // 0 at a point, 1 between
        return r <= outer + (inner - outer) * t;
    });
}

const Color kWood = Color::Hex(0x9C5B2E);
const Color kDark = Palette::Ink;
const Color kMetal = Color::Hex(0xFFC93C);

// The white veil stops short of the edge, leaving a rim of the full tile colour from 0.43 to 0.49.
// Inside it, a channel of 0.5 becomes 0.22 + 0.78 * 0.5 = 0.61.
void Tile(Painter& p, Color tile) {
    p.Fill(Circle(0.5f, 0.5f, 0.49f), tile);
    p.Fill(Circle(0.5f, 0.5f, 0.43f), Color(1, 1, 1, 0.22f));
}

// Draws over whatever the painter already holds. An unknown name draws nothing, which leaves Icon
// with a bare tile.
void DrawInstrument(Painter& p, const std::string& name) {
    if (name == "Piano") {
        p.Fill(Box(0.2f, 0.3f, 0.8f, 0.7f, 0.05f), kDark);
        for (int i = 0; i < 5; ++i)
            p.Fill(Box(0.23f + i * 0.109f, 0.33f, 0.32f + i * 0.109f, 0.62f, 0.02f), Palette::White);
        // Black keys straddle the gaps between white ones: key 0 covers 0.30 to 0.35 over the gap
        // from 0.32 to 0.339. Gap 2 has none, as between E and F.
        for (int i : {0, 1, 3}) p.Fill(Box(0.3f + i * 0.109f, 0.46f, 0.35f + i * 0.109f, 0.62f), kDark);
    } else if (name == "Xylophone") {
        const Color bars[] = {Palette::Berry, Palette::Orange, Palette::Sun, Palette::Mint, Palette::Ocean};
        for (int i = 0; i < 5; ++i) {
            // Bars shrink from 0.42 to 0.22 in height and stay centred on y = 0.5.
            float h = 0.42f - i * 0.05f;
            p.Fill(Box(0.2f + i * 0.125f, 0.5f - h / 2, 0.3f + i * 0.125f, 0.5f + h / 2, 0.03f), bars[i]);
        }
        p.Fill(Stick(0.62f, 0.22f, 0.82f, 0.12f, 0.03f), kWood);
        p.Fill(Circle(0.6f, 0.23f, 0.045f), Palette::Berry);
    } else if (name == "Guitar") {
        p.Fill(Stick(0.5f, 0.45f, 0.72f, 0.82f, 0.08f), kWood);
        p.Fill(Box(0.68f, 0.78f, 0.8f, 0.88f, 0.02f), kDark);
        // The body goes on after the neck to hide its lower end, and before the sound hole, which
        // it would otherwise cover.
        p.Fill(Circle(0.42f, 0.32f, 0.19f), Palette::Orange);
        p.Fill(Circle(0.52f, 0.48f, 0.14f), Palette::Orange);
        p.Fill(Circle(0.46f, 0.38f, 0.06f), kDark);
        p.Fill(Box(0.32f, 0.22f, 0.44f, 0.25f), kDark);
    } else if (name == "Drums") {
        p.Fill(Ellipse(0.5f, 0.34f, 0.28f, 0.1f), Palette::Berry);
        p.Fill(Box(0.22f, 0.34f, 0.78f, 0.56f), Palette::Berry);
        p.Fill(Ellipse(0.5f, 0.56f, 0.28f, 0.1f), Palette::Cream);
        for (int i = 0; i < 4; ++i)
            p.Fill(Stick(0.25f + i * 0.17f, 0.3f, 0.33f + i * 0.17f, 0.52f, 0.025f), Palette::White);
        p.Fill(Stick(0.3f, 0.85f, 0.45f, 0.6f, 0.035f), kWood);
        p.Fill(Stick(0.72f, 0.85f, 0.57f, 0.6f, 0.035f), kWood);
    } else if (name == "Trumpet") {
        p.Fill(Stick(0.18f, 0.48f, 0.62f, 0.48f, 0.07f), kMetal);
        p.Fill(Triangle(0.58f, 0.48f, 0.84f, 0.68f, 0.84f, 0.28f), kMetal);
        p.Fill(Ellipse(0.84f, 0.48f, 0.04f, 0.2f), Color::Hex(0xE89F00));
        p.Fill(Box(0.3f, 0.32f, 0.5f, 0.44f, 0.04f), kMetal);
        for (int i = 0; i < 3; ++i)
            p.Fill(Box(0.31f + i * 0.07f, 0.52f, 0.35f + i * 0.07f, 0.62f, 0.015f), kMetal);
        p.Fill(Box(0.14f, 0.43f, 0.2f, 0.53f, 0.02f), kMetal);
    } else if (name == "Violin") {
        p.Fill(Stick(0.5f, 0.5f, 0.5f, 0.88f, 0.06f), kDark);
        p.Fill(Ellipse(0.5f, 0.28f, 0.17f, 0.14f), Color::Hex(0xC8642A));
        // The two ellipses overlap between y 0.38 and 0.42, which forms the waist.
        p.Fill(Ellipse(0.5f, 0.5f, 0.13f, 0.12f), Color::Hex(0xC8642A));
        p.Fill(Box(0.47f, 0.22f, 0.53f, 0.6f), kDark);
        p.Fill(Stick(0.2f, 0.62f, 0.8f, 0.2f, 0.02f), Palette::Cream);
    }
}

// Created on first use. Once is the only caller and holds its lock while using the map.
std::map<std::string, std::shared_ptr<const Sprite>>& Made() {
    static std::map<std::string, std::shared_ptr<const Sprite>> sprites;
    return sprites;
}

// The callback runs under the lock, so it must not call Once or a public method here: the mutex is
// not recursive. If drawing throws, the slot stays null and the next request tries again.
std::shared_ptr<const Sprite> Once(const std::string& key, const std::function<void(Painter&)>& draw) {
    static std::mutex m;
    std::lock_guard lock(m);
    auto& slot = Made()[key];
    if (!slot) {
        Painter p(key);
        draw(p);
        slot = p.Finish();
    }
    return slot;
}

// The colour goes in as its packed value, so colours that pack alike share a picture.
std::string Key(const std::string& what, Color c) {
    return what + ":" + std::to_string(Texture::Pack(c));
}

}  // namespace

std::shared_ptr<const Sprite> InstrumentArt::Icon(const std::string& instrument, Color tile) {
    return Once(Key("icon " + instrument, tile), [&](Painter& p) {
        Tile(p, tile);
        DrawInstrument(p, instrument);
    });
}

std::shared_ptr<const Sprite> InstrumentArt::Ring(Color color) {
    // The leading :: picks the shape function; a bare Ring here would name this method.
    return Once(Key("ring", color), [&](Painter& p) { p.Fill(::Ring(0.5f, 0.5f, 0.41f, 0.5f), color); });
}

std::shared_ptr<const Sprite> InstrumentArt::HomeIcon(Color tile) {
    return Once(Key("home", tile), [&](Painter& p) {
        Tile(p, tile);
        // Roof and walls overlap from y 0.52 to 0.55, since two soft edges that merely met would
        // let the tile show through.
        p.Fill(Triangle(0.2f, 0.52f, 0.5f, 0.8f, 0.8f, 0.52f), Palette::White);
        p.Fill(Box(0.29f, 0.22f, 0.71f, 0.55f, 0.03f), Palette::White);
        p.Fill(Box(0.44f, 0.22f, 0.56f, 0.4f, 0.04f), tile);
    });
}

std::shared_ptr<const Sprite> InstrumentArt::Face(Color tile, Color fur, Color cheeks, bool pointyEars) {
    return Once(Key(pointyEars ? "face pointy" : "face", tile) + Key("", fur), [&](Painter& p) {
        Tile(p, tile);
        // The ears go on before the head, which covers their lower parts. Side is -1 then 1,
        // centring them at x 0.3 and 0.7; pointed tips lean outwards by a further 0.04.
        for (float side : {-1.0f, 1.0f}) {
            const float ex = 0.5f + side * 0.2f;
            if (pointyEars)
                p.Fill(Triangle(ex - 0.11f, 0.6f, ex + 0.11f, 0.6f, ex + side * 0.04f, 0.86f), fur);
            else
                p.Fill(Circle(ex, 0.7f, 0.1f), fur);
        }
        p.Fill(Circle(0.5f, 0.48f, 0.26f), fur);
        for (float side : {-1.0f, 1.0f}) {
            p.Fill(Circle(0.5f + side * 0.1f, 0.53f, 0.045f), Palette::Ink);
            p.Fill(Circle(0.5f + side * 0.09f, 0.545f, 0.015f), Palette::White);
            p.Fill(Circle(0.5f + side * 0.16f, 0.43f, 0.04f), cheeks);
        }
        p.Fill(::Ring(0.5f, 0.46f, 0.075f, 0.095f), Palette::Ink);
        p.Fill(Box(0.38f, 0.45f, 0.62f, 0.56f), fur);  // keeps the lower half of the ring: a smile
    });
}

// Any shape other than "star" or "heart" is drawn as a note. The parts overlap, so color should be
// opaque: at alpha 0.5 the overlaps would come out at 0.75.
std::shared_ptr<const Sprite> InstrumentArt::PopUp(const std::string& shape, Color color) {
    return Once(Key("popup " + shape, color), [&](Painter& p) {
        if (shape == "star") {
            p.Fill(Star(0.5f, 0.48f, 0.48f, 0.22f), color);
            p.Fill(Circle(0.42f, 0.58f, 0.05f), Color(1, 1, 1, 0.6f));
        } else if (shape == "heart") {
            p.Fill(Circle(0.33f, 0.62f, 0.2f), color);
            p.Fill(Circle(0.67f, 0.62f, 0.2f), color);
            p.Fill(Triangle(0.14f, 0.56f, 0.86f, 0.56f, 0.5f, 0.1f), color);
            p.Fill(Circle(0.3f, 0.68f, 0.06f), Color(1, 1, 1, 0.6f));
        } else {  // a note
            p.Fill(Ellipse(0.36f, 0.26f, 0.17f, 0.13f), color);
            p.Fill(Box(0.48f, 0.26f, 0.56f, 0.86f), color);
            p.Fill(Triangle(0.52f, 0.86f, 0.8f, 0.66f, 0.52f, 0.64f), color);
        }
    });
}
