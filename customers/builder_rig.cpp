/*
 * Supplies the pose angles that the inherited rig flow reads through table().
 */
#include "customers/builder_rig.h"

namespace gv {

const HandsRig::Table& BuilderRig::table() const {
    // Static, so the returned reference outlives the call; all instances share it.
    static const Table t{
        .greeting = {10.62f, -144.77f, 0, 0, 0, 0},
        .rest = {144, -144, 0, 0, 0, 0},
        .get = {3, -27.47f, 0, 0, 0, 0},
        .angry = {-30.54f, -27.47f, 0, 0, 0, 0},
        .swing = {},
    };
    return t;
}

}  // namespace gv
