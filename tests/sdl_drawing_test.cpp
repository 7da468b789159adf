// Frames drawn offscreen with the software renderer and read back from PNG: no display needed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/shape_geometry.h"
#include "platform/sdl/text_measure.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

// Builds small draw lists, has the renderer draw them to PNG files, reads the files back and
// compares pixels with the colours the items should leave there. In most image tests shape() and
// label() make the items, frame() the list that holds them and render() the picture, which
// expectSamples() or inkCount() then judges. Colours are mostly compared within a tolerance on the
// widest channel gap, while tests about sameness compare whole pixel arrays exactly. The last two
// tests draw nothing and check the outlines from sdl::visibleOutline by their area and their
// corner order.
struct Rgb {
    int r, g, b;
};

// Red sits in the top byte, green and blue below it, and the lowest byte is dropped: 0xFF8000FF
// gives (255, 128, 0).
Rgb rgbOf(std::uint32_t pixel) {
    return {static_cast<int>(pixel >> 24), static_cast<int>((pixel >> 16) & 0xff),
            static_cast<int>((pixel >> 8) & 0xff)};
}

// Takes the largest gap of the three channels, not their sum, so a limit on the result holds for
// every channel. (255, 128, 0) against (250, 120, 0) gives 8.
int difference(Rgb a, Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Rounds to the nearest step instead of cutting off: 0.5 becomes 127.5 and then 128. Alpha is
// ignored, so a half transparent colour must be blended by hand before it can serve as an expected
// value.
Rgb rgbOf(Color c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

std::string describe(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

const Color kBackground{0.1f, 0.1f, 0.1f, 1};
const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kYellow{1, 1, 0, 1}, kMagenta{1, 0, 1, 1},
    kCyan{0, 1, 1, 1}, kGreen{0, 1, 0, 1}, kWhite{1, 1, 1, 1}, kOrange{1, 0.5f, 0, 1};

// A plain item; fields not set here keep their DrawItem defaults. Position is given by the middle,
// so centre (50, 50) with size 60 x 40 covers 20..80 across and 30..70 down.
DrawItem shape(Vec2 center, Vec2 size, Color color) {
    DrawItem item;
    item.center = center;
    item.size = size;
    item.color = color;
    return item;
}

DrawItem label(const std::string& text, Vec2 center, Vec2 size, float pixels, Color color,
               TextAlign align = TextAlign::Center) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.center = center;
    item.size = size;
    item.color = color;
    // Only the address is kept, so the string must outlive the item and the lists it is copied
    // into. A temporary passed as `text` would be gone before the frame is drawn, which is why the
    // tests name their strings.
    item.text = &text;
    item.fontPixels = pixels;
    item.align = align;
    return item;
}

// Pixels whose colour stands clear of `background` inside [x0, x1) x [y0, y1).
int inkCount(const PngImage& image, Rgb background, int x0, int y0, int x1, int y1) {
    // A gap of 40 or less still counts as background, which leaves out the faintest edge pixels of
    // glyphs. The rectangle is not clipped to the image here, so callers keep it inside.
    int ink = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            ink += difference(rgbOf(image.at(x, y)), background) > 40;
    return ink;
}

// Gives a test its own scratch folder, the paths of the fixtures and assets, and the helpers that
// draw a list and check the result.
class SdlDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Names of parameterised tests contain slashes, which would otherwise split the name into
        // nested folders.
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id keeps test processes running side by side out of each other's folders,
        // and the test name does the same for tests within one process.
        dir_ = fs::temp_directory_path() /
               ("grillvane_sdl_" + std::to_string(::getpid()) + "_" + name);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // With an error code passed in, remove_all reports a failure there instead of throwing, so
        // a folder that cannot be deleted does not fail the test.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    PngImage render(const DrawList& frame) { return render(frame, gameFont_); }
    // Draws the list with the fixtures folder as its assets and reads the PNG back. It returns a
    // value, so it can use only EXPECT checks and cannot stop the test: after a failed draw the
    // caller gets a default PngImage, and must check that there are pixels before reading them.
    PngImage render(const DrawList& frame, const fs::path& font) {
        // The counter gives every render of a test a new file, so a later frame cannot be mistaken
        // for an earlier one.
        std::string png = (dir_ / ("frame" + std::to_string(shots_++) + ".png")).string();
        std::string error;
        PngImage image;
        bool drawn = renderFrameToPng(frame, fixtures_, font, png, error);
        EXPECT_TRUE(drawn) << error;
        if (drawn) {
            EXPECT_TRUE(readPng(png, image, error)) << error;
        }
        return image;
    }

    // The default clear colour is 26 in each channel. A black item would differ from it by only
    // 26, too little for inkCount to see, so items meant to be counted need a brighter colour.
    static DrawList frame(int w, int h, Color clear = kBackground) {
        DrawList list;
        list.reset(w, h);
        list.clear = clear;
        return list;
    }

    struct Sample {
        int x, y;
        Color expected;
        const char* what;
    };
    // The ASSERT leaves only this helper, not the test that called it. The samples use EXPECT, so
    // one run lists all the points that are wrong. Points must lie inside the image.
    static void expectSamples(const PngImage& image, const std::vector<Sample>& samples,
                              int tolerance = 6) {
        ASSERT_FALSE(image.pixels.empty());
        for (const Sample& s : samples) {
            Rgb got = rgbOf(image.at(s.x, s.y)), want = rgbOf(s.expected);
            EXPECT_LE(difference(got, want), tolerance)
                << s.what << " at (" << s.x << ", " << s.y << "): got " << describe(got)
                << ", want " << describe(want);
        }
    }

    fs::path fixtures_ = fs::path(GRILLVANE_SOURCE_DIR) / "tests" / "fixtures";
    fs::path assets_ = fs::path(GRILLVANE_SOURCE_DIR) / "assets";
    // Built from assets_, so it has to stay declared after it: members are initialised in the
    // order of declaration.
    fs::path gameFont_ = assets_ / kGameFont;
    fs::path dir_;
    int shots_ = 0;
    // Items hold the address of a picture name, not a copy. As members these strings live as long
    // as the test, so items may point at them freely.
    const std::string green_ = "green_square.svg", white_ = "white_square.svg";
};

// Puts one item of each kind in a place of its own and samples points a few pixels to either side
// of the edges. The rectangle covers 20..80 by 30..70, for example, so (24, 34) must be red and
// (50, 74) background.
TEST_F(SdlDrawingTest, DrawsEachKindOfItemWhereItBelongs) {
    DrawList f = frame(400, 300);
    f.items.push_back(shape({50, 50}, {60, 40}, kRed));
    // Covers 110..190 by 20..80. The point (115, 24) lies in that box but outside the curve: 35/40
    // squared plus 26/30 squared is about 1.5, more than 1. A plain rectangle drawn by mistake
    // would show there.
    DrawItem ellipse = shape({150, 50}, {80, 60}, kBlue);
    ellipse.ellipse = true;
    f.items.push_back(ellipse);
    // Spans 230..330 and fills from the left, so half of it ends at x = 280: 276 is yellow and 285
    // is background.
    DrawItem bar = shape({280, 50}, {100, 20}, kYellow);
    bar.fill = FillMethod::Horizontal;
    bar.fillAmount = 0.5f;
    f.items.push_back(bar);
    // A quarter pie starts at 12 o'clock and runs clockwise to 3, which leaves just the top right
    // quadrant of the box. The point (95, 125) shows that the pie reaches into the corner of the
    // box and is not cut to a circle.
    DrawItem pie = shape({60, 160}, {80, 80}, kMagenta);
    pie.fill = FillMethod::Radial360;
    pie.fillAmount = 0.25f;
    f.items.push_back(pie);
    // The item's colour tints the picture. White leaves it as it is, so the samples expect the
    // green of the picture itself.
    DrawItem picture = shape({160, 160}, {60, 60}, kWhite);
    picture.picture = &green_;
    f.items.push_back(picture);
    // A vertical fill grows from the bottom: the box runs from y = 220 to 280, so half of it
    // covers 250..280.
    DrawItem column = shape({60, 250}, {40, 60}, kCyan);
    column.fill = FillMethod::Vertical;
    column.fillAmount = 0.5f;
    f.items.push_back(column);
    const std::string word = "Grill";
    f.items.push_back(label(word, {300, 160}, {160, 60}, 32, kWhite));

    PngImage image = render(f);
    ASSERT_EQ(image.width, 400);
    ASSERT_EQ(image.height, 300);
    expectSamples(image, {
                             {50, 50, kRed, "rectangle centre"},
                             {24, 34, kRed, "rectangle corner"},
                             {16, 50, kBackground, "left of rectangle"},
                             {50, 74, kBackground, "below rectangle"},
                             {150, 50, kBlue, "ellipse centre"},
                             {185, 50, kBlue, "ellipse right edge"},
                             {150, 25, kBlue, "ellipse top edge"},
                             {115, 24, kBackground, "ellipse box corner"},
                             {185, 75, kBackground, "ellipse box corner"},
                             {240, 50, kYellow, "filled half of bar"},
                             {276, 50, kYellow, "filled half of bar"},
                             {285, 50, kBackground, "empty half of bar"},
                             {320, 50, kBackground, "empty half of bar"},
                             {80, 140, kMagenta, "pie, top right"},
                             {95, 125, kMagenta, "pie, top right corner"},
                             {40, 140, kBackground, "pie, top left"},
                             {80, 180, kBackground, "pie, bottom right"},
                             {40, 180, kBackground, "pie, bottom left"},
                             {160, 160, kGreen, "picture centre"},
                             {135, 135, kGreen, "picture corner"},
                             {125, 160, kBackground, "left of picture"},
                             {160, 195, kBackground, "below picture"},
                             {60, 270, kCyan, "filled bottom of column"},
                             {60, 230, kBackground, "empty top of column"},
                         });
    Rgb back = rgbOf(kBackground);
    // The region is exactly the label's box, 160 x 60 around (300, 160).
    EXPECT_GT(inkCount(image, back, 220, 130, 380, 190), 100) << "the text box shows the word";
    EXPECT_EQ(inkCount(image, back, 200, 220, 400, 300), 0) << "nothing drawn in the empty corner";
}

TEST_F(SdlDrawingTest, FillAmountClampsAndWorksOnPictures) {
    struct Case {
        const char* what;
        bool picture;
        FillMethod fill;
        float amount;
        std::vector<std::pair<Vec2, bool>> shown;  // point, whether it shows the item
    };
    // Item: centre (50, 50), 60 x 60, so it covers 20..80 both ways.
    const std::vector<Case> cases = {
        {"picture, left half",
         true,
         FillMethod::Horizontal,
         0.5f,
         {{{30, 50}, true}, {{70, 50}, false}}},
        {"picture, bottom half",
         true,
         FillMethod::Vertical,
         0.5f,
         {{{50, 70}, true}, {{50, 30}, false}}},
        {"picture, quarter pie",
         true,
         FillMethod::Radial360,
         0.25f,
         {{{65, 35}, true}, {{35, 35}, false}, {{65, 65}, false}, {{35, 65}, false}}},
        {"picture, three quarter pie",
         true,
         FillMethod::Radial360,
         0.75f,
         {{{65, 35}, true}, {{65, 65}, true}, {{35, 65}, true}, {{35, 35}, false}}},
        {"plain, three quarter pie",
         false,
         FillMethod::Radial360,
         0.75f,
         {{{65, 35}, true}, {{65, 65}, true}, {{35, 65}, true}, {{35, 35}, false}}},
        {"plain, nothing",
         false,
         FillMethod::Horizontal,
         0.f,
         {{{30, 50}, false}, {{50, 50}, false}}},
        {"picture, nothing", true, FillMethod::Radial360, 0.f, {{{65, 35}, false}}},
        {"plain, beyond full",
         false,
         FillMethod::Vertical,
         1.5f,
         {{{50, 25}, true}, {{50, 75}, true}}},
        {"picture, below nothing", true, FillMethod::Horizontal, -1.f, {{{30, 50}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList f = frame(100, 100);
        // White shows the green picture untinted, and the plain item is green itself, so both
        // kinds can be checked against the same colour.
        DrawItem item = shape({50, 50}, {60, 60}, c.picture ? kWhite : kGreen);
        if (c.picture) item.picture = &green_;
        item.fill = c.fill;
        item.fillAmount = c.amount;
        f.items.push_back(item);
        PngImage image = render(f);
        std::vector<Sample> samples;
        for (auto [at, shown] : c.shown)
            samples.push_back({static_cast<int>(at.x), static_cast<int>(at.y),
                               shown ? kGreen : kBackground, shown ? "shown" : "hidden"});
        expectSamples(image, samples);
    }
}

// Turns a long thin bar and looks where it ends up. The whole bars look the same turned either
// way, so only the half filled ones tell clockwise from anticlockwise.
TEST_F(SdlDrawingTest, RotatesClockwiseAboutTheCentre) {
    struct Case {
        const char* what;
        bool picture;
        bool ellipse;
        float rotation;
        FillMethod fill;
    };
    const std::vector<Case> cases = {
        {"plain", false, false, 90, FillMethod::None},
        {"ellipse", false, true, 90, FillMethod::None},
        {"picture", true, false, 90, FillMethod::None},
        {"picture, three quarter turn", true, false, 270, FillMethod::None},
        {"picture, half bar", true, false, 90, FillMethod::Horizontal},
        {"plain, half bar", false, false, 90, FillMethod::Horizontal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A bar 80 wide and 16 high; turned a quarter it stands upright.
        DrawList f = frame(120, 120);
        // Lying flat it covers 20..100 by 52..68, upright 52..68 by 20..100. The points at x = 30
        // and x = 90 are therefore covered only if the turn did not happen.
        DrawItem bar = shape({60, 60}, {80, 16}, c.picture ? kWhite : kRed);
        if (c.picture) bar.picture = &white_;
        bar.ellipse = c.ellipse;
        bar.rotation = c.rotation;
        bar.fill = c.fill;
        // Set for every case, but without effect under FillMethod::None, where both ends of the
        // bar must show.
        bar.fillAmount = 0.5f;
        f.items.push_back(bar);
        Color on = c.picture ? kWhite : kRed;
        PngImage image = render(f);
        // The fill is cut before the turn: the left half, x from 20 to 60, ends up at y from 20 to
        // 60, so y = 35 shows and y = 85 does not.
        if (c.fill == FillMethod::Horizontal) {
            // The left half turned clockwise by 90 degrees points up.
            expectSamples(image, {{60, 35, on, "upper half"},
                                  {60, 85, kBackground, "lower half"},
                                  {90, 60, kBackground, "where the bar lay"}});
        } else {
            expectSamples(image, {{60, 30, on, "top of upright bar"},
                                  {60, 90, on, "bottom of upright bar"},
                                  {30, 60, kBackground, "where the bar lay"},
                                  {90, 60, kBackground, "where the bar lay"}});
        }
    }
}

// A picture that cannot be drawn must not leave a hole: the item appears as a plain shape in its
// own colour, and the name turns up once in failedPictures().
TEST_F(SdlDrawingTest, MissingPictureDrawsItsColourAndIsReportedOnce) {
    // The items point into this vector, so it must not grow or go away while they are in use. The
    // process id makes the first name one that no file is likely to have.
    const std::vector<std::string> names = {
        "nowhere/missing_" + std::to_string(::getpid()) + ".svg",
        "not_a_picture.svg",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        DrawList f = frame(100, 100);
        DrawItem item = shape({50, 50}, {40, 40}, kOrange);
        item.picture = &name;
        f.items.push_back(item);
        // The list already holds a copy of the item, so these changes affect only the second one,
        // which still points at the same name.
        item.center = {50, 85};
        item.size = {20, 10};  // another size of the same picture
        f.items.push_back(item);
        render(f);
        PngImage image = render(f);  // a second frame must not report it again
        expectSamples(image, {{50, 50, kOrange, "inside"},
                              {35, 35, kOrange, "near the corner"},
                              {25, 50, kBackground, "outside"},
                              {50, 85, kOrange, "second size"}});
        // The list spans several render calls and may hold names from other cases, so the test
        // counts this one name and does not look at the length.
        std::vector<std::string> failed = failedPictures();
        EXPECT_EQ(std::count(failed.begin(), failed.end(), name), 1);
    }
    std::vector<std::string> failed = failedPictures();
    EXPECT_EQ(std::count(failed.begin(), failed.end(), green_), 0);
}

TEST_F(SdlDrawingTest, TintAndAlphaBlendOverTheBackground) {
    struct Case {
        const char* what;
        bool picture;
        bool ellipse;
        FillMethod fill;
    };
    const std::vector<Case> cases = {
        {"picture", true, false, FillMethod::None},
        {"picture drawn as a full pie", true, false, FillMethod::Radial360},
        {"plain rectangle", false, false, FillMethod::None},
        {"plain ellipse", false, true, FillMethod::None},
    };
    // Half covering black, each channel comes out as colour times 0.5: 255 gives 128, 127.5 gives
    // 64 and 63.75 gives 32. The four ways of drawing must agree on this, so neither tint nor
    // alpha may be applied twice or left out.
    const Color tint{1, 0.5f, 0.25f, 0.5f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList f = frame(80, 80, {0, 0, 0, 1});
        DrawItem item = shape({40, 40}, {60, 60}, tint);
        if (c.picture) item.picture = &white_;
        item.ellipse = c.ellipse;
        item.fill = c.fill;
        // A full pie takes the route of a partial fill but must look like the whole picture.
        item.fillAmount = 1;
        f.items.push_back(item);
        PngImage image = render(f);
        ASSERT_FALSE(image.pixels.empty());
        Rgb got = rgbOf(image.at(40, 40));
        EXPECT_LE(difference(got, {128, 64, 32}), 4) << describe(got);
        // The item covers 10..70, so this point must keep the black of the clear colour.
        EXPECT_LE(difference(rgbOf(image.at(5, 5)), {0, 0, 0}), 2);
    }
}

TEST_F(SdlDrawingTest, DifferentTextsDrawDifferently) {
    const std::string a = "Grill", b = "Vane";
    std::vector<PngImage> images;
    // The first text comes again last, so images 0 and 2 must match to the pixel while 0 and 1
    // must not.
    for (const std::string* text : {&a, &b, &a}) {
        DrawList f = frame(200, 80);
        f.items.push_back(label(*text, {100, 40}, {200, 80}, 36, kWhite));
        images.push_back(render(f));
    }
    // Two empty images would compare equal, so the check for sameness means something only once
    // there are pixels.
    ASSERT_FALSE(images[0].pixels.empty());
    EXPECT_NE(images[0].pixels, images[1].pixels);
    EXPECT_EQ(images[0].pixels, images[2].pixels) << "the same text draws the same";
}

TEST_F(SdlDrawingTest, TextAlignsInItsBoxAndBreaksLines) {
    struct Extent {
        // Starts inside out, so the first inked pixel sets all four sides. An image without ink
        // keeps right at -1, which the tests check before using the other values.
        int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    };
    auto inkExtent = [&](const PngImage& image) {
        Extent e;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (difference(rgbOf(image.at(x, y)), rgbOf(kBackground)) > 60) {
                    e.left = std::min(e.left, x);
                    e.right = std::max(e.right, x);
                    e.top = std::min(e.top, y);
                    e.bottom = std::max(e.bottom, y);
                }
        return e;
    };
    const std::string word = "Menu";
    // Box from x 50 to 350, centred at 200: the left edge, the middle or the right edge of the
    // ink lands on the matching place.
    struct Case {
        TextAlign align;
        const char* what;
        int expected;
    };
    for (Case c : {Case{TextAlign::Left, "left", 50}, Case{TextAlign::Center, "centre", 200},
                   Case{TextAlign::Right, "right", 350}}) {
        SCOPED_TRACE(c.what);
        DrawList f = frame(400, 100);
        f.items.push_back(label(word, {200, 50}, {300, 60}, 30, kRed, c.align));
        PngImage image = render(f);
        Extent e = inkExtent(image);
        ASSERT_GE(e.right, 0) << "no ink at all";
        // Measures the side that the alignment pins down: the first inked column, the last one, or
        // the middle between them.
        int measured = c.align == TextAlign::Left    ? e.left
                       : c.align == TextAlign::Right ? e.right
                                                     : (e.left + e.right) / 2;
        EXPECT_NEAR(measured, c.expected, 6);
        EXPECT_NEAR((e.top + e.bottom) / 2, 50, 8) << "vertically centred";
        EXPECT_LT(e.right - e.left, 150) << "one short word";
    }

    const std::string one = "Menu", two = "Menu\nMenu";
    DrawList f1 = frame(400, 200), f2 = frame(400, 200);
    f1.items.push_back(label(one, {200, 100}, {300, 160}, 30, kWhite));
    f2.items.push_back(label(two, {200, 100}, {300, 160}, 30, kWhite));
    Extent e1 = inkExtent(render(f1)), e2 = inkExtent(render(f2));
    ASSERT_GE(e1.right, 0);
    ASSERT_GE(e2.right, 0);
    // At 30 pixels a second line must add more than 25 pixels of height; a line break drawn as an
    // ordinary character would add next to nothing.
    EXPECT_GT(e2.bottom - e2.top, (e1.bottom - e1.top) + 25) << "two lines stand taller than one";
    EXPECT_NEAR(e2.right - e2.left, e1.right - e1.left, 2) << "each line as wide as the word";
    EXPECT_NEAR((e2.top + e2.bottom) / 2, 100, 8) << "the block is centred";
}

// What TextMeasure says of a text is where the frame drawer puts its ink: every inked pixel lies
// in one of the measured lines, and the lines are no wider than the ink plus the glyphs' sides.
TEST_F(SdlDrawingTest, MeasuredTextLinesHoldTheDrawnInk) {
    const std::string words = "Level 12\nfrom level 4", turned = "Free gift";
    struct Case {
        const std::string* text;
        TextAlign align;
        float rotation;
    };
    sdl::TextMeasure measure;
    ASSERT_TRUE(measure.ready());
    for (Case c : {Case{&words, TextAlign::Center, 0}, Case{&words, TextAlign::Left, 0},
                   Case{&words, TextAlign::Right, 0}, Case{&turned, TextAlign::Center, 30}}) {
        SCOPED_TRACE(*c.text + ", turned " + std::to_string(c.rotation));
        DrawList f = frame(400, 240);
        DrawItem text = label(*c.text, {200, 120}, {260, 120}, 28, kWhite, c.align);
        text.rotation = c.rotation;
        f.items.push_back(text);
        const std::vector<sdl::PixelBox> lines = measure.lines(text);
        // The case keeps the address, so comparing pointers is enough to tell the text with the
        // line break from the turned one.
        ASSERT_EQ(lines.size(), c.text == &words ? 2u : 1u);
        PngImage image = render(f);
        ASSERT_FALSE(image.pixels.empty());
        int ink = 0, outside = 0;
        float inkLeft = 1e9f, inkRight = -1e9f;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                if (difference(rgbOf(image.at(x, y)), rgbOf(kBackground)) <= 60) continue;
                ++ink;
                inkLeft = std::min(inkLeft, static_cast<float>(x));
                // Pixel x reaches from x to x + 1, so its right edge is what compares with the
                // right side of a box.
                inkRight = std::max(inkRight, static_cast<float>(x + 1));
                // Boxes have fractional sides, and a pixel counts as inside if the box touches it.
                // With left = 10.4, pixel 10 passes since 10 >= 9.4, and pixel 9 does not.
                const bool in = std::any_of(lines.begin(), lines.end(), [&](auto& b) {
                    return x >= b.left - 1 && x <= b.right && y >= b.top - 1 && y <= b.bottom;
                });
                outside += !in;
            }
        // With hardly any ink the next check would pass without proving anything.
        ASSERT_GT(ink, 200);
        EXPECT_EQ(outside, 0) << "inked pixels outside the measured lines";
        float left = 1e9f, right = -1e9f;
        for (const sdl::PixelBox& b : lines) {
            left = std::min(left, b.left);
            right = std::max(right, b.right);
        }
        // A turned line's measure is the rectangle around it, wider than its slanted ink.
        const float slack = c.rotation == 0 ? 6.f : 14.f;
        // The count of outside pixels catches boxes that are too small; these two catch boxes that
        // are too wide, since a huge box would hold the ink as well.
        EXPECT_LT(inkLeft - left, slack);
        EXPECT_LT(right - inkRight, slack);
    }
    // A text with nothing to draw measures as nothing.
    const std::string nothing;
    DrawItem none = label(nothing, {10, 10}, {10, 10}, 20, kWhite);
    EXPECT_TRUE(measure.lines(none).empty());
}

TEST_F(SdlDrawingTest, TextTakesItsColourAndAlpha) {
    // Two full blocks: solid ink. The game draws none, so they come from the whole font.
    const std::string block = "\xe2\x96\x88\xe2\x96\x88";
    // A system path, so the test needs this font installed at that place.
    const fs::path wholeFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    struct Case {
        Color color;
        Rgb expected;
    };
    // The second colour is half transparent over black, so full green comes out as 128.
    for (Case c : {Case{{1, 0, 0, 1}, {255, 0, 0}}, Case{{0, 1, 0, 0.5f}, {0, 128, 0}}}) {
        DrawList f = frame(120, 80, {0, 0, 0, 1});
        f.items.push_back(label(block, {60, 40}, {120, 80}, 40, c.color));
        PngImage image = render(f, wholeFont);
        ASSERT_FALSE(image.pixels.empty());
        Rgb got = rgbOf(image.at(60, 40));
        EXPECT_LE(difference(got, c.expected), 4) << describe(got);
    }
}

// Draws the same frame with four choices of assets folder and font. Where no font can be found the
// call must still succeed and draw the other items, leaving out only the text.
TEST_F(SdlDrawingTest, UsesTheGivenFontAndSkipsTextWithoutOne) {
    const std::string word = "Grill";
    struct Case {
        const char* what;
        fs::path assets, font;
        bool ink;
    };
    // Without a font named, the game's own in the assets folder.
    const std::vector<Case> cases = {
        {"default", assets_, {}, true},
        {"mono", fixtures_, "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", true},
        {"missing", fixtures_, dir_ / "no_such_font.ttf", false},
        {"none in the assets", fixtures_, {}, false},
    };
    std::vector<PngImage> images;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList f = frame(200, 100);
        f.items.push_back(label(word, {100, 30}, {200, 60}, 30, kWhite));
        f.items.push_back(shape({100, 85}, {40, 10}, kRed));  // drawn whatever the font
        std::string png = (dir_ / (std::string(c.what) + ".png")).string(), error;
        // Calls the renderer directly because render() always passes the fixtures folder, and here
        // the assets folder is part of the case.
        ASSERT_TRUE(renderFrameToPng(f, c.assets, c.font, png, error)) << error;
        PngImage image;
        ASSERT_TRUE(readPng(png, image, error)) << error;
        // Stops at y = 70, clear of the red rectangle at 80..90, which would otherwise count as
        // ink even without a font.
        EXPECT_EQ(inkCount(image, rgbOf(kBackground), 0, 0, 200, 70) > 50, c.ink);
        expectSamples(image, {{100, 85, kRed, "rectangle below the text"}});
        images.push_back(image);
    }
    // Relies on the order of the cases: 0 is the game's own font, 1 the monospaced one.
    EXPECT_NE(images[0].pixels, images[1].pixels) << "another font draws other shapes";
}

// Plays runs of frames and checks two things after the last: how many leading items were taken
// from the kept background, and that the picture is the same as if the frame had been drawn whole.
TEST_F(SdlDrawingTest, SteadyLeadingItemsComeFromTheBackgroundUntilOneChanges) {
    const std::string hello = "Hello", other = "Other";
    DrawList steady = frame(200, 120);
    steady.items.push_back(shape({100, 60}, {200, 120}, kBlue));  // an opaque fill: the clear
    steady.items.push_back(shape({50, 40}, {60, 40}, kRed));
    DrawItem picture = shape({150, 40}, {40, 40}, kWhite);
    picture.picture = &green_;
    steady.items.push_back(picture);
    steady.items.push_back(label(hello, {100, 95}, {180, 30}, 20, kWhite));
    DrawItem halfSeen = shape({100, 60}, {30, 30}, {1, 1, 0, 0.5f});
    steady.items.push_back(halfSeen);
    const std::size_t all = steady.items.size();

    // Copies the steady list and edits one item. The other items keep the same values and
    // pointers, so the edited one is the first that differs, and its index is the number of items
    // that may still come from the background.
    auto changed = [&](std::size_t index, auto&& edit) {
        DrawList f = steady;
        edit(f.items[index]);
        return f;
    };
    const DrawList lastMoves = changed(all - 1, [](DrawItem& i) { i.center.x += 20; });
    const DrawList fillTurnsGreen = changed(0, [](DrawItem& i) { i.color = kGreen; });
    const DrawList textChanges = changed(3, [&](DrawItem& i) { i.text = &other; });
    // Loses the last item, so it has 4 left, and all of them match the background: the expected
    // count is all - 1, the same as when the last item moves.
    DrawList shorter = steady;
    shorter.items.pop_back();
    const struct Case {
        const char* what;
        std::vector<const DrawList*> frames;
        // How many items from the front of the last frame come from the background; 0 means it was
        // drawn in full.
        std::size_t fromBackground;
    } cases[] = {
        {"a first frame is drawn whole", {&steady}, 0},
        {"two steady frames are not enough", {&steady, &steady}, 0},
        {"a steady frame comes whole from the background",
         {&steady, &steady, &steady, &steady},
         all},
        {"the items before a moved one stay in it",
         {&steady, &steady, &steady, &steady, &lastMoves},
         all - 1},
        {"a changed first item drops it", {&steady, &steady, &steady, &steady, &fillTurnsGreen}, 0},
        {"a text that reads differently is drawn again",
         {&steady, &steady, &steady, &steady, &textChanges},
         3},
        {"a frame with fewer items", {&steady, &steady, &steady, &steady, &shorter}, all - 1},
        {"items that moved once return to it",
         {&lastMoves, &lastMoves, &lastMoves, &steady, &steady, &steady, &steady},
         all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string png = (dir_ / ("frames" + std::to_string(shots_++) + ".png")).string(), error;
        // A value no case expects, so a call that does not write the count fails the check.
        std::size_t fromBackground = 99;
        ASSERT_TRUE(renderFramesToPng(c.frames, fixtures_, gameFont_, png, error, &fromBackground))
            << error;
        EXPECT_EQ(fromBackground, c.fromBackground);
        // The reference is the last frame rendered alone, with no frames before it to build a
        // background from. The comparison allows no tolerance: reusing the background must not
        // change a single pixel.
        PngImage drawn, whole = render(*c.frames.back());
        ASSERT_TRUE(readPng(png, drawn, error)) << error;
        EXPECT_TRUE(drawn.pixels == whole.pixels) << "differs from the frame drawn whole";
    }
}

// A failed call must return false and also say why in `error`: for a frame without size, a folder
// that does not exist and a file that is not there.
TEST_F(SdlDrawingTest, ReportsFramesItCannotWrite) {
    std::string error;
    DrawList empty = frame(0, 0);
    EXPECT_FALSE(renderFrameToPng(empty, fixtures_, {}, (dir_ / "a.png").string(), error));
    EXPECT_FALSE(error.empty());

    // Emptied between the calls, so a message left from the one before cannot satisfy the next
    // check.
    error.clear();
    DrawList f = frame(10, 10);
    EXPECT_FALSE(
        renderFrameToPng(f, fixtures_, {}, (dir_ / "no" / "such" / "dir.png").string(), error));
    EXPECT_NE(error.find("dir.png"), std::string::npos) << error;

    PngImage image;
    error.clear();
    EXPECT_FALSE(readPng((dir_ / "absent.png").string(), image, error));
    EXPECT_FALSE(error.empty());
}

// The outlines the drawer turns into triangles cover the share the fill asks for.
double fanArea(const std::vector<Vec2>& poly) {
    // Shoelace formula, with the last point joined back to the first. The triangle (0.5, 0.5),
    // (0.5, 0), (1, 0) gives -0.25 + 0 + 0.5 = 0.25, and half of that is 0.125. The absolute value
    // makes the direction of the points irrelevant, and an empty outline has area 0.
    double area = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::fabs(area) / 2;
}

TEST(ShapeGeometryTest, VisibleShareMatchesTheFillAmount) {
    struct Case {
        bool ellipse;
        FillMethod fill;
        float amount;
        double area;
    };
    // Outlines lie in a box of side 1, so a full ellipse is a circle of radius 0.5.
    const double quarterPi = std::numbers::pi / 4;
    const std::vector<Case> cases = {
        {false, FillMethod::None, 0.3f, 1.0},
        {false, FillMethod::Horizontal, 0.3f, 0.3},
        {false, FillMethod::Vertical, 0.7f, 0.7},
        // The pie sweeps by angle: a 36 degree wedge reaches the top edge at 0.5 tan 36.
        {false, FillMethod::Radial360, 0.1f, 0.125 * std::tan(36 * std::numbers::pi / 180)},
        {false, FillMethod::Radial360, 0.125f, 0.125},
        {false, FillMethod::Radial360, 0.25f, 0.25},
        {false, FillMethod::Radial360, 0.625f, 0.625},
        {false, FillMethod::Radial360, 1.0f, 1.0},
        {false, FillMethod::Radial360, 2.0f, 1.0},
        {false, FillMethod::Horizontal, 0.0f, 0.0},
        {true, FillMethod::None, 1.0f, quarterPi},
        {true, FillMethod::Radial360, 0.5f, quarterPi / 2},
        {true, FillMethod::Vertical, 0.5f, quarterPi / 2},
        {true, FillMethod::Horizontal, 1.0f, quarterPi},
    };
    std::vector<Vec2> out;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ellipse " << c.ellipse << ", fill "
                                          << static_cast<int>(c.fill) << ", amount " << c.amount);
        // The same vector serves every case, so the call has to replace what is in it; points left
        // from the case before would spoil the area.
        sdl::visibleOutline(c.ellipse, 128, c.fill, c.amount, out);
        // A curve made of straight sides falls a little short of the true area, so ellipses get
        // the wider tolerance.
        EXPECT_NEAR(fanArea(out), c.area, c.ellipse ? 2e-3 : 1e-5);
        for (Vec2 p : out) {
            EXPECT_GE(p.x, -1e-5f);
            EXPECT_LE(p.x, 1 + 1e-5f);
            EXPECT_GE(p.y, -1e-5f);
            EXPECT_LE(p.y, 1 + 1e-5f);
        }
    }
}

TEST(ShapeGeometryTest, PieStartsAtTwelveAndRunsClockwise) {
    std::vector<Vec2> out;
    // An eighth of a turn is 45 degrees, which from the middle of a square points straight at a
    // corner. With y growing downwards, clockwise from 12 means the top right one.
    sdl::visibleOutline(false, 0, FillMethod::Radial360, 0.125f, out);
    // Stops the test here if the count is wrong, since the lines below index three points.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_NEAR(out[0].x, 0.5f, 1e-6);  // the fan's hub is the middle
    EXPECT_NEAR(out[0].y, 0.5f, 1e-6);
    EXPECT_NEAR(out[1].x, 0.5f, 1e-6);  // 12 o'clock
    EXPECT_NEAR(out[1].y, 0.0f, 1e-6);
    EXPECT_NEAR(out[2].x, 1.0f, 1e-6);  // an eighth round: the top right corner
    EXPECT_NEAR(out[2].y, 0.0f, 1e-6);
}

}  // namespace
}  // namespace gv
