/*
 * Checks how a picture's size is read from the opening svg tag: width and height come before the
 * viewBox, and a missing file or unusable tag gives no size.
 */
#include "platform/picture_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/temp_files.h"

namespace gv {
namespace {

TEST(PictureInfoTest, SizeComesFromTheRootElement) {
    struct Case {
        const char* svg;
        std::optional<Vec2> size;
    };
    // The first case has both sources and takes 120 by 45, not 9 by 9. Names that merely resemble
    // the right ones, data-width and svgx, must not match.
    const Case cases[] = {
        {"<svg xmlns='http://www.w3.org/2000/svg' width=\"120\" height=\"45\" viewBox=\"0 0 9 "
         "9\"/>",
         Vec2{120, 45}},
        {"<?xml version='1.0'?>\n<svg\n  viewBox = '0 0 30 60'>", Vec2{30, 60}},
        {"<svg data-width='5' width='7' height='8'>", Vec2{7, 8}},
        {"<svgx width='1' height='1'>", std::nullopt},
        {"<svg width='abc' height='2'>", std::nullopt},
        {"<svg width='10' height='20'", std::nullopt},  // the tag never closes
        {"no picture here", std::nullopt},
    };
    const testing::TempDir dir;
    const auto file = dir.path() / "picture.svg";
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // it is read back.
        std::ofstream(file, std::ios::trunc) << c.svg;
        const auto got = readPictureSize(file);
        EXPECT_EQ(got.has_value(), c.size.has_value()) << c.svg;
        if (got && c.size) {
            EXPECT_EQ(*got, *c.size) << c.svg;
        }
    }
    std::filesystem::remove(file);
    EXPECT_FALSE(readPictureSize(file));
}

}  // namespace
}  // namespace gv
