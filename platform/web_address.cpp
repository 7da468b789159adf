#include "platform/web_address.h"

namespace gv {

std::string webAddressProblem(std::string_view address) {
    constexpr std::string_view kScheme = "https://";
    if (address.empty()) return "no address";
    if (address.size() > kLongestWebAddress) return "longer than 2048 characters";
    if (address.substr(0, kScheme.size()) != kScheme) return "not an https:// address";
    // Printable ASCII only: no spaces, quotes, backslashes or control characters that a shell,
    // a browser's command line or a terminal would read as something else.
    for (char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) return "has a space, a control or a non-ASCII character";
        // Nothing builds a command from it, but the desktop's opener may be a script: leave
        // out what a shell reads apart (a query's & and = stay, as store pages need them).
        if (std::string_view("\"'\\`<>;$(){}[]|^!*").find(c) != std::string_view::npos)
            return "has a quote, a backslash or a character a shell reads apart";
    }
    const std::string_view rest = address.substr(kScheme.size());
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    if (host.empty() || host.front() == '.' || host.front() == '-' ||
        host.find('@') != std::string_view::npos)
        return "has no plain host name";
    for (char c : host)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '-' || c == ':'))
            return "has no plain host name";
    return {};
}

}  // namespace gv
