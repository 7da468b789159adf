/*
 * Resolves slash-joined paths to item indexes through two maps, one for the starting name and one
 * for each step from parent to child; PanelTable rebuilds them from its items on every lookup, so
 * they cannot go stale.
 */
#include "base/panel_table.h"

namespace gv {

int PanelPaths::find(std::string_view path) const {
    std::size_t slash = path.find('/');
    const auto first = byName_.find(path.substr(0, slash));
    if (first == byName_.end()) return kNone;
    int at = first->second;
    // A shared first name gives kShared, which is negative, so the loop is skipped and kShared is
    // returned.
    while (at >= 0 && slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
        slash = path.find('/');
        const auto child = children_.find({at, std::string(path.substr(0, slash))});
        at = child == children_.end() ? kNone : child->second;
    }
    return at;
}

bool PanelPaths::add(const std::string& name, int parent) {
    const int index = static_cast<int>(childIndex_.size());
    // Recorded before the duplicate test, so indexes stay in step with the table's items even when
    // add returns false.
    childIndex_.push_back(parent >= 0 ? childCount_[static_cast<std::size_t>(parent)]++
                                      : rootCount_++);
    childCount_.push_back(0);
    if (!children_.try_emplace({parent, name}, index).second) return false;
    const auto [it, added] = byName_.try_emplace(name, index);
    if (!added) it->second = kShared;
    return true;
}

PanelPaths PanelTable::paths() const {
    PanelPaths out;
    for (const PanelItem& it : items) {
        const int parent = it.parent.empty() ? PanelPaths::kNone : out.find(it.parent);
        out.add(it.name, parent >= 0 ? parent : PanelPaths::kNone);
    }
    return out;
}

const PanelItem* PanelTable::item(std::string_view path) const {
    const int i = paths().find(path);
    return i >= 0 ? &items[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace gv
