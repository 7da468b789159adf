/*
 * Sends log lines to a replaceable sink, or to stderr when none is set, folding runs of the same
 * line into a count. One State, guarded by its mutex, holds the sink, the last line and the live
 * captures. A count comes out only when a different line, a sink change or flush() follows, so a
 * run at the end needs flush().
 */
#include "platform/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace gv::log {

namespace {
struct State {
    std::mutex mutex;
    // Called with the mutex held, so a sink must not log: the mutex is not recursive.
    std::function<void(std::string_view)> sink;
    std::string last;
    long repeats = 0;
    std::vector<Capture*> captures;
};
State& state() {
    static State s;
    return s;
}
std::atomic<bool> gServiceLogs{false};

void emit(State& s, std::string_view line) {
    if (s.sink)
        s.sink(line);
    else
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void flushRepeats(State& s) {
    if (s.repeats > 0) emit(s, "(repeated " + std::to_string(s.repeats) + " times)");
    s.repeats = 0;
}
}  // namespace

void write(std::string_view line) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Captures are filled before folding, so they hold the repeats too.
    for (Capture* c : s.captures)
        c->lines_.emplace_back(line);
    if (line == s.last) {
        // Three equal lines give the line once, then "(repeated 2 times)".
        ++s.repeats;
        return;
    }
    flushRepeats(s);
    s.last.assign(line);
    emit(s, line);
}

std::string oneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Compared as unsigned, so UTF-8 bytes from 0x80 up pass unchanged.
        if (c >= 0x20 && c != 0x7f) {
            line += ch;
        } else if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            line += escaped;
        }
    }
    return line;
}

void service(std::string_view line) {
    if (gServiceLogs.load()) write(line);
}
void setServiceLogs(bool on) {
    gServiceLogs.store(on);
}
bool serviceLogs() {
    return gServiceLogs.load();
}

void setSink(std::function<void(std::string_view)> sink) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // The old sink gets the count of lines it was sent.
    flushRepeats(s);
    s.sink = std::move(sink);
    s.last.clear();
}

void resetSink() {
    setSink(nullptr);
}

void flush() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    flushRepeats(s);
    s.last.clear();
    std::fflush(stderr);
}

Capture::Capture() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

Capture::~Capture() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    std::erase(s.captures, this);
}

bool Capture::contains(std::string_view line) const {
    for (const auto& l : lines_)
        if (l == line) return true;
    return false;
}

}  // namespace gv::log
