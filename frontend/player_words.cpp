/*
 * Builds the words in one pass, turning each capital after the first character into a space and
 * its small letter.
 */
#include "frontend/player_words.h"

namespace gv {

std::string playerWords(std::string_view name) {
    // The length test keeps a bare "Raw" as it is, since stripping it would leave nothing.
    if (name.starts_with("Raw") && name.size() > 3) name.remove_prefix(3);
    std::string out;
    for (char c : name) {
        if (c >= 'A' && c <= 'Z' && !out.empty()) {
            out += ' ';
            c = static_cast<char>(c - 'A' + 'a');
        }
        out += c;
    }
    return out;
}

}  // namespace gv
