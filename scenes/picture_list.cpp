/*
 * Gathers the picture paths named by the scene list and by the game's tables into one sorted list
 * without repeats. Each table passes its fields through two small helpers, which drop empty names.
 * A new picture field in a table has to be added here too, or its paths are left out.
 */
#include "scenes/picture_list.h"

#include <algorithm>

#include "base/game_data.h"
#include "scenes/customer_figure.h"
#include "scenes/pictures.h"

namespace gv {

std::vector<std::string> picturesInUse(const GameData& data) {
    std::vector<std::string> out;
    auto add = [&out](const std::string& p) {
        // An empty name means no picture and would otherwise end up in the list as a path.
        if (!p.empty()) out.push_back(p);
    };
    auto addAll = [&add](const std::vector<std::string>& list) {
        for (const std::string& p : list)
            add(p);
    };
    for (std::string_view p : pictures::scenePictures())
        add(std::string(p));
    for (const IngredientKind& k : data.ingredients) {
        add(k.dispenserPicture);
        addAll(k.pictures);
        addAll(k.cookingPictures);
        addAll(k.nextImg);
    }
    for (const SideKind& s : data.sides) {
        add(s.picture);
        add(s.iconPicture);
        add(s.fillPicture);
    }
    for (const ProductRecipe& p : data.products)
        addAll(p.iconPictures);
    for (const CustomerLook& c : data.customers) {
        add(c.bodyPicture);
        add(c.headPicture);
        add(c.armLeftPicture);
        add(c.armRightPicture);
        addAll(c.expressionPictures);
        addAll(build::customerPartPictures(c));
    }
    for (const UpgradeItem& u : data.upgrades)
        addAll(u.ItemSprites);
    for (const PanelTable& panel : data.panels)
        for (const PanelItem& item : panel.items)
            add(item.picture);
    // unique removes only neighbouring repeats, so the sort must come first: b, a, b becomes a, b,
    // b and then a, b.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace gv
