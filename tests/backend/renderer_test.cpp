/*
 * Draws small scenes on a 64 x 36 software surface and checks them by reading pixels back. Most
 * tests queue DrawItems in the engine's DrawList service, let runner.Step() make the attached
 * renderer present them, and read the result afterwards, so adding has to come before stepping.
 * The frame reuse tests fill a DrawList of their own and call Render directly, which lets the same
 * scene go to a second renderer for comparison. Line breaking and the rejection of bad surface
 * sizes are tested without an engine.
 */
#include "engine/backend/Renderer.h"

#include <SDL_image.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

#include "engine/backend/FontLibrary.h"
#include "engine/core/Camera.h"
#include "engine/core/DrawList.h"
#include "engine/core/Screen.h"
#include "engine/ui/TextMetrics.h"
#include "tests/support/EngineFixture.h"

namespace pb {
namespace {

constexpr Color kSky = Color::Hex(0x8fd3ff);

// Channels within 2/255 of each other.
bool Near(uint32_t pixel, Color c) {
    Color p = Texture::Unpack(pixel);
    // The half step above 2 absorbs float rounding: a difference of 2/255 passes and 3/255 fails.
    // Alpha is not compared.
    auto close = [](float a, float b) { return std::abs(a - b) <= 2.5f / 255; };
    return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
}

MATCHER_P(IsColor, color, "") {
    return Near(arg, color);
}

// A 64 x 36 software surface drawing the fixture's engine.
class RendererTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        renderer = Renderer::CreateSoftware(64, 36);
        ASSERT_NE(renderer, nullptr);
        renderer->Attach(engine);
    }
    void TearDown() override { renderer.reset(); }

    // Queues the item for the next runner.Step(), which empties the queue, so a test adds its
    // items again for each frame.
    void Add(DrawItem item) { engine.Service<DrawList>().Add(std::move(item)); }
    static DrawItem Quad(Vec2 lowerLeft, Vec2 size, Color c, DrawSpace space = DrawSpace::Screen,
                         int order = 0) {
        DrawItem item;
        item.space = space;
        item.sortingOrder = order;
        item.shape = DrawList::Quad(lowerLeft, size, c);
        return item;
    }
    static DrawItem Text(std::string s, Rect rect, TextAlign align = TextAlign::MiddleCenter) {
        DrawItem item;
        DrawText t;
        t.text = std::move(s);
        t.rect = rect;
        t.fontSize = 12;
        t.color = Color::Black();
        t.align = align;
        t.wrap = false;
        item.shape = std::move(t);
        return item;
    }
    // Pixels of the last frame that differ from the sky, and their mean position.
    int InkCount(Vec2* centre = nullptr) {
        // Softened glyph edges count as ink too once they leave Near's tolerance. With no ink,
        // centre keeps its old value, since a mean would divide by zero.
        int n = 0;
        Vec2 sum;
        for (int y = 0; y < renderer->height(); ++y)
            for (int x = 0; x < renderer->width(); ++x)
                if (!Near(renderer->PixelAt(x, y), kSky)) {
                    ++n;
                    sum += Vec2{float(x), float(y)};
                }
        if (centre && n) *centre = sum / float(n);
        return n;
    }

    std::unique_ptr<Renderer> renderer;
};

// The quad covers columns 10 to 29 and rows 5 to 14; its far edges at 30 and 15 are exclusive. The
// size checks run before the first Step, so attaching the renderer must already have set Screen.
TEST_F(RendererTest, ScreenQuadLandsWithTheOriginAtTheLowerLeft) {
    EXPECT_EQ(Screen::width(), 64);
    EXPECT_EQ(Screen::height(), 36);
    Add(Quad({10, 5}, {20, 10}, Color::Red()));
    runner.Step();
    EXPECT_THAT(renderer->PixelAt(10, 5), IsColor(Color::Red()));
    EXPECT_THAT(renderer->PixelAt(29, 14), IsColor(Color::Red()));
    EXPECT_THAT(renderer->PixelAt(15, 20), IsColor(kSky));  // above: y grows upwards
    EXPECT_THAT(renderer->PixelAt(31, 10), IsColor(kSky));
    EXPECT_THAT(renderer->PixelAt(9, 10), IsColor(kSky));

    // The list is presented once and cleared: the next frame shows the background only.
    runner.Step();
    EXPECT_THAT(renderer->PixelAt(15, 10), IsColor(kSky));
}

// The clip keeps columns 0 to 31 and rows 10 to 19, so the samples test its far corner, then
// points to the right, above and below. The red item comes later and keeps the default, empty
// clip; were that taken as no clip, red would cover the green.
TEST_F(RendererTest, ClipRectangleCutsTheItem) {
    DrawItem item = Quad({0, 0}, {64, 36}, Color::Green());
    item.clipped = true;
    item.clip = {0, 10, 32, 10};
    Add(item);
    DrawItem hidden = Quad({0, 0}, {64, 36}, Color::Red());
    hidden.clipped = true;  // an empty viewport shows nothing
    Add(hidden);
    runner.Step();
    EXPECT_THAT(renderer->PixelAt(5, 15), IsColor(Color::Green()));
    EXPECT_THAT(renderer->PixelAt(31, 19), IsColor(Color::Green()));
    EXPECT_THAT(renderer->PixelAt(40, 15), IsColor(kSky));
    EXPECT_THAT(renderer->PixelAt(5, 25), IsColor(kSky));
    EXPECT_THAT(renderer->PixelAt(5, 5), IsColor(kSky));
}

// The orthographicSize is half the view height, so 3.6 units fill 36 pixels. World x = -1 lands at
// (-1 - 1) * 10 + 32 = 12 and x = 1 at 32, so the squares cover columns 12 to 31. Column 33 is
// outside and shows the camera's white instead of kSky.
TEST_F(RendererTest, WorldGoesThroughTheCameraSortedAndUnderTheScreen) {
    SceneNode* cam = SceneNode::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 1.8f;  // 36 px high: 10 pixels per unit
    camera->backgroundColor = Color::White();
    cam->transform().SetPosition({1, 0, 0});

    Add(Quad({20, 14}, {4, 4}, Color::Red(), DrawSpace::Screen));      // submitted first...
    Add(Quad({-1, -1}, {2, 2}, Color::Blue(), DrawSpace::World, 5));   // ...yet the world stays under it
    Add(Quad({-1, -1}, {2, 2}, Color::Green(), DrawSpace::World, 1));  // lower order: under the blue
    runner.Step();

    // World (0, 0) with the camera at x = 1 is screen (22, 18).
    EXPECT_THAT(renderer->PixelAt(13, 9), IsColor(Color::Blue()));
    EXPECT_THAT(renderer->PixelAt(30, 26), IsColor(Color::Blue()));
    EXPECT_THAT(renderer->PixelAt(21, 17), IsColor(Color::Red()));
    EXPECT_THAT(renderer->PixelAt(33, 18), IsColor(Color::White()));
    EXPECT_THAT(renderer->PixelAt(0, 0), IsColor(Color::White()));
}

// The 8 texels are stretched over 20 pixels, 2.5 each, with the colour borders at pixel 10.
// Samples at 3 and 16 stay clear of them, so blending between neighbouring texels cannot affect
// the result.
TEST_F(RendererTest, TexturesKeepTheirOrientationAndUploadAgainWhenChanged) {
    // Four 4 x 4 quarters: red lower left, green lower right, blue upper left, white upper right.
    auto tex = std::make_shared<Texture>("quarters", 8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tex->SetPixel(x, y,
                          Texture::Pack(y < 4 ? (x < 4 ? Color::Red() : Color::Green())
                                              : (x < 4 ? Color::Blue() : Color::White())));
    auto draw = [&] {
        DrawItem item;
        item.shape = DrawList::Quad({0, 0}, {20, 20}, Color::White(), tex);
        Add(item);
        runner.Step();
    };
    draw();
    EXPECT_THAT(renderer->PixelAt(3, 3), IsColor(Color::Red()));
    EXPECT_THAT(renderer->PixelAt(16, 3), IsColor(Color::Green()));
    EXPECT_THAT(renderer->PixelAt(3, 16), IsColor(Color::Blue()));

    // Same Texture object, new contents: the renderer has to notice the edit, as the pointer stays
    // the same. The cache count of 1 shows that the new upload took the old one's place.
    auto& px = tex->EditPixels();
    std::fill(px.begin(), px.end(), Texture::Pack(Color::Black()));
    draw();
    EXPECT_THAT(renderer->PixelAt(3, 3), IsColor(Color::Black()));
    EXPECT_EQ(renderer->textureCacheSize(), 1u);
}

TEST_F(RendererTest, MirroredAndTurnedTexturedQuadsShowTheRightTexels) {
    auto tex = std::make_shared<Texture>("halves", 8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) tex->SetPixel(x, y, Texture::Pack(x < 4 ? Color::Red() : Color::Green()));
    struct Case {
        const char* what;
        DrawMesh mesh;
        Vec2 a, b;  // sample points
        Color atA, atB;
    };
    // The corner with u = 0 sits at x = 20 and the width runs back to 0, so the red half lands on
    // the right. This also reverses the triangles' winding; a renderer that dropped back faces
    // would show the white backdrop.
    DrawMesh mirrored = DrawList::Quad({20, 0}, {-20, 20}, Color::White(), tex);  // a sprite with flipX
    DrawMesh uvMirrored = DrawList::Quad({0, 0}, {20, 20}, Color::White(), tex, {1, 0, -1, 1});
    DrawMesh quarterTurn = DrawList::Quad({0, 0}, {20, 20}, Color::White(), tex);
    // Maps (x, y) to (20 - y, x), a quarter turn anticlockwise about (10, 10), while each uv stays
    // on its vertex. The red half, x below 10, ends at y below 10, so (10, 4) is red and (10, 16)
    // green.
    for (auto& v : quarterTurn.vertices) v.position = {20 - v.position.y, v.position.x};
    DrawMesh halfTurn = DrawList::Quad({0, 0}, {20, 20}, Color::White(), tex);
    for (auto& v : halfTurn.vertices) v.position = {20 - v.position.x, 20 - v.position.y};
    DrawMesh tinted = DrawList::Quad({0, 0}, {20, 20}, Color(1, 1, 1, 0.5f), tex);
    const Color pinkish(1, 0.5f, 0.5f), greenish(0.5f, 1, 0.5f);
    Case cases[] = {
        {"mirrored by position", mirrored, {4, 10}, {16, 10}, Color::Green(), Color::Red()},
        {"mirrored by uv", uvMirrored, {4, 10}, {16, 10}, Color::Green(), Color::Red()},
        {"quarter turn", quarterTurn, {10, 4}, {10, 16}, Color::Red(), Color::Green()},
        {"half turn", halfTurn, {4, 10}, {16, 10}, Color::Green(), Color::Red()},
        {"half transparent", tinted, {4, 10}, {16, 10}, pinkish, greenish},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An opaque white ground gives the half transparent case a known colour to blend with: red
        // becomes 0.5 * (1, 0, 0) + 0.5 * (1, 1, 1) = (1, 0.5, 0.5).
        Add(Quad({0, 0}, {64, 36}, Color::White()));
        DrawItem item;
        item.shape = c.mesh;
        Add(item);
        runner.Step();
        EXPECT_THAT(renderer->PixelAt(int(c.a.x), int(c.a.y)), IsColor(c.atA));
        EXPECT_THAT(renderer->PixelAt(int(c.b.x), int(c.b.y)), IsColor(c.atB));
    }
}

TEST_F(RendererTest, VertexColoursTintAndBlend) {
    DrawItem half = Quad({0, 0}, {10, 10}, Color(1, 0, 0, 0.5f));
    Add(Quad({0, 0}, {10, 10}, Color::White()));
    Add(half);
    runner.Step();
    EXPECT_THAT(renderer->PixelAt(5, 5), IsColor(Color(1, 0.5f, 0.5f)));
}

// Index 7 is past the quad's corners, two indices form no triangle, and one position is NaN. A log
// count of 1 for all three shows that the warning does not repeat. Green comes from the huge quad
// added last, so a rejected mesh does not stop the rest of the frame.
TEST_F(RendererTest, BadMeshesAreSkippedWithOneWarning) {
    DrawItem badIndex = Quad({0, 0}, {64, 36}, Color::Red());
    std::get<DrawMesh>(badIndex.shape).indices = {0, 1, 7};
    DrawItem notTriangles = Quad({0, 0}, {64, 36}, Color::Red());
    std::get<DrawMesh>(notTriangles.shape).indices = {0, 1};
    DrawItem nan = Quad({0, 0}, {64, 36}, Color::Red());
    std::get<DrawMesh>(nan.shape).vertices[2].position.x = std::nanf("");
    DrawItem far = Quad({-1e30f, 0}, {2e30f, 36}, Color::Green());  // huge but finite: drawn
    for (const DrawItem& item : {badIndex, notTriangles, nan, far}) Add(item);
    runner.Step();
    EXPECT_THAT(renderer->PixelAt(5, 5), IsColor(Color::Green()));
    EXPECT_EQ(log.Count("Renderer: skipped a mesh with bad triangle indices or positions"), 1);
}

TEST_F(RendererTest, TextDrawsInkWhereItsAlignmentPutsIt) {
    ASSERT_TRUE(renderer->fonts()->ok()) << "no font installed";
    struct Case {
        TextAlign align;
        bool left, lower;
    };
    for (Case c : {Case{TextAlign::LowerLeft, true, true}, Case{TextAlign::UpperRight, false, false},
                   Case{TextAlign::UpperLeft, true, false}}) {
        Add(Text("Hi", {0, 0, 64, 36}, c.align));
        runner.Step();
        Vec2 centre;
        // InkCount has to run before the lines below because it fills in centre. The middle of the
        // surface is (32, 18), and y grows upwards, so a lower alignment gives a mean below 18.
        EXPECT_GT(InkCount(&centre), 20);
        EXPECT_EQ(centre.x < 32, c.left);
        EXPECT_EQ(centre.y < 18, c.lower);
    }
    DrawItem clear = Text("Hi", {0, 0, 64, 36});
    std::get<DrawText>(clear.shape).color = Color::Clear();
    Add(clear);
    runner.Step();
    EXPECT_EQ(InkCount(), 0);
}

// The colour is part of what identifies a cached text: the repeat in red adds nothing, the change
// to blue adds one entry. The pixel scan then rules out that the red entry was shown again.
TEST_F(RendererTest, TextIsCachedPerLayoutAndColour) {
    auto draw = [&](Color c) {
        DrawItem item = Text("Hello", {0, 0, 64, 36});
        std::get<DrawText>(item.shape).color = c;
        Add(item);
        runner.Step();
    };
    draw(Color::Red());
    draw(Color::Red());
    EXPECT_EQ(renderer->textCacheSize(), 1u);
    draw(Color::Blue());
    EXPECT_EQ(renderer->textCacheSize(), 2u);
    bool blue = false, red = false;
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 36; ++y) {
            blue = blue || Near(renderer->PixelAt(x, y), Color::Blue());
            red = red || Near(renderer->PixelAt(x, y), Color::Red());
        }
    EXPECT_TRUE(blue);
    EXPECT_FALSE(red);
}

TEST_F(RendererTest, InstallsMetricsThatAgreeWithTheFonts) {
    ASSERT_TRUE(renderer->fonts()->ok());
    TextMetrics& m = TextMetrics::Get();
    // The wrap width comes third here but last in FontLibrary's Measure, and 0 means no wrapping.
    Vec2 line = m.Measure("Hello there", 30, 0, false);
    EXPECT_EQ(line, renderer->fonts()->Measure("Hello there", 30, false, 0));
    // One pixel less than the full line forces a break at the space, hence two lines of height.
    Vec2 wrapped = m.Measure("Hello there", 30, line.x - 1, false);
    EXPECT_LT(wrapped.x, line.x);
    EXPECT_NEAR(wrapped.y, 2 * line.y, 1);

    renderer->Detach();
    EXPECT_NE(&TextMetrics::Get(), &m);
}

TEST_F(RendererTest, ScreenshotIsAPngOfTheLastFrame) {
    Add(Quad({0, 26}, {10, 10}, Color::Red()));  // upper left corner
    runner.Step();
    // The test does not create the shots folder itself, so SaveScreenshot has to cope with a
    // missing parent folder.
    std::string path = (std::filesystem::path(testing::TempDir()) / "shots" / "frame.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    SDL_Surface* img = IMG_Load(path.c_str());
    ASSERT_NE(img, nullptr) << IMG_GetError();
    // The loaded surface may have another pixel layout, so it is converted to four bytes per pixel
    // in R, G, B, A order before the raw reads. Rows are stepped by pitch, which may exceed width
    // * 4.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(img);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 64);
    EXPECT_EQ(rgba->h, 36);
    auto at = [&](int x, int row) {
        return *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(rgba->pixels) + row * rgba->pitch + x * 4);
    };
    EXPECT_THAT(at(2, 2), IsColor(Color::Red()));  // PNG rows run top to bottom
    EXPECT_THAT(at(2, 33), IsColor(kSky));
    SDL_FreeSurface(rgba);

    EXPECT_FALSE(renderer->SaveScreenshot("/proc/no/such/dir/x.png"));
}

// Frame reuse: a frame that starts from the snapshot of unchanged leading items, or that repeats
// the last one and is not drawn again, shows exactly what a renderer with no history draws.
class FrameReuseTest : public RendererTest {
  protected:
    // A small scene: a world backdrop, scenery, a clipped panel with text, a textured badge and a
    // moving "puppet" on top. Each case changes one of its inputs.
    struct Look {
        Color sky = kSky;
        Color hill = Color::Hex(0x5cc85c);
        float panelAlpha = 1;
        Rect mask{8, 4, 40, 20};
        std::string label = "Hi";
        float puppetX = 0;
        bool extraCloud = false;
    };
    // Items are added in one order and drawn in another: world items go under screen ones, sorted
    // by sortingOrder. The puppet, added last, is therefore drawn sixth, after the hill and four
    // clouds and before panel, label and badge, and its movement leaves five leading items
    // unchanged. An extra cloud shares order 1 with the others and lands just before the puppet.
    void Build(DrawList& list, const Look& look) {
        DrawItem hill = Quad({-3.2f, -1.8f}, {6.4f, 1.2f}, look.hill, DrawSpace::World);
        list.Add(hill);
        for (int i = 0; i < 4; ++i)
            list.Add(Quad({-3.0f + i * 1.5f, 0.6f}, {1, 0.5f}, Color::White(), DrawSpace::World, 1));
        if (look.extraCloud) list.Add(Quad({-1, 1.2f}, {2, 0.3f}, Color(1, 1, 1, 0.6f), DrawSpace::World, 1));
        DrawItem panel = Quad({4, 4}, {56, 28}, Color(1, 0.8f, 0.2f, look.panelAlpha));
        panel.clipped = true;
        panel.clip = look.mask;
        list.Add(panel);
        DrawItem label = Text(look.label, {4, 4, 56, 28});
        label.clipped = true;
        label.clip = look.mask;
        list.Add(label);
        DrawItem badge;
        badge.shape = DrawList::Quad({44, 20}, {12, 12}, Color::White(), badgeTexture);
        list.Add(badge);
        // A rotated triangle fan, as a puppet's shapes are drawn.
        DrawMesh body;
        // Six points about 60 degrees apart (1.047 rad), turned by 0.3 rad so that the edges run
        // slanted. With an alpha of 0.9 what lies beneath takes part in the final colour, so a
        // stale pixel under the puppet would show in the comparison.
        for (int i = 0; i < 6; ++i) {
            float a = float(i) * 1.047f + 0.3f;
            body.vertices.push_back({{look.puppetX + 0.8f * std::cos(a), -0.5f + 0.8f * std::sin(a)},
                                     {},
                                     Color(0.9f, 0.3f, 0.6f, 0.9f)});
        }
        body.indices = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5};
        DrawItem puppet;
        puppet.space = DrawSpace::World;
        puppet.sortingOrder = 5;
        puppet.shape = body;
        list.Add(puppet);
    }
    std::vector<uint32_t> Draw(Renderer& r, const Look& look) {
        DrawList list;
        Build(list, look);
        r.Render(list, look.sky);
        std::vector<uint32_t> px;
        EXPECT_TRUE(r.ReadPixels(px));
        return px;
    }
    // What a renderer with no earlier frames draws.
    std::vector<uint32_t> Fresh(const Look& look) {
        auto fresh = Renderer::CreateSoftware(64, 36);
        return Draw(*fresh, look);
    }
    static int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        // The -1 keeps a size mismatch from passing as zero differences. Pixels are compared bit
        // for bit, with no tolerance.
        if (a.size() != b.size()) return -1;
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
        return n;
    }

    std::shared_ptr<Texture> badgeTexture = [] {
        auto t = std::make_shared<Texture>("badge", 4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                t->SetPixel(x, y, Texture::Pack((x + y) % 2 ? Color::Red() : Color::Blue()));
        return t;
    }();
};

TEST_F(FrameReuseTest, AChangedFrameEqualsAFreshDrawing) {
    SceneNode* cam = SceneNode::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 1.8f;
    struct Case {
        const char* name;
        std::function<void(Look&)> change;
    };
    // At puppetX = 1.5 the puppet's centre is at pixel (47, 13) and its top corner reaches about
    // (48.8, 20.8), just inside the badge that starts at (44, 20). That case touches part of a 4 x
    // 4 texture stretched to 12 x 12, and the result must still match drawing the badge whole.
    const Case cases[] = {
        {"the puppet moves", [](Look& l) { l.puppetX = 0.7f; }},
        {"the puppet moves under a scaled picture", [](Look& l) { l.puppetX = 1.5f; }},
        {"the backdrop changes colour", [](Look& l) { l.hill = Color::Hex(0x3a8f3a); }},
        {"the sky changes", [](Look& l) { l.sky = Color::Hex(0xffd0e0); }},
        {"a panel fades", [](Look& l) { l.panelAlpha = 0.5f; }},
        {"a mask shrinks",
         [](Look& l) {
             l.mask = {10, 6, 20, 10};
         }},
        {"a text changes", [](Look& l) { l.label = "Ho"; }},
        {"scenery is added in the middle", [](Look& l) { l.extraCloud = true; }},
        {"a texture is painted in place",
         [this](Look&) {
             auto& px = badgeTexture->EditPixels();
             std::fill(px.begin(), px.begin() + 4, Texture::Pack(Color::Green()));
         }},
        {"the camera moves",
         [cam](Look&) {
             cam->transform().SetPosition({0.35f, 0.1f, 0});
         }},
    };
    auto reused = Renderer::CreateSoftware(64, 36);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Frames with only the puppet moving: the renderer keeps the rest as a snapshot.
        Look look;
        for (int i = 0; i < 4; ++i) {
            look.puppetX = -0.2f * float(i);
            Draw(*reused, look);
        }
        look.puppetX = -0.9f;
        Draw(*reused, look);
        // The hill and the clouds come from the snapshot; only the area around the puppet is drawn.
        EXPECT_EQ(reused->lastItemsFromSnapshot(), 5u);
        EXPECT_GE(reused->lastItemsDrawn(), 1u);
        EXPECT_LT(reused->lastPixelsDrawn(), 64u * 36u / 2);

        c.change(look);
        EXPECT_EQ(Differing(Draw(*reused, look), Fresh(look)), 0);
        // The same again is not drawn, and still shows it.
        const uint64_t repeated = reused->framesReused();
        EXPECT_EQ(Differing(Draw(*reused, look), Fresh(look)), 0);
        EXPECT_EQ(reused->framesReused(), repeated + 1);
        // Reset after the comparisons, because Draw and Fresh must see the same camera position.
        cam->transform().SetPosition({0, 0, 0});
    }
}

TEST(FontLibraryTest, BreaksLinesAtWordsAndInsideLongWords) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.ok());
    // The limit is exactly the width of the first two words, so a line that just fits is kept
    // whole. The space at the break goes to neither line.
    int w = fonts.LineWidth("Twinkle twinkle", 30, false);
    EXPECT_THAT(fonts.Lines("Twinkle twinkle little star", 30, false, float(w)),
                testing::ElementsAre("Twinkle twinkle", "little star"));
    EXPECT_THAT(fonts.Lines("one\ntwo", 30, false, 0), testing::ElementsAre("one", "two"));
    auto pieces = fonts.Lines("Supercalifragilistic", 30, false, float(fonts.LineWidth("Super", 30, false)));
    EXPECT_GT(pieces.size(), 2u);
    for (const auto& p : pieces)
        EXPECT_LE(fonts.LineWidth(p, 30, false), fonts.LineWidth("Super", 30, false));
    // A width smaller than one character still makes progress: one character a line.
    EXPECT_EQ(fonts.Lines("abc", 30, false, 1).size(), 3u);
    EXPECT_EQ(fonts.Measure("", 30, false, 0), Vec2{});
}

// Two log lines for two rejected sizes: a zero width, then a height of 100000. The capture is
// created before the calls so that it sees both, and stderr is silenced just around them.
TEST(RendererCreateTest, RejectsBadSurfaceSizes) {
    LogCapture log;
    Log::SetStderr(false);
    EXPECT_EQ(Renderer::CreateSoftware(0, 10), nullptr);
    EXPECT_EQ(Renderer::CreateSoftware(10, 100000), nullptr);
    Log::SetStderr(true);
    EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
}  // namespace pb
