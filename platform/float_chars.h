#pragma once
// std::from_chars for float and double. Older libc++ (the one the browser build uses) has only
// the integer overloads; there the same grammar is read with strtod on a copy.
#include <charconv>
#include <system_error>
#include <type_traits>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace gv {

// The strtod reading, kept apart so every build can test it against std::from_chars.
template <class T>
std::from_chars_result floatFromCharsByStrtod(const char* first, const char* last, T& value) {
    static_assert(std::is_floating_point_v<T>);
    // from_chars takes no leading space and no '+', and reads "0x1" as 0 followed by "x1";
    // strtod would take all three.
    const std::string copy(first, last);
    const char* text = copy.c_str();
    const std::size_t sign = !copy.empty() && copy[0] == '-' ? 1 : 0;
    if (copy.size() == sign || copy[sign] == '+' || copy[sign] == '-' || copy[sign] == ' ' ||
        (copy[sign] >= '\t' && copy[sign] <= '\r'))
        return {first, std::errc::invalid_argument};
    std::string limited;
    if (copy[sign] == '0' && copy.size() > sign + 1 &&
        (copy[sign + 1] == 'x' || copy[sign + 1] == 'X')) {
        limited = copy.substr(0, sign + 1);
        text = limited.c_str();
    }
    char* end = nullptr;
    errno = 0;
    T parsed;
    if constexpr (std::is_same_v<T, float>)
        parsed = std::strtof(text, &end);
    else if constexpr (std::is_same_v<T, double>)
        parsed = std::strtod(text, &end);
    else
        parsed = std::strtold(text, &end);
    if (end == text) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text);
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc{}};
}

template <class T>
std::from_chars_result floatFromChars(const char* first, const char* last, T& value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
    return floatFromCharsByStrtod(first, last, value);
#else
    return std::from_chars(first, last, value);
#endif
}

}  // namespace gv
