/*
 * Checks the renderer pixel by pixel on small targets: blending, tint and opacity, texel
 * rectangles, transforms, and layers drawn through a stencil. Most tests fill a Canvas, draw
 * through its renderer and read the target back. Colours are premultiplied, meaning that red,
 * green and blue already contain the alpha, and the expected values are worked out on that basis.
 * Drawing has y up while pixels are read with row 0 at the top. Layers follow a fixed order: push,
 * draw, pop for the stencil, the same for the content, then drawThroughStencil.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendEquation.h"
#include "engine/render/Renderer.h"
#include "support/PixelProbe.h"

using namespace engine;
using pixelprobe::colorNear;
using pixelprobe::pixelAt;
using pixelprobe::textureFromPixels;

namespace {

RefPtr<Texture> solidTexture(int w, int h, Color4B c) {
    return Texture::createWithImage(pixelprobe::solidImage(w, h, c));
}

// A 4x4 target filled with `background`; a renderer in texture space (y up).
struct Canvas {
    explicit Canvas(Color4B background, int size = 4)
        : target(solidTexture(size, size, background)), renderer(target.get(), Renderer::flipRows(size)) {}
    // Rows count from the top here, while drawing counts y from the bottom: what is drawn at y = 0
    // on a canvas of 4 is read at row 3.
    Color4B at(int x, int y) const { return pixelAt(*target, x, y); }
    // Must stay declared before the renderer. Members are initialised in declaration order, and
    // the renderer is built from target.get().
    RefPtr<Texture> target;
    Renderer renderer;
};

// Source and destination rectangles have the same size, so one texel covers one unit before the
// transform is applied.
void drawWhole(Renderer& renderer, const Texture& texture, const AffineTransform& t,
               const DrawStyle& style = {}) {
    const Rect texels(0, 0, texture.getPixelsWide(), texture.getPixelsHigh());
    renderer.drawTexture(texture, texels, Rect(Vec2(), texels.size), t, style);
}

// One row of the blend table. Source and destination are premultiplied bytes, and expected is the
// result inside the quad.
struct BlendCase {
    const char* name;
    BlendFunc blend;
    Color4B destination;
    Color4B source;
    Color4B expected;
};

class BlendFunctions : public testing::TestWithParam<BlendCase> {};

// A 2x2 quad moved by (1, 1) covers the middle of the 4x4 canvas, which looks the same with rows
// flipped. Inside, a small rounding difference is accepted; the border must keep its exact bytes.
TEST_P(BlendFunctions, MatchHandComputedPixelsInsideTheQuadOnly) {
    const BlendCase& c = GetParam();
    Canvas canvas(c.destination);
    RefPtr<Texture> source = solidTexture(2, 2, c.source);
    drawWhole(canvas.renderer, *source, AffineTransform::translation(1, 1), {255, Color3B::white(), c.blend});
    for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}}) {
        EXPECT_TRUE(colorNear(canvas.at(x, y), c.expected)) << c.name << " at " << x << "," << y;
    }
    for (auto [x, y] : {std::pair{0, 0}, {3, 3}, {0, 3}, {3, 0}, {0, 1}, {3, 2}}) {
        EXPECT_EQ(canvas.at(x, y), c.destination) << c.name << " border " << x << "," << y;
    }
}

const BlendFactor One = BlendFactor::One;
const BlendFactor Zero = BlendFactor::Zero;

// Traced for "premultiplied": red is 100 + 200 * 127 / 255 = 200 and alpha is 128 + 127 = 255.
// "multiply half" gives red 64 * 200 / 255 + 200 * 127 / 255, about 50 + 100 = 150. In "additive"
// red would be 300 and stops at 255. In "erase by colour" green is 200 * 127 / 255 = 100, and
// alpha falls to 0 because the source alpha is full.
INSTANTIATE_TEST_SUITE_P(
    HandComputed, BlendFunctions,
    testing::Values(
        // out = S + D (1 - Sa)
        BlendCase{"premultiplied",
                  BlendFunc::alphaPremultiplied(),
                  {200, 200, 200, 255},
                  {100, 50, 0, 128},
                  {200, 150, 100, 255}},
        BlendCase{"straight pair",
                  BlendFunc::alphaNonPremultiplied(),
                  {200, 200, 200, 255},
                  {100, 50, 0, 128},
                  {200, 150, 100, 255}},
        // out = S * Da: the fabric replaces what is there, scaled by its alpha
        BlendCase{"destination alpha",
                  {BlendFactor::DstAlpha, Zero},
                  {200, 100, 50, 128},
                  {60, 120, 180, 255},
                  {30, 60, 90, 128}},
        // out = S * D + D (1 - Sa): a multiply that keeps the destination's alpha
        BlendCase{"multiply opaque",
                  {BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha},
                  {200, 100, 50, 255},
                  {128, 128, 128, 255},
                  {100, 50, 25, 255}},
        BlendCase{"multiply half",
                  {BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha},
                  {200, 100, 50, 255},
                  {64, 64, 64, 128},
                  {150, 75, 37, 255}},
        BlendCase{"multiply over nothing",
                  {BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha},
                  {0, 0, 0, 0},
                  {128, 128, 128, 255},
                  {0, 0, 0, 0}},
        BlendCase{
            "additive", BlendFunc::additive(), {100, 100, 100, 255}, {200, 50, 0, 128}, {255, 150, 100, 255}},
        BlendCase{"erase by colour",
                  {Zero, BlendFactor::OneMinusSrcColor},
                  {200, 200, 200, 255},
                  {255, 128, 0, 255},
                  {0, 100, 200, 0}},
        BlendCase{"under",
                  {BlendFactor::OneMinusDstAlpha, One},
                  {100, 0, 0, 128},
                  {0, 200, 0, 255},
                  {100, 100, 0, 255}},
        BlendCase{"replace", BlendFunc::disable(), {200, 200, 200, 255}, {10, 20, 30, 40}, {10, 20, 30, 40}}),
    [](const testing::TestParamInfo<BlendCase>& info) {
        // Test names may hold only letters, digits and underscores, so "straight pair" becomes
        // "straight_pair". Row names must stay distinct after this replacement.
        std::string name = info.param.name;
        for (char& ch : name) {
            // Passing a negative char to isalnum is undefined, hence the cast.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

// Since the bytes already contain their alpha, a SrcAlpha factor must not multiply it in again. A
// red of 100 at alpha 128 over 200 gives 100 + 100 = 200, but scaling the source once more would
// give 50 + 100 = 150. The destination-alpha pair yields no operator here.
TEST(BlendEquation, StraightAlphaPairsUseTheirPremultipliedOperators) {
    EXPECT_EQ(pixmanOperatorFor(BlendFunc::alphaNonPremultiplied()), PIXMAN_OP_OVER);
    EXPECT_EQ(pixmanOperatorFor({BlendFactor::SrcAlpha, BlendFactor::One}), PIXMAN_OP_ADD);
    EXPECT_FALSE(pixmanOperatorFor({BlendFactor::DstAlpha, BlendFactor::Zero}).has_value());
}

// Opacity 128 turns the grey source into about {64, 64, 64, 128}. Red is then 64 * 200 / 255 + 200
// * 127 / 255 = 150, halfway between 200 and 100. At opacity 0 the source is all zero and the
// destination term alone remains. Scaling the colour but not the alpha would darken the garment as
// the shading fades.
TEST(RendererStyle, OpacityScalesColourAndAlphaSoAMultiplyFadesToNothing) {
    const BlendFunc multiply{BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha};
    const Color4B garment{200, 100, 50, 255};
    RefPtr<Texture> wrinkle = solidTexture(4, 4, {128, 128, 128, 255});
    const struct {
        uint8_t opacity;
        Color4B expected;
    } cases[] = {{0, garment}, {255, {100, 50, 25, 255}}, {128, {150, 75, 37, 255}}};
    for (const auto& c : cases) {
        Canvas canvas(garment);
        drawWhole(canvas.renderer, *wrinkle, {}, {c.opacity, Color3B::white(), multiply});
        EXPECT_TRUE(colorNear(canvas.at(2, 2), c.expected)) << "opacity " << int(c.opacity);
    }
}

TEST(RendererStyle, TintAndOpacityModulateThePremultipliedSource) {
    Canvas canvas({0, 0, 0, 0});
    RefPtr<Texture> white = solidTexture(4, 4, {255, 255, 255, 255});
    // Red is 255 scaled by opacity to 128. Blue is scaled by tint and opacity, 128 * 128 / 255 =
    // 64. Alpha takes the opacity but not the tint.
    drawWhole(canvas.renderer, *white, {}, {128, Color3B{255, 0, 128}, BlendFunc::alphaPremultiplied()});
    EXPECT_TRUE(colorNear(canvas.at(0, 0), {128, 0, 64, 128}));
    Canvas invisible({10, 20, 30, 255});
    drawWhole(invisible.renderer, *white, {}, {0, Color3B::white(), BlendFunc::alphaPremultiplied()});
    EXPECT_EQ(invisible.at(1, 1), (Color4B{10, 20, 30, 255}));
}

// A tint darkens the picture but covers what is below as much as the
// untinted picture does: dark text on a light board stays dark.
TEST(RendererStyle, ATintedPictureCoversAnOpaqueBackgroundByItsOwnAlpha) {
    RefPtr<Texture> white = solidTexture(4, 4, {255, 255, 255, 255});
    RefPtr<Texture> halfWhite = solidTexture(4, 4, {128, 128, 128, 128});
    const Color3B brown{90, 60, 40};
    const AffineTransform scaled{1.5f, 0, 0, 1.5f, 0, 0};
    // The same colours must come out plain and enlarged. At 1.5 the 4x4 picture spans 6x6 from the
    // origin, so it still covers the whole canvas.
    for (const AffineTransform& t : {AffineTransform{}, scaled}) {
        Canvas opaque({250, 240, 230, 255});
        drawWhole(opaque.renderer, *white, t, {255, brown, BlendFunc::alphaPremultiplied()});
        EXPECT_TRUE(colorNear(opaque.at(1, 1), {90, 60, 40, 255}));
        Canvas half({250, 240, 230, 255});
        drawWhole(half.renderer, *halfWhite, t, {255, brown, BlendFunc::alphaPremultiplied()});
        // Half-covering white tinted brown adds 128 * 90 / 255 = 45 to the 250 * 127 / 255 = 125
        // left of the background, giving red 170. If the tint also lowered the alpha, more of the
        // light background would show through.
        EXPECT_TRUE(colorNear(half.at(1, 1), {170, 150, 135, 255}, 2));
        Canvas faded({200, 200, 200, 255});
        // Black at half opacity adds no colour but still covers: 200 * 127 / 255 = 100.
        drawWhole(faded.renderer, *white, t, {128, Color3B::black(), BlendFunc::alphaPremultiplied()});
        EXPECT_TRUE(colorNear(faded.at(1, 1), {100, 100, 100, 255}, 2));
    }
}

// Tinting or fading a turned or scaled picture gives the plain picture with
// each channel scaled by tint and opacity, on the same pixels.
void expectScaledCopy(const Canvas& plain, const Canvas& styled, Color3B tint, uint8_t opacity) {
    // Multiplies by both factors in one division, so rounding happens once; the added 255 * 127 is
    // just under half the divisor. For v = 200, tint 128 and opacity 200 this gives 5152385 /
    // 65025 = 79, the exact value being 78.7. The largest product, 255 * 255 * 255, fits an int.
    const auto scale = [&](uint8_t v, uint8_t by) {
        return static_cast<uint8_t>((v * by * opacity + 255 * 127) / (255 * 255));
    };
    // Both canvases must be 16 pixels square, as the caller makes them.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const Color4B p = plain.at(x, y);
            // Alpha passes 255 as its tint factor, so opacity alone scales it.
            const Color4B expected{scale(p.r, tint.r), scale(p.g, tint.g), scale(p.b, tint.b),
                                   scale(p.a, 255)};
            EXPECT_TRUE(colorNear(styled.at(x, y), expected, 2)) << "at " << x << "," << y;
        }
    }
}

TEST(RendererStyle, TintAndOpacityOfATransformedPictureScaleThePlainPixels) {
    // No colour channel exceeds its alpha, as premultiplied texels require. The mix of full and
    // partial alphas shows whether colour and coverage are scaled alike.
    RefPtr<Texture> picture = textureFromPixels(3, 2,
                                                {{255, 0, 0, 255},
                                                 {0, 200, 100, 200},
                                                 {60, 60, 60, 60},
                                                 {255, 255, 255, 255},
                                                 {0, 0, 128, 128},
                                                 {100, 50, 0, 255}});
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    // One enlargement by 2.5 and one enlargement by 3 with a clockwise turn of 0.5 radians. The
    // fractional offsets put edges between pixels, so partly covered pixels are compared as well.
    const AffineTransform transforms[] = {{2.5f, 0, 0, 2.5f, 3.3f, 4.1f},
                                          {3 * c, -3 * s, 3 * s, 3 * c, 6.2f, 5.7f}};
    const uint8_t opacity = 200;
    // Over a clear target both blends leave just the source, since the destination term is zero.
    // The two canvases can therefore differ by tint and opacity alone.
    for (const BlendFunc blend :
         {BlendFunc::alphaPremultiplied(), BlendFunc{BlendFactor::One, BlendFactor::One}}) {
        for (const AffineTransform& t : transforms) {
            for (const Color3B tint : {Color3B{255, 128, 64}, Color3B::white()}) {
                Canvas plain({0, 0, 0, 0}, 16);
                Canvas styled({0, 0, 0, 0}, 16);
                drawWhole(plain.renderer, *picture, t, {255, Color3B::white(), blend});
                drawWhole(styled.renderer, *picture, t, {opacity, tint, blend});
                expectScaledCopy(plain, styled, tint, opacity);
            }
        }
    }
}

// The garment: a silhouette with a soft edge, the fabric drawn with the
// destination's alpha, then shading that multiplies.
TEST(RendererComposite, FabricTakesTheSilhouettesAlphaAndShadingDarkensOnlyTheGarment) {
    const Color4B clear{0, 0, 0, 0};
    const Color4B white{255, 255, 255, 255};
    const Color4B soft{128, 128, 128, 128};
    Canvas canvas(clear, 6);
    // 4x4 silhouette at (1,1) whose right column is half transparent.
    std::vector<Color4B> silhouettePixels;
    // Column 3 of the silhouette lands at x = 4 after the move by one, which is where the soft
    // edge is checked below.
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            silhouettePixels.push_back(col == 3 ? soft : white);
        }
    }
    RefPtr<Texture> silhouette = textureFromPixels(4, 4, silhouettePixels);
    // The silhouette goes first because the next draw takes its shape from the alpha left here.
    drawWhole(canvas.renderer, *silhouette, AffineTransform::translation(1, 1));
    RefPtr<Texture> fabric = solidTexture(6, 6, {0, 0, 200, 255});
    // The fabric covers the whole canvas, but its factor is the alpha already there: 200 * 128 /
    // 255 = 100 on the soft edge and 0 outside. The Zero factor drops the silhouette's white.
    drawWhole(canvas.renderer, *fabric, {},
              {255, Color3B::white(), {BlendFactor::DstAlpha, BlendFactor::Zero}});

    EXPECT_TRUE(colorNear(canvas.at(1, 1), {0, 0, 200, 255})); // first silhouette pixel
    EXPECT_TRUE(colorNear(canvas.at(4, 4), {0, 0, 100, 128})); // soft edge keeps its alpha
    EXPECT_EQ(canvas.at(0, 0), clear);                         // beside the silhouette
    EXPECT_EQ(canvas.at(5, 2), clear);
    EXPECT_EQ(canvas.at(2, 0), clear);

    RefPtr<Texture> shade = solidTexture(6, 6, {128, 128, 128, 255});
    // The opaque shade leaves source times destination. Blue 200 becomes 100, and on the soft edge
    // 100 becomes 50. Its alpha of 255 keeps the destination's alpha, and empty pixels stay empty
    // because they multiply to 0.
    drawWhole(canvas.renderer, *shade, {},
              {255, Color3B::white(), {BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha}});
    EXPECT_TRUE(colorNear(canvas.at(2, 2), {0, 0, 100, 255}));
    EXPECT_TRUE(colorNear(canvas.at(4, 2), {0, 0, 50, 128}));
    EXPECT_EQ(canvas.at(0, 5), clear);
    EXPECT_EQ(canvas.at(5, 5), clear);
}

const Color4B R{255, 0, 0, 255};
const Color4B G{0, 255, 0, 255};
const Color4B B{0, 0, 255, 255};

// Seven texels from a picture three wide are two full tiles and one more column, so column 6 is
// red again. Column 7 lies beyond the destination and stays clear. The strip is drawn at y = 0,
// which is row 7 of this canvas.
TEST(RendererTexels, RectangleBeyondThePictureRepeatsWithAPartialLastTile) {
    Canvas canvas({0, 0, 0, 0}, 8);
    RefPtr<Texture> strip = textureFromPixels(3, 1, {R, G, B});
    canvas.renderer.drawTexture(*strip, Rect(0, 0, 7, 1), Rect(0, 0, 7, 1), {}, {});
    const Color4B expected[] = {R, G, B, R, G, B, R, {0, 0, 0, 0}};
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(canvas.at(x, 7), expected[x]) << "column " << x;
    }
    EXPECT_EQ(canvas.at(0, 6), (Color4B{0, 0, 0, 0}));
}

TEST(RendererTexels, SubRectangleDrawsOnlyItsTexels) {
    Canvas canvas({0, 0, 0, 0});
    RefPtr<Texture> sheet = textureFromPixels(3, 1, {R, G, B});
    // The single green texel is stretched over two columns. The exact comparison shows that its
    // red and blue neighbours do not bleed in.
    canvas.renderer.drawTexture(*sheet, Rect(1, 0, 1, 1), Rect(0, 0, 2, 1), AffineTransform::scaling(1, 1),
                                {});
    EXPECT_EQ(canvas.at(0, 3), G);
    EXPECT_EQ(canvas.at(1, 3), G);
    EXPECT_EQ(canvas.at(2, 3), (Color4B{0, 0, 0, 0}));
}

TEST(RendererTransforms, MirroredAndRotatedQuadsLandOnTheExpectedPixels) {
    RefPtr<Texture> pair = textureFromPixels(2, 1, {R, G});
    // Nearest-texel sampling keeps colours unmixed, so the turned and mirrored texels can be
    // compared exactly.
    pair->setAliasTexParameters();
    const Color4B clear{0, 0, 0, 0};
    {
        Canvas canvas(clear);
        // Mirrored by a negative x scale about x = 2.
        drawWhole(canvas.renderer, *pair, AffineTransform{-1, 0, 0, 1, 3, 0});
        EXPECT_EQ(canvas.at(1, 3), G);
        EXPECT_EQ(canvas.at(2, 3), R);
        EXPECT_EQ(canvas.at(3, 3), clear);
    }
    {
        Canvas canvas(clear);
        // 90 degrees clockwise (y up): x' = y, y' = -x, then moved to (1, 3).
        drawWhole(canvas.renderer, *pair, AffineTransform{0, -1, 1, 0, 1, 3});
        EXPECT_EQ(canvas.at(1, 1), R);
        EXPECT_EQ(canvas.at(1, 2), G);
        EXPECT_EQ(canvas.at(2, 1), clear);
        EXPECT_EQ(canvas.at(1, 3), clear);
    }
    {
        Canvas canvas(clear, 8);
        // 45 degrees: only pixels near the rotated quad change, the far corners stay clear.
        RefPtr<Texture> block = solidTexture(4, 4, R);
        const float s = std::sqrt(0.5f);
        // The offsets bring the block's centre (2, 2) to (4, 4), the middle of the canvas. Its
        // corners reach 2.83 from there, while the canvas corners are 5.66 away.
        drawWhole(canvas.renderer, *block, AffineTransform{s, -s, s, s, 4 - 2.8284f, 4});
        EXPECT_TRUE(colorNear(canvas.at(4, 4), R, 2));
        EXPECT_EQ(canvas.at(0, 0), clear);
        EXPECT_EQ(canvas.at(7, 7), clear);
        EXPECT_EQ(canvas.at(0, 7), clear);
    }
}

// The 100x100 design area fits a 200x100 frame at scale 1, leaving (200 - 100) / 2 = 50 pixels on
// either side. Columns 50 to 149 are red, and 49 and 150 are the nearest bar pixels.
TEST(RendererTransforms, ShowAllScalesTheDesignAreaBetweenBars) {
    RefPtr<Texture> frame = Texture::createEmpty(200, 100);
    Renderer renderer(frame.get(), Renderer::showAll(Size(100, 100), 200, 100));
    renderer.fillRect(Rect(0, 0, 100, 100), {}, {255, Color3B{255, 0, 0}, BlendFunc::alphaPremultiplied()});
    EXPECT_EQ(pixelAt(*frame, 49, 50), (Color4B{0, 0, 0, 0}));
    EXPECT_EQ(pixelAt(*frame, 50, 0), R);
    EXPECT_EQ(pixelAt(*frame, 149, 99), R);
    EXPECT_EQ(pixelAt(*frame, 150, 50), (Color4B{0, 0, 0, 0}));
    // A design point maps through the bars: (0, 0) is the bottom-left of the area.
    const Vec2 p = Renderer::showAll(Size(100, 100), 200, 100).apply({0, 0});
    // The result counts y downwards, so the bottom of the design area is the frame's lower edge at
    // 100.
    EXPECT_EQ(p, Vec2(50, 100));
}

TEST(RendererStencil, AlphaOfOneStepPassesAtThresholdZero) {
    std::vector<Color4B> stencilPixels(16, Color4B{0, 0, 0, 0});
    // The index is row * 4 + column, so this sets (1, 1) and the next line sets (2, 2).
    stencilPixels[1 * 4 + 1] = {0, 0, 0, 1};
    stencilPixels[2 * 4 + 2] = {200, 200, 200, 200};
    RefPtr<Texture> stencil = textureFromPixels(4, 4, stencilPixels);
    RefPtr<Texture> content = solidTexture(4, 4, G);
    const struct {
        float threshold;
        bool faintPasses;
        bool strongPasses;
    } cases[] = {{0.0f, true, true}, {0.5f, false, true}, {0.9f, false, false}};
    const Color4B clear{0, 0, 0, 0};
    for (const auto& c : cases) {
        Canvas canvas({0, 0, 0, 0});
        canvas.renderer.pushLayer();
        drawWhole(canvas.renderer, *stencil, {});
        // The stencil layer is popped before the content layer is pushed, so the content is drawn
        // beside the stencil and not into it.
        Renderer::Layer stencilLayer = canvas.renderer.popLayer();
        canvas.renderer.pushLayer();
        drawWhole(canvas.renderer, *content, {});
        Renderer::Layer contentLayer = canvas.renderer.popLayer();
        canvas.renderer.drawThroughStencil(contentLayer, stencilLayer, c.threshold, 255);
        EXPECT_EQ(canvas.at(1, 1), (c.faintPasses ? G : clear)) << c.threshold;
        EXPECT_EQ(canvas.at(2, 2), (c.strongPasses ? G : clear)) << c.threshold;
        EXPECT_EQ(canvas.at(0, 0), (Color4B{0, 0, 0, 0}));
    }
}

TEST(RendererStencil, OpacityFadesTheClippedContent) {
    Canvas canvas({0, 0, 0, 0});
    RefPtr<Texture> full = solidTexture(4, 4, {255, 255, 255, 255});
    canvas.renderer.pushLayer();
    drawWhole(canvas.renderer, *full, {});
    Renderer::Layer stencil = canvas.renderer.popLayer();
    canvas.renderer.pushLayer();
    drawWhole(canvas.renderer, *full, {});
    Renderer::Layer content = canvas.renderer.popLayer();
    canvas.renderer.drawThroughStencil(content, stencil, 0, 128);
    // Opacity 128 scales the colour along with the alpha, keeping the white content premultiplied.
    EXPECT_TRUE(colorNear(canvas.at(2, 2), {128, 128, 128, 128}));
}

} // namespace

namespace {

// A picture of soft edges and ramps, so any difference in rounding shows.
RefPtr<Texture> rampTexture(int size) {
    std::vector<Color4B> pixels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Alpha runs from 40 to 255, so it fits a byte. Taking the colours modulo a + 1, or as
            // a / 2, keeps them at or below alpha. At (1, 1) alpha is 40 + 48 = 88, red is 792 /
            // 255 = 3, green is 5 and blue is 44.
            const uint8_t a = static_cast<uint8_t>(40 + (x * 31 + y * 17) % 216);
            pixels.push_back({static_cast<uint8_t>(x * 9 * a / 255 % (a + 1)),
                              static_cast<uint8_t>(y * 5 % (a + 1)), static_cast<uint8_t>(a / 2), a});
        }
    }
    return textureFromPixels(size, size, pixels);
}

// Layers start transparent either by a clear or by their first draw
// copying; through an opaque stencil both must give exactly what drawing
// the content straight onto the target gives.
TEST(RendererStencil, ContentThroughAWholeStencilIsExactlyTheContentDrawnStraight) {
    const RefPtr<Texture> ramp = rampTexture(9);
    const DrawStyle tinted{200, Color3B{255, 180, 90}, BlendFunc::alphaPremultiplied()};
    const AffineTransform turned{1.3f, 0.6f, -0.6f, 1.3f, 7, 3};
    const struct {
        const char* name;
        bool secondPicture; // a second draw apart: the first no longer covers the layer
    } cases[] = {{"one picture", false}, {"two pictures", true}};
    for (const auto& c : cases) {
        Canvas straight({30, 60, 90, 255}, 28);
        Canvas clipped({30, 60, 90, 255}, 28);
        // The same drawing code runs on both canvases, so a difference can come only from the way
        // through the layers.
        auto content = [&](Renderer& r) {
            drawWhole(r, *ramp, turned, tinted);
            if (c.secondPicture) {
                drawWhole(r, *ramp, AffineTransform::translation(18, 18));
            }
        };
        content(straight.renderer);
        clipped.renderer.pushLayer();
        // The fill covers the full 28x28 target, so the stencil cuts nothing away.
        clipped.renderer.fillRect(Rect(0, 0, 28, 28), {}, {});
        const Renderer::Layer stencil = clipped.renderer.popLayer();
        // The content layer is given the area the stencil drew on, so the stencil has to be
        // finished first.
        clipped.renderer.pushLayer(stencil.drawn);
        content(clipped.renderer);
        const Renderer::Layer layer = clipped.renderer.popLayer();
        clipped.renderer.drawThroughStencil(layer, stencil, 0, 255);
        // Compared byte for byte with no tolerance, because a clip that hides nothing must not
        // even change the rounding.
        EXPECT_TRUE(clipped.target->readPixels().rgba == straight.target->readPixels().rgba) << c.name;
    }
}

// A layer of one plain picture is read in the picture itself; it must give
// the bytes a layer the picture was copied into gives, wherever the picture
// lies in its sheet and however much of it the target cuts off.
TEST(RendererStencil, APictureReadInPlaceClipsLikeItsCopyInALayer) {
    const RefPtr<Texture> sheet = rampTexture(12);
    // The two rectangles start at different texels of the sheet, so an offset mixed up between
    // stencil and content changes the result.
    const Rect stencilTexels(3, 2, 6, 7);
    const Rect contentTexels(1, 4, 9, 8);
    const struct {
        const char* name;
        Vec2 stencilAt, contentAt;
    } placements[] = {{"inside", {4, 5}, {2, 3}}, {"cut off at the left and top", {-2, 11}, {-3, 9}}};
    // A fill that changes nothing keeps the layer from being the picture alone.
    const DrawStyle nothing{0, Color3B::white(), BlendFunc::alphaPremultiplied()};
    auto layerOf = [&](Renderer& r, const Rect& texels, Vec2 at, bool copied) {
        const AffineTransform place = AffineTransform::translation(at.x, at.y);
        r.drawTexture(*sheet, texels, Rect(Vec2(), texels.size), place, {});
        if (copied) {
            r.fillRect(Rect(Vec2(), Size(1, 1)), place, nothing);
        }
    };
    for (const auto& p : placements) {
        std::vector<uint8_t> reference;
        // Variant 0 copies both layers and must run first, because it fills the reference. Variant
        // 1 copies just the stencil, variant 2 just the content, and variant 3 reads both in
        // place.
        for (int variant = 0; variant < 4; ++variant) {
            const bool stencilCopied = variant == 0 || variant == 1;
            const bool contentCopied = variant == 0 || variant == 2;
            Canvas canvas({30, 60, 90, 255}, 16);
            canvas.renderer.pushLayer();
            layerOf(canvas.renderer, stencilTexels, p.stencilAt, stencilCopied);
            const Renderer::Layer stencil = canvas.renderer.popLayer();
            canvas.renderer.pushLayer(stencil.drawn);
            layerOf(canvas.renderer, contentTexels, p.contentAt, contentCopied);
            const Renderer::Layer content = canvas.renderer.popLayer();
            // The ramp's alphas lie on both sides of 0.5, so the stencil passes some texels and
            // stops others.
            canvas.renderer.drawThroughStencil(content, stencil, 0.5f, 255);
            const std::vector<uint8_t> pixels = canvas.target->readPixels().rgba;
            if (variant == 0) {
                reference = pixels;
                // Makes sure the reference differs from the bare background; otherwise four
                // canvases with nothing drawn would agree.
                EXPECT_NE(pixels, solidTexture(16, 16, {30, 60, 90, 255})->readPixels().rgba) << p.name;
            } else {
                EXPECT_TRUE(pixels == reference)
                    << p.name << ", stencil copied " << stencilCopied << ", content copied " << contentCopied;
            }
        }
    }
}

} // namespace
