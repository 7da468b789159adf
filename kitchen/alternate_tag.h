#pragma once
// A second tag for an object to switch to and back: a plate is tagged as holding food while it
// has ingredients and gets its own tag back when emptied.
#include <string>

#include "platform/engine.h"

namespace gv {

class AlternateTag final : public Script<AlternateTag> {
public:
    std::string Tag;       // the alternate tag
    std::string Original;  // the object's own tag, taken on start

    void onStart() override;
};

}  // namespace gv
