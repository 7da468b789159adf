// The check the screen walk relies on, on frames made by hand: a board with a button and a
// title passes; a text wider than its button, one past the screen's edge, two texts on each
// other and a lock over half a number are each named; texts that something opaque covers whole,
// or that lie off the screen with their box, are not seen and pass.
#include "tests/text_fit_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gv {
namespace {

class TextFitCheck : public ::testing::Test {
protected:
    DrawList frame;
    std::vector<std::string> texts{32};  // the items point into it
    std::size_t used = 0;
    sdl::TextMeasure measure;

    TextFitCheck() {
        frame.reset(640, 360);
        shape({320, 180}, {640, 360}, {0.2f, 0.2f, 0.3f, 1});  // the screen's backdrop
    }
    DrawItem& shape(Vec2 center, Vec2 size, Color color) {
        DrawItem item;
        item.center = center;
        item.size = size;
        item.color = color;
        return frame.items.emplace_back(item);
    }
    DrawItem& text(const std::string& words, Vec2 center, Vec2 box, float pixels) {
        texts[used] = words;
        DrawItem item;
        item.kind = DrawItem::Kind::Text;
        item.center = center;
        item.size = box;
        item.color = Color::white();
        item.text = &texts[used++];
        item.fontPixels = pixels;
        return frame.items.emplace_back(item);
    }
    std::vector<std::string> problems() { return testing::textProblems(frame, measure); }
    // A board with its title and a button with its label, all in their places.
    void board() {
        shape({320, 180}, {400, 260}, {0.8f, 0.5f, 0.3f, 1});
        text("Settings", {320, 90}, {360, 50}, 32);
        shape({320, 200}, {200, 50}, {0.1f, 0.6f, 0.3f, 1});
        text("Done", {320, 200}, {200, 50}, 22);
    }
};

TEST_F(TextFitCheck, TextsInTheirPlacesPass) {
    ASSERT_TRUE(measure.ready());
    board();
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

TEST_F(TextFitCheck, ATextWiderThanItsButtonIsNamed) {
    board();
    text("Not enough coins or gems", {320, 260}, {200, 50}, 22);
    shape({320, 260}, {200, 50}, {0.1f, 0.6f, 0.3f, 1});
    // The label drawn after its button, as labels are.
    std::swap(frame.items[frame.items.size() - 1], frame.items[frame.items.size() - 2]);
    const auto found = problems();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("\"Not enough coins or gems\""), std::string::npos) << found[0];
    EXPECT_NE(found[0].find("runs out of"), std::string::npos) << found[0];
}

TEST_F(TextFitCheck, ATextPastTheScreensEdgeIsNamed) {
    shape({60, 60}, {120, 120}, {1, 1, 1, 1});
    text("Play now, play now", {60, 100}, {120, 40}, 20);
    const auto found = problems();
    ASSERT_FALSE(found.empty());
    EXPECT_NE(found[0].find("runs off the screen"), std::string::npos) << found[0];
}

TEST_F(TextFitCheck, TwoTextsOnEachOtherAreNamedUnlessSomethingOpaqueComesBetween) {
    board();
    text("1234", {330, 92}, {100, 40}, 28);
    auto found = problems();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("\"Settings\" and \"1234\" are drawn over each other"),
              std::string::npos)
        << found[0];
    // A panel over the whole title, with the number on the panel: the title is hidden, not
    // crossed.
    frame.items.pop_back();
    shape({320, 92}, {380, 70}, {0.9f, 0.9f, 0.9f, 1});
    text("1234", {330, 92}, {100, 40}, 28);
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

TEST_F(TextFitCheck, APictureOverPartOfATextOnItsBoxIsNamed) {
    shape({320, 180}, {120, 120}, {0.9f, 0.5f, 0.2f, 1});  // a level's button
    text("14", {320, 180}, {100, 60}, 48);
    shape({345, 170}, {30, 34}, {1, 0.8f, 0.2f, 1});  // its padlock, over the second digit
    auto found = problems();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("\"14\" is partly hidden"), std::string::npos) << found[0];
    // The padlock beside the number, at the button's corner, hides nothing.
    frame.items.back().center = {368, 140};
    EXPECT_EQ(problems(), std::vector<std::string>{});
    // A pop-up over the screen (a dim, then its board) is not a picture on the text's box.
    frame.items.pop_back();
    shape({320, 180}, {640, 360}, {0, 0, 0, 0.5f});
    shape({320, 190}, {60, 40}, {1, 1, 1, 1});
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

TEST_F(TextFitCheck, TextsNobodySeesAreLeftOut) {
    // A level far along the scrolled map, its button and number off the screen to the right.
    shape({700, 180}, {100, 100}, {0.9f, 0.5f, 0.2f, 1});
    text("27", {700, 180}, {90, 60}, 48);
    // A label half out of its button, under a full-screen picture.
    shape({320, 180}, {100, 40}, {0.1f, 0.6f, 0.3f, 1});
    text("Watch a video now", {320, 180}, {100, 40}, 24);
    EXPECT_FALSE(problems().empty());
    shape({320, 180}, {640, 360}, {0.05f, 0.05f, 0.1f, 1});
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

}  // namespace
}  // namespace gv
