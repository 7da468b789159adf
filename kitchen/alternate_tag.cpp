#include "kitchen/alternate_tag.h"

namespace gv {

void GiveTag::onStart() {
    Original = object().tag();
}

}  // namespace gv
