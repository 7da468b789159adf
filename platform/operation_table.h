#pragma once
// A script's public operations by name, as one table instead of a chain of comparisons:
//
//   bool PauseManager::invokeOperation(std::string_view name) {
//       static constexpr Operation<PauseManager> kOperations[] = {
//           {ops::kPauseGame, &PauseManager::PauseGame}, {ops::kToggle, &PauseManager::toggle}};
//       return callOperation(kOperations, *this, name);
//   }
#include <span>
#include <string_view>

namespace gv {

template <class T>
struct Operation {
    std::string_view name;
    void (T::*call)();
};

// Calls the operation named `name`; false when the table has none.
template <class T>
bool callOperation(std::span<const Operation<T>> table, T& script, std::string_view name) {
    for (const Operation<T>& op : table)
        if (op.name == name) {
            (script.*op.call)();
            return true;
        }
    return false;
}
template <class T, std::size_t N>
bool callOperation(const Operation<T> (&table)[N], T& script, std::string_view name) {
    return callOperation(std::span<const Operation<T>>(table), script, name);
}

}  // namespace gv
