#pragma once
// The rig of the looks whose hands change with the pose (the third, fourth and fifth): a relaxed
// (N), an angry (A) and a getting (G) pair of hands, one pair shown at a time, on limbs that turn
// locally, and shoulders that turn on their world rotation. The looks differ in their angles.
//
//   normal, first time  hands N, the greeting angles, ArmReset after 2 s
//   normal, later       ArmReset at once
//   ArmReset, happy     hands N, the rest angles
//   get                 the limbs stop turning, hands G, the get angles
//   angry               hands A, the angry angles; AngryRepeat after 0.51 s swings the limbs
// Happy, get and angry first cancel the calls still scheduled on the rig.
#include <cmath>
#include <string_view>

#include "customers/customer_rig.h"

namespace gv {

class HandsRig : public CustomerRig {
public:
    // Hands, normal / angry / getting.
    ObjectRef NHandLeft, NHandRight, AHandLeft, AHandRight, GHandLeft, GHandRight;
    // Third and fourth looks: upper arms whose child 0 is the forearm, and the shoulders.
    ObjectRef HshoulderLeft, HshoulderRight, ShoulderLeft, ShoulderRight;
    // Fifth look: whole arms.
    ObjectRef ArmLeft, ArmRight;

    void ArmReset();
    void AngryRepeat();
    bool invokeOperation(std::string_view name) override;

protected:
    static constexpr float kKeep = NAN;  // the part is not turned
    struct Angles {
        float limbLeft = kKeep, limbRight = kKeep;  // forearms or arms, local
        float hshoulderLeft = kKeep, hshoulderRight = kKeep, shoulderLeft = kKeep,
              shoulderRight = kKeep;
    };
    struct Table {
        Angles greeting, rest, get, angry;
        Angles swing;  // AngryRepeat's ping-pong targets (local)
    };
    virtual const Table& table() const = 0;

    HandsRig() = default;
    HandsRig(const HandsRig&) = default;

    void applyPose() override;
    void forEachPart(const std::function<void(std::string_view, ObjectRef)>& fn) const override;

private:
    enum class Hands { N, A, G };
    void hands(Hands pair);
    void apply(const Angles& a, Loop loop = Loop::None);
    // The turning limbs: the forearms, or the arms of the fifth look.
    ObjectRef limbLeft() const;
    ObjectRef limbRight() const;
    bool isFirst = true;
};

}  // namespace gv
