// The command line parser, fed arguments cut from the input at NUL bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> args;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find('\0', start);
        const std::size_t stop = end == std::string_view::npos ? bytes.size() : end;
        args.push_back(bytes.substr(start, stop - start));
        start = stop + 1;
    }

    const gv::ParseResult result = gv::parseCommandLine(args);

    bool asksHelp = false;
    for (std::string_view arg : args)
        if (arg == "--help" || arg == "-h") asksHelp = true;
    // --help anywhere wins, and a line that asks for help is never an error.
    if (asksHelp && !result.options.help) __builtin_trap();
    if (result.options.help && !result.error.empty()) __builtin_trap();
    // Values only come from flags that take them: a successful parse of a line with no flag
    // taking a value keeps the defaults.
    if (result.error.empty() && result.options.seconds && !(*result.options.seconds > 0))
        __builtin_trap();
    if (result.error.empty() && result.options.frames && *result.options.frames <= 0)
        __builtin_trap();
    if (result.error.empty() && result.options.level &&
        (*result.options.level < 1 || *result.options.level > 30))
        __builtin_trap();
    return 0;
}
