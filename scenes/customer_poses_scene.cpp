/*
 * Lays out a still grid of customer figures. Each look gets one template, built once with all its
 * faces, and that template is copied once per expression with a single face active. The active
 * face is therefore state shared between copies, and it must be set before each copy is made.
 */
#include "scenes/customer_poses_scene.h"

#include "base/game_data.h"
#include "platform/engine.h"
#include "scenes/build_kit.h"
#include "scenes/customer_figure.h"

namespace gv {

void buildCustomerPosesScene(Engine& e, const GameData& data) {
    // Half the view's height is 6.6. The fifth row's centre is 4.3 - 4 * 2.45 = -5.5, and its
    // scaled body reaches about -6.55, just inside the lower edge.
    e.camera().position = {0, 0, -10};
    e.camera().orthographicSize = 6.6f;
    build::image(e, "Background", {}, {0, 0, 30}, {40, 24}, Color::rgb(0xf6e3c5));
    static const char* const kColumns[5] = {"walking in", "seated", "got an item", "impatient",
                                            "out of patience"};
    constexpr float kColumnX0 = -5.6f, kColumnStep = 3.3f, kRowY0 = 4.3f, kRowStep = 2.45f;
    for (int i = 0; i < 5; ++i)
        build::text(e, std::string("Column") + std::to_string(i), {},
                    {kColumnX0 + kColumnStep * static_cast<float>(i), 6.1f, 0}, {3.2f, 0.6f},
                    kColumns[i], 0.38f, Color::rgb(0x3b2a20));
    // A sixth row would be centred at -7.95, below the view, so later looks are left out.
    for (std::size_t row = 0; row < data.customers.size() && row < 5; ++row) {
        const CustomerLook& look = data.customers[row];
        SceneObject& t = e.createTemplate("Customer" + std::to_string(look.customerId));
        Image& body = t.add<Image>();
        body.size = {1.4f, 2.2f};
        if (!look.bodyPicture.empty()) build::setPicture(t, look.bodyPicture);
        const std::vector<ObjectRef> faces = build::customerFigure(e, look, t);
        const float y = kRowY0 - kRowStep * static_cast<float>(row);
        const std::string name = "look " + std::to_string(look.customerId);
        build::text(e, "Look" + std::to_string(look.customerId), {}, {-9.3f, y, 0}, {2.6f, 0.6f},
                    name, 0.45f, Color::rgb(0x3b2a20));
        for (std::size_t i = 0; i < faces.size(); ++i) {
            // Each copy shows one expression: its rig takes that expression's pose.
            for (std::size_t k = 0; k < faces.size(); ++k)
                faces[k]->setActive(k == i);
            SceneObject& c =
                e.instantiate(t, {}, Vec3{kColumnX0 + kColumnStep * static_cast<float>(i), y, 0});
            c.setLocalScale({0.95f, 0.95f, 1});
        }
    }
}

}  // namespace gv
