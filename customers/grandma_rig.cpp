/*
 * Supplies the grandma's angles to HandsRig; the swing names the two forearms only, so its
 * shoulder entries stay kKeep.
 */
#include "customers/grandma_rig.h"

namespace gv {

const HandsRig::Table& GrandmaRig::table() const {
    static const Table t{
        .greeting = {20.9f, 75, 0, 15.31f, 0, 15.31f},
        .rest = {-129, 129, 0, 15.31f, 0, 15.31f},
        .get = {-23.4f, 22.1f, 0, 15.31f, 0, 15.31f},
        .angry = {-23.24f, 22.1f, -43.3f, 56.3f, -43.3f, 56.3f},
        .swing = {-35, 35},
    };
    return t;
}

}  // namespace gv
