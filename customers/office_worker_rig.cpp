/*
 * Supplies the office worker's angles to HandsRig; limbs left out, such as the left arm when
 * angry, stay kKeep.
 */
#include "customers/office_worker_rig.h"

namespace gv {

const HandsRig::Table& OfficeWorkerRig::table() const {
    static const Table t{
        .greeting = {.limbLeft = 10.62f, .limbRight = -144},
        .rest = {.limbLeft = 144, .limbRight = -144},
        .get = {.limbLeft = 3, .limbRight = -144},
        .angry = {.limbRight = -27.47f},
        .swing = {.limbRight = -35},
    };
    return t;
}

}  // namespace gv
