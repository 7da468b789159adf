#pragma once
// A drinks machine: empty, filling a cup, or holding a finished drink until it is handed over.
// Its light and pouring stream follow whether it is filling.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace gv {

class CoffeeMakerController final : public Script<CoffeeMakerController> {
public:
    // The filling time is shared by every machine and kept with the level
    // (LevelState::processTimer): the last machine to start sets it.

    bool isOn = false;    // filling
    bool isEmpty = true;  // no drink in it
    std::string processSfx;
    ObjectRef lightGO, pourGO;
    ObjectRef fillingGO;                 // shown while a cup fills; may be unset
    std::vector<std::string> statusMat;  // light pictures: [0] off, [1] on

    void onStart() override;
    void onLateFrame() override;
    // Plays the pouring sound.
    void playSfx();

private:
    void showLight(std::size_t entry);
};

}  // namespace gv
