#include "scenes/title_art.h"

#include <string>

#include "scenes/build_kit.h"
#include "scenes/pictures.h"

namespace gv::build {

namespace {

// Wider and taller than any screen the game is drawn on, in world units.
constexpr Vec2 kBeyondAnyScreen{64, 36};
constexpr float kViewWidth = 17.8f, kViewHeight = 10;

void kitchen(Engine& e, ObjectRef p, const std::string& prefix) {
    struct Piece {
        const char* name;
        std::string_view picture;
        Vec3 at;
        Vec2 size;
    };
    // As the kitchen scene lays them out, with the pieces beyond a 16:9 screen.
    const float side = kViewWidth / 2 + 3;
    for (const Piece& piece :
         {Piece{"Wall", pictures::kWall, {0, 2.5f, 0}, {kViewWidth, 5}},
          Piece{"Floor", pictures::kFloor, {0, -2.5f, 0}, {kViewWidth, 5}},
          Piece{"WallLeft", pictures::kWallLeft, {-side, 2.5f, 0}, {6, 5}},
          Piece{"WallRight", pictures::kWallRight, {side, 2.5f, 0}, {6, 5}},
          Piece{"WallTop", pictures::kWallTop, {0, 6.5f, 0}, {kViewWidth, 3}},
          Piece{"FloorLeft", pictures::kFloorLeft, {-side, -2.5f, 0}, {6, 5}},
          Piece{"FloorRight", pictures::kFloorRight, {side, -2.5f, 0}, {6, 5}},
          Piece{"FloorBottom", pictures::kFloorBottom, {0, -6.5f, 0}, {kViewWidth, 3}},
          Piece{"Counter", pictures::kCounter, {0, 0.3f, 0}, {kViewWidth, 0.8f}},
          Piece{"CounterLeft", pictures::kCounterSide, {-side, 0.3f, 0}, {6, 0.8f}},
          Piece{"CounterRight", pictures::kCounterSide, {side, 0.3f, 0}, {6, 0.8f}}})
        setPicture(image(e, prefix + piece.name, p, piece.at, piece.size, Color::white()),
                   piece.picture);
}

void meadow(Engine& e, ObjectRef p, const std::string& prefix) {
    // The map's ground tiles side by side, one more on either side for wider screens.
    for (int i = -1; i <= 1; ++i)
        setPicture(image(e, prefix + "Meadow" + std::to_string(i + 2), p,
                         {static_cast<float>(i) * kViewWidth, 0, 0},
                         {kViewWidth + 0.02f, kViewHeight}, Color::white()),
                   pictures::kMapGround);
}

}  // namespace

void titleArt(Engine& e, ObjectRef parent, Backdrop backdrop, const std::string& prefix) {
    // Under it all, a colour for screens taller than the pictures go.
    SceneObject& art = image(e, prefix + "Art", parent, {}, kBeyondAnyScreen,
                             Color::rgb(backdrop == Backdrop::Kitchen ? 0xf6e3c5 : 0x8cc665));
    const ObjectRef a = art.ref();
    if (backdrop == Backdrop::Kitchen)
        kitchen(e, a, prefix);
    else
        meadow(e, a, prefix);
    // The sign stays below the banner at the top; the chef stands on the right, the rectangle
    // banner's place is on the left.
    SceneObject& sign = image(e, prefix + "Sign", a, {0, 2.85f, 0}, {7.4f, 2.5f}, Color::white());
    setPicture(sign, pictures::kTitleSign);
    // The name in cream on the plank.
    text(e, prefix + "Title", sign.ref(), {0, -0.37f, 0}, {6.4f, 1.3f}, "Grillvane", 1.1f,
         Color::rgb(0xfff3dc));
    setPicture(image(e, prefix + "Chef", a, {7.3f, -1.3f, 0}, {2.4f, 3.8f}, Color::white()),
               pictures::kChef);
}

}  // namespace gv::build
