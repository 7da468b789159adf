#pragma once
// Addresses handed to the system browser come from a settings file: only a plain https://
// address with a host is accepted, so nothing read from outside can become a command, a file
// path or another scheme (file:, javascript:, an app link).
#include <string>
#include <string_view>

namespace gv {

inline constexpr std::size_t kLongestWebAddress = 2048;

// Empty when `address` may be opened; otherwise why not, in a few words.
std::string webAddressProblem(std::string_view address);
inline bool isWebAddress(std::string_view address) {
    return webAddressProblem(address).empty();
}

}  // namespace gv
