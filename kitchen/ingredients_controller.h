#pragma once
// An ingredient dispenser: a press on it makes one ingredient of its kind, raw or ready, which
// then finds its own grill or plate. One action per press, shared by every station.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace gv {

class IngredientsController final : public Script<IngredientsController> {
public:
    bool isChangeSprite = false;
    std::vector<std::string> UpdatedSprite;   // dispenser pictures by upgrade level
    std::string StringToUpdate;               // saved key of that upgrade level
    std::vector<ObjectRef> ingredientsArray;  // templates; kind k copies entry k - 1
    ObjectRef MyCan;                          // holds what it makes; plays the refusal sound
    std::vector<ObjectRef> popUps;            // presses wait while the first one exists
    int factoryID = 0;
    bool needsProcess = false;
    std::string processorTag;
    std::string itemPick;  // pick-up sound

    // Whether the current press has already produced or taken an item is the level's, shared by
    // every station: LevelState::itemIsInHand.

    void onCreate() override;
    void onFrame() override;
    void managePlayerDrag();
    void createIngredient();
    void createRawIngredient();
    void playSfx(const std::string& clip);

    // The shared press rule: the first touch while it moves, else the primary button going down.
    static bool recognisePress(const Input& input, Vec2& point);

private:
    SceneObject* copyTemplate();
    float delayTime = 1;
    bool canCreate = true;
};

}  // namespace gv
