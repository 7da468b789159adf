// A draw list saved to a file reads back as the same frame.
#include "platform/draw_list_file.h"

#include <gtest/gtest.h>

#include "tests/temp_files.h"

namespace gv {
namespace {

// Numbers must match exactly, with no tolerance, while picture and text are compared by content
// because the list read back points at its own strings. A field added to DrawItem must be added
// here too, or its loss in the file would go unnoticed.
bool sameItem(const DrawItem& a, const DrawItem& b) {
    auto sameText = [](const std::string* x, const std::string* y) {
        // Null matches only null, so an absent string differs from an empty one; the dereference
        // is reached only when both pointers are set.
        return (x == nullptr) == (y == nullptr) && (!x || *x == *y);
    };
    return a.kind == b.kind && a.center == b.center && a.size == b.size &&
           a.rotation == b.rotation && a.color == b.color && sameText(a.picture, b.picture) &&
           a.fill == b.fill && a.fillAmount == b.fillAmount && a.ellipse == b.ellipse &&
           sameText(a.text, b.text) && a.fontPixels == b.fontPixels && a.align == b.align;
}

TEST(DrawListFile, ReadsBackEveryKindOfItemExactly) {
    testing::TempDir dir;
    // The line break and the quotes have to be escaped in JSON and restored on reading.
    const std::string picture = "pictures/kitchen/grill.svg", text = "03 : 05\nline two \"quoted\"";
    DrawList frame;
    frame.reset(1280, 720);
    frame.clear = {0.1f, 0.2f, 0.3f, 1};
    frame.items.push_back({.center = {640, 360}, .size = {1280, 720}, .color = {1, 1, 1, 1}});
    // Values like 20.3f and 33.3333f have no short exact decimal form, so the file must carry
    // enough digits to give back the same float.
    frame.items.push_back({.center = {10.125f, 20.3f},
                           .size = {33.3333f, 44},
                           .rotation = 90.5f,
                           .color = {0.5f, 0.25f, 1, 0.7f},
                           .picture = &picture,
                           .fill = FillMethod::Radial360,
                           .fillAmount = 0.37f});
    frame.items.push_back({.size = {8, 8}, .fill = FillMethod::Horizontal, .ellipse = true});
    frame.items.push_back({.kind = DrawItem::Kind::Text,
                           .center = {100, 30},
                           .size = {200, 40},
                           .color = {0, 0, 0, 1},
                           .text = &text,
                           .fontPixels = 27.5f,
                           .align = TextAlign::Right});
    const std::string file = (dir.path() / "frame.json").string();
    std::string error;
    ASSERT_TRUE(writeDrawList(frame, file, error)) << error;

    StoredDrawList read;
    ASSERT_TRUE(readDrawList(file, read, error)) << error;
    EXPECT_EQ(read.frame.width, 1280);
    EXPECT_EQ(read.frame.height, 720);
    EXPECT_EQ(read.frame.clear, frame.clear);
    // Stops the test on a mismatch, since the loop below indexes the read list by the written
    // list's size.
    ASSERT_EQ(read.frame.items.size(), frame.items.size());
    for (std::size_t i = 0; i < frame.items.size(); ++i)
        EXPECT_TRUE(sameItem(read.frame.items[i], frame.items[i])) << "item " << i;
}

TEST(DrawListFile, AMissingOrMalformedFileIsNamed) {
    testing::TempDir dir;
    const std::string bad = (dir.path() / "bad.json").string();
    // Well-formed JSON whose second item has a one-number center and no size. Items count from
    // zero, so the error must name item 1, not item 0, which leaves out picture, text, fontPixels
    // and align.
    testing::writeBytes(bad, R"({"width": 2, "height": 2, "clear": [0, 0, 0, 1],
        "items": [{"kind": "image", "center": [1, 1], "size": [2, 2], "rotation": 0,
                   "color": [1, 1, 1, 1], "fill": 0, "fillAmount": 1, "ellipse": false},
                  {"kind": "image", "center": [1]}]})");
    const struct {
        std::string file, expected;
    } cases[] = {{(dir.path() / "none.json").string(), "none.json"}, {bad, "bad.json: item 1"}};
    for (const auto& c : cases) {
        // Fresh for each case, so one case's message cannot satisfy the next.
        StoredDrawList read;
        std::string error;
        EXPECT_FALSE(readDrawList(c.file, read, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace gv
