#pragma once
// An ingredient made by a dispenser. On its first frame it finds its own destination: a raw one
// the first free grill of its line, a ready one the first plate the stacking rules allow. Cooked
// on the grill, a press sends it onto a plate; burnt, a press throws it in the bin.
#include <string>
#include <vector>

#include "base/product.h"
#include "platform/engine.h"

namespace gv {

class PlateController;

class ProductMover final : public Script<ProductMover> {
public:
    static constexpr float kKeepWarmSeconds = 10;

    int factoryID = 0;
    int factoryCheckID = 0;      // may start an empty plate only if factoryID equals this
    std::vector<int> PrevObjId;  // kinds allowed right below it when isInSequence
    bool needsProcess = false;   // raw: must be cooked
    bool processFlag = false, isProcessed = false, isOverburned = false, isProcessing = false;
    std::string processorTag;
    std::vector<std::string> beforeAfterMat;  // [1] half cooked, [2] cooked, [3] burnt
    ObjectRef target;
    std::vector<ObjectRef> serverPlates;  // plates of its line, by name
    ObjectRef serverPlate;
    std::vector<ObjectRef> grills;
    ObjectRef grill;
    ObjectRef trashBin;
    bool isFinished = false, discard = false;
    Product ActiveState = Product::Burger;
    std::vector<std::string> nextImg;  // looks of kinds 7 and 8 by bun upgrade level
    bool isInSequence = false;

    void onStart() override;
    void onFrame() override;
    void SetGrill();
    void SetPlate();
    void SetRawPlate();
    void checkCorrectPlacement();
    void checkCorrectPlacementOnProcessor();
    void manageSecondDrag();
    void manageDiscard();
    bool invokeOperation(std::string_view name) override;

    // Cooking progress of the running timeline (0..1 each), for traces and players.
    float cookProgress() const { return t_; }
    float warmProgress() const { return v_; }

private:
    TimedRoutine processRawIngredient();
    TimedRoutine followInputTimeIndependent();
    TimedRoutine discardIngredient();
    void moveToPlate();
    bool plateHasKind(const PlateController& plate) const;
    ObjectRef topItem(const SceneObject& plate) const;
    // A picture at its own native size (the upgraded looks on a plate).
    void setPicture(const std::string& picture);
    // A cooking look, drawn in the space of the one before: the item stays the size it was put
    // on the grill at, whatever the sizes of the look's file.
    void setCookingLook(const std::string& picture);
    float t_ = 0, v_ = 0;
};

}  // namespace gv
