#pragma once
// The product lines of the kitchen, with the tags of their plates and grills.
#include <string_view>

#include "base/tags.h"

namespace gv {

enum class Product : int { Burger = 0, HotDogs = 1, Chips = 2 };

// Appended to the template's name of an ingredient or a cup on its way to be cooked or filled.
inline constexpr std::string_view kRawNameSuffix = "-RAW";

constexpr std::string_view plateTag(Product p) {
    switch (p) {
        case Product::Burger:
            return tags::kServerPlate;
        case Product::HotDogs:
            return tags::kServerPlateHotDog;
        case Product::Chips:
            return tags::kServerPlateChips;
    }
    return tags::kServerPlate;
}

constexpr std::string_view grillTag(Product p) {
    switch (p) {
        case Product::Burger:
            return tags::kGrill;
        case Product::HotDogs:
            return tags::kGrillHotDog;
        case Product::Chips:
            return tags::kGrillChips;
    }
    return tags::kGrill;
}

}  // namespace gv
