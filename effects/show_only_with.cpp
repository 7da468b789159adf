#include "effects/show_only_with.h"

namespace gv {

void ShowOnlyWith::onStart() {
    // Its own flag, not the hierarchy's: an item inside a closed panel still counts as on.
    // With no object to follow (bad scene data) it stays as it is.
    if (SceneObject* p = ParObj.get(); p && !p->activeSelf()) object().setActive(false);
}

}  // namespace gv
