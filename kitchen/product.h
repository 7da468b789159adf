#pragma once
// The product lines of the kitchen, with the tags of their plates and grills.
#include <string_view>

namespace gv {

enum class Product : int { Burger = 0, HotDogs = 1, Chips = 2 };

constexpr std::string_view plateTag(Product p) {
    switch (p) {
        case Product::Burger:
            return "serverPlate";
        case Product::HotDogs:
            return "serverPlateHotDog";
        case Product::Chips:
            return "serverPlateChips";
    }
    return "serverPlate";
}

constexpr std::string_view grillTag(Product p) {
    switch (p) {
        case Product::Burger:
            return "grill";
        case Product::HotDogs:
            return "grillHotDog";
        case Product::Chips:
            return "grillChips";
    }
    return "grill";
}

}  // namespace gv
