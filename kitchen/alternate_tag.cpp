/*
 * Saves the object's tag at start; a tag switched earlier would be saved instead.
 */
#include "kitchen/alternate_tag.h"

namespace gv {

void AlternateTag::onStart() {
    Original = object().tag();
}

}  // namespace gv
