#pragma once
// The platform log: lines a maintainer reads, never shown to the player.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gv::log {

void write(std::string_view line);
// Lines of the advertising, analytics and push code: written only while the gate is open.
void service(std::string_view line);
void setServiceLogs(bool on);
bool serviceLogs();

// `text` as one line: control characters (a newline in a value read from a file) are written as
// the escapes \n, \r, \t or \xHH.
std::string oneLine(std::string_view text);

// Where lines go (stderr by default). Identical consecutive lines are folded into one
// "(repeated N times)" line so a per-frame line doesn't flood the output.
void setSink(std::function<void(std::string_view)> sink);
void resetSink();
void flush();

// Collects every line written while it lives (tests).
class Capture {
public:
    Capture();
    ~Capture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view line) const;

private:
    friend void write(std::string_view line);
    std::vector<std::string> lines_;
};

}  // namespace gv::log
