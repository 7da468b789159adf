// The browser build reads numbers with strtod; it must accept and refuse what from_chars does.
#include "platform/float_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

namespace gv {
namespace {

template <class T>
void expectSameAsFromChars(std::string_view text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars leaves its output untouched on failure, so the -7 that no case spells must
    // survive in both.
    T expected = -7, got = -7;
    const auto want = std::from_chars(first, last, expected);
    const auto have = floatFromCharsByStrtod(first, last, got);
    EXPECT_EQ(have.ec, want.ec) << "'" << text << "'";
    EXPECT_EQ(have.ptr - first, want.ptr - first) << "'" << text << "'";
    // NaN never equals itself, so "nan" is checked by error code and stopping point alone.
    if (!std::isnan(expected)) {
        EXPECT_EQ(got, expected) << "'" << text << "'";
    }
}

TEST(FloatCharsTest, TheStrtodReadingMatchesFromChars) {
    // Plain strtod would skip the space in " 1" and read "0x1A" as 26; from_chars refuses the
    // first and stops after the second's 0.
    const std::string_view cases[] = {"1.5",  "-2",    "0.02", "1e3",  "12abc", "",    " 1",
                                      "+1",   "-",     "--1",  "0x1A", "-0x2",  "inf", "nan",
                                      "1e99", "1e-99", ".5",   "5.",   "\t3",   "7 ",  "-inf"};
    for (std::string_view text : cases) {
        expectSameAsFromChars<double>(text);
        // 1e99 fits a double but overflows a float.
        expectSameAsFromChars<float>(text);
    }
}

}  // namespace
}  // namespace gv
