// grillvane: the game, and the headless runner that tests, benchmarks and bots use.
#include <iostream>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/runner.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    gv::ParseResult parsed = gv::parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "grillvane: " << parsed.error << '\n';
        return 2;
    }
    return gv::runGame(parsed.options, std::cout, std::cerr);
}
