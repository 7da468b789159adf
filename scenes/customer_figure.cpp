#include "scenes/customer_figure.h"

#include <array>
#include <cmath>
#include <string>

#include "customers/builder_rig.h"
#include "customers/grandma_rig.h"
#include "customers/office_worker_rig.h"
#include "customers/student_rig.h"
#include "customers/trucker_rig.h"
#include "scenes/build_kit.h"

namespace gv::build {

namespace {

using Pose = CustomerRig::Pose;

// Joints in the customer's own units: its body is 1.4 x 2.2, centred on the object.
constexpr float kShoulderX = 0.45f, kShoulderY = 0.12f;
constexpr Vec3 kNeck{0, 0.15f, -0.05f};
constexpr float kHeadAbove = 0.4f;   // the head's centre above the neck
constexpr float kElbow = 0.31f;      // from the shoulder along the upper arm
constexpr float kWrist = 0.37f;      // from the elbow along the forearm
constexpr float kHandOnArm = 0.68f;  // from the shoulder along a whole arm
constexpr float kInset = 0.03f;      // a drawing starts this far before its joint
constexpr float kUp = 180;           // a drawing turned to point up from its joint
// The forearms that take the glasses off reach from a raised elbow to the face.
constexpr float kToTheFace = -79;

// The pose each of the five expressions shows.
constexpr std::array<Pose, 5> kPoses{Pose::Happy, Pose::Normal, Pose::Get, Pose::Angry,
                                     Pose::Angry};

struct Parts {
    Engine& e;
    const CustomerLook& look;
    ObjectRef root;
    std::string dir;  // the look's picture folder, with its trailing '/'

    std::string pic(const std::string& name) const { return dir + name + ".svg"; }
    Color shade() const { return hexColor(look.color); }

    // A joint: an empty object that turns, at `at` in its parent, starting turned to `z`.
    SceneObject& joint(const std::string& name, ObjectRef parent, Vec3 at, float z = 0) {
        SceneObject& o = e.createTemplate(name, parent);
        o.setLocalPosition(at);
        o.setLocalEulerAngles({0, 0, z});
        return o;
    }
    // The point `along` from a joint in the direction a drawing turned `aim` points (0: down).
    static Vec3 along(float distance, float aim, float dz) {
        const float a = aim * 3.14159265f / 180;
        return {distance * std::sin(a), -distance * std::cos(a), dz};
    }
    // A part's drawing, hung from its joint.
    void drawing(const std::string& name, ObjectRef j, const std::string& picture, Vec2 size,
                 float aim) {
        SceneObject& o = imageTemplate(e, name + "Drawing", j, along(size.y / 2 - kInset, aim, 0),
                                       size, shade(), picture);
        o.setLocalEulerAngles({0, 0, aim});
    }
    SceneObject& hand(const std::string& name, ObjectRef j, const std::string& picture,
                      float distance, float aim, bool shown, Vec2 size = {0.26f, 0.26f}) {
        SceneObject& o =
            imageTemplate(e, name, j, along(distance, aim, -0.01f), size, shade(), picture);
        o.setLocalEulerAngles({0, 0, aim});
        o.setActive(shown);
        return o;
    }
    // A whole arm (sleeve and forearm) turning at the shoulder, with its hand.
    ObjectRef arm(const std::string& name, float side, const std::string& hand, float z, float aim,
                  bool shown = true) {
        SceneObject& j = joint(name, root, shoulder(side), z);
        drawing(name, j.ref(), pic(std::string("arm_") + sideName(side) + "_bare"), {0.3f, 0.66f},
                aim);
        this->hand(name + "Hand", j.ref(), pic(hand), kHandOnArm, aim, true);
        j.setActive(shown);
        return j.ref();
    }
    // A forearm turning at the elbow of `upper`, with its hand.
    ObjectRef forearm(const std::string& name, ObjectRef upper, float side, const std::string& hand,
                      float z, float aim, bool shown = true, Vec2 handSize = {0.26f, 0.26f}) {
        SceneObject& j = joint(name, upper, {0, -kElbow, -0.005f}, z);
        drawing(name, j.ref(), pic(std::string("forearm_") + sideName(side)), {0.3f, 0.36f}, aim);
        this->hand(name + "Hand", j.ref(), pic(hand), kWrist, aim, true, handSize);
        j.setActive(shown);
        return j.ref();
    }
    // An upper arm turning at the shoulder; the forearms are added to it after.
    ObjectRef upperArm(const std::string& name, float side, float z) {
        SceneObject& j = joint(name, root, shoulder(side), z);
        return j.ref();
    }
    void upperDrawing(ObjectRef upper, float side) {
        drawing(upper->name(), upper, pic(std::string("upper_") + sideName(side)), {0.3f, 0.48f},
                0);
    }
    ObjectRef shoulderCap(const std::string& name, float side, float z) {
        SceneObject& j = joint(name, root, shoulder(side, -0.035f), z);
        imageTemplate(e, name + "Drawing", j.ref(), {0, -0.04f, 0}, {0.28f, 0.28f}, shade(),
                      pic("shoulder"));
        return j.ref();
    }
    static Vec3 shoulder(float side, float dz = -0.02f) {
        return {side * kShoulderX, kShoulderY, dz};
    }
    static const char* sideName(float side) { return side < 0 ? "left" : "right"; }
};

constexpr float L = -1, R = 1;

void setPose(CustomerRig& rig, Pose pose) {
    rig.isNormal = pose == Pose::Normal;
    rig.isHappy = pose == Pose::Happy;
    rig.isGet = pose == Pose::Get;
    rig.isAngry = pose == Pose::Angry;
}

// Each look builds its parts once and gives every expression's rig the same references.
void firstLook(Parts& p, const std::vector<SceneObject*>& faces) {
    const ObjectRef arm1 = p.arm("Arm1", L, "hand_get_left", 216, kUp, false);
    const ObjectRef arm2 = p.arm("Arm2", L, "hand_normal_left", 227, kUp);
    const ObjectRef arm3 = p.arm("Arm3", R, "hand_normal_right", 142, kUp);
    for (std::size_t i = 0; i < faces.size(); ++i) {
        auto& rig = faces[i]->add<TruckerRig>();
        // No angry pose: impatient and angry faces keep the seated one's arms.
        setPose(rig, kPoses[i] == Pose::Angry ? Pose::Normal : kPoses[i]);
        rig.Arm1 = arm1;
        rig.Arm2 = arm2;
        rig.Arm3 = arm3;
    }
}

void secondLook(Parts& p, const std::vector<SceneObject*>& faces) {
    StudentRig parts;
    for (float side : {L, R}) {
        const std::string s = side < 0 ? "Left" : "Right";
        const std::string lower = Parts::sideName(side);
        const ObjectRef upper = p.upperArm("Shoulder" + s, side, 0);
        (side < 0 ? parts.ArmLeft : parts.ArmRight) =
            p.forearm("Arm" + s, upper, side, "hand_normal_" + lower, 0, 0);
        (side < 0 ? parts.GetLeft : parts.GetRight) =
            p.forearm("Get" + s, upper, side, "hand_get_" + lower, 0, 0, false);
        (side < 0 ? parts.DoneLeft : parts.DoneRight) =
            p.forearm("Done" + s, upper, side, "hand_thumb_" + lower, 0, 0, false);
        (side < 0 ? parts.FailLeft : parts.FailRight) =
            p.forearm("Fail" + s, upper, side, "hand_angry_" + lower, 0, 0, false);
        p.upperDrawing(upper, side);
        (side < 0 ? parts.ShoulderLeft : parts.ShoulderRight) = upper;
    }
    // The right shoulder's twin, drawn as nothing: it raises the forearms that take the glasses.
    parts.HiddenShowlder = p.joint("HiddenShowlder", p.root, Parts::shoulder(R, -0.025f)).ref();
    parts.EmptyArm =
        p.forearm("EmptyArm", parts.HiddenShowlder, R, "hand_normal_right", 0, kToTheFace, false);
    parts.wglasses = p.forearm("wglasses", parts.HiddenShowlder, R, "hand_glasses_right", 0,
                               kToTheFace, false, {0.26f, 0.3f});
    parts.Glasses = imageTemplate(p.e, "Glasses", p.root, {0, kNeck.y + kHeadAbove + 0.02f, -0.08f},
                                  {0.56f, 0.25f}, p.shade(), p.pic("glasses"))
                        .ref();
    for (std::size_t i = 0; i < faces.size(); ++i) {
        auto& rig = faces[i]->add<StudentRig>();
        // Out of patience it leaves with its arms down instead of a second angry pose.
        if (i == 4)
            rig.isLeave = true;
        else
            setPose(rig, kPoses[i]);
        for (auto member :
             {&StudentRig::ArmLeft, &StudentRig::ArmRight, &StudentRig::GetLeft,
              &StudentRig::GetRight, &StudentRig::DoneLeft, &StudentRig::DoneRight,
              &StudentRig::FailLeft, &StudentRig::FailRight, &StudentRig::EmptyArm,
              &StudentRig::HiddenShowlder, &StudentRig::Glasses, &StudentRig::wglasses,
              &StudentRig::ShoulderLeft, &StudentRig::ShoulderRight})
            rig.*member = parts.*member;
    }
}

// The hands of looks 3 to 5, three pairs on one joint each side; N shown.
void handPairs(Parts& p, HandsRig& parts, ObjectRef left, ObjectRef right, float distance) {
    for (float side : {L, R}) {
        const std::string s = side < 0 ? "Left" : "Right";
        const std::string lower = Parts::sideName(side);
        const ObjectRef j = side < 0 ? left : right;
        (side < 0 ? parts.NHandLeft : parts.NHandRight) =
            p.hand("NHand" + s, j, p.pic("hand_normal_" + lower), distance, kUp, true).ref();
        (side < 0 ? parts.AHandLeft : parts.AHandRight) =
            p.hand("AHand" + s, j, p.pic("hand_angry_" + lower), distance, kUp, false).ref();
        (side < 0 ? parts.GHandLeft : parts.GHandRight) =
            p.hand("GHand" + s, j, p.pic("hand_get_" + lower), distance, kUp, false).ref();
    }
}

template <class R3>
void handsLook(Parts& p, const std::vector<SceneObject*>& faces, bool forearms, Vec2 rest,
               Vec2 shoulders) {
    R3 parts;
    if (forearms) {
        // Upper arms whose child 0 is the forearm, pointing up from the elbow when unturned.
        ObjectRef limb[2];
        for (int k = 0; k < 2; ++k) {
            const float side = k == 0 ? L : R;
            const std::string s = side < 0 ? "Left" : "Right";
            const ObjectRef upper =
                p.upperArm("Hshoulder" + s, side, k == 0 ? shoulders.x : shoulders.y);
            SceneObject& fore =
                p.joint("Forearm" + s, upper, {0, -kElbow, -0.005f}, k == 0 ? rest.x : rest.y);
            p.drawing("Forearm" + s, fore.ref(),
                      p.pic(std::string("forearm_") + Parts::sideName(side)), {0.3f, 0.36f}, kUp);
            p.upperDrawing(upper, side);
            limb[k] = fore.ref();
            (k == 0 ? parts.HshoulderLeft : parts.HshoulderRight) = upper;
            (k == 0 ? parts.ShoulderLeft : parts.ShoulderRight) =
                p.shoulderCap("Shoulder" + s, side, k == 0 ? shoulders.x : shoulders.y);
        }
        handPairs(p, parts, limb[0], limb[1], kWrist);
    } else {
        ObjectRef arms[2];
        for (int k = 0; k < 2; ++k) {
            const float side = k == 0 ? L : R;
            const std::string s = side < 0 ? "Left" : "Right";
            SceneObject& j =
                p.joint("Arm" + s, p.root, Parts::shoulder(side), k == 0 ? rest.x : rest.y);
            p.drawing("Arm" + s, j.ref(),
                      p.pic(std::string("arm_") + Parts::sideName(side) + "_bare"), {0.3f, 0.66f},
                      kUp);
            arms[k] = j.ref();
        }
        parts.ArmLeft = arms[0];
        parts.ArmRight = arms[1];
        handPairs(p, parts, arms[0], arms[1], kHandOnArm);
    }
    for (std::size_t i = 0; i < faces.size(); ++i) {
        auto& rig = faces[i]->add<R3>();
        setPose(rig, kPoses[i]);
        for (auto member :
             {&HandsRig::NHandLeft, &HandsRig::NHandRight, &HandsRig::AHandLeft,
              &HandsRig::AHandRight, &HandsRig::GHandLeft, &HandsRig::GHandRight,
              &HandsRig::HshoulderLeft, &HandsRig::HshoulderRight, &HandsRig::ShoulderLeft,
              &HandsRig::ShoulderRight, &HandsRig::ArmLeft, &HandsRig::ArmRight})
            rig.*member = parts.*member;
    }
}

std::string pictureFolder(const CustomerLook& look) {
    const std::string& body = look.bodyPicture;
    return body.substr(0, body.rfind('/') + 1);
}

}  // namespace

std::vector<std::string> customerPartPictures(const CustomerLook& look) {
    if (look.bodyPicture.empty()) return {};
    std::vector<std::string> names{"shoulder"};
    for (const char* side : {"left", "right"}) {
        for (const char* part : {"arm_%_bare", "upper_%", "forearm_%", "hand_normal_%",
                                 "hand_angry_%", "hand_get_%"}) {
            std::string n = part;
            n.replace(n.find('%'), 1, side);
            names.push_back(n);
        }
        if (look.customerId == 2) names.push_back(std::string("hand_thumb_") + side);
    }
    if (look.customerId == 2) {
        names.push_back("hand_glasses_right");
        names.push_back("glasses");
    }
    std::vector<std::string> out;
    for (const std::string& n : names)
        out.push_back(pictureFolder(look) + n + ".svg");
    return out;
}

std::vector<ObjectRef> customerFigure(Engine& e, const CustomerLook& look, SceneObject& root) {
    const std::string dir = pictureFolder(look);
    Parts p{e, look, root.ref(), dir};
    // The five expressions: each a head with its face, hung from the neck so that it nods.
    static const unsigned faceColours[5] = {0xf5d0a9, 0xf7dc6f, 0x82e0aa, 0xf0b27a, 0xe74c3c};
    std::vector<SceneObject*> faces;
    for (int i = 0; i < 5; ++i) {
        const auto index = static_cast<std::size_t>(i);
        SceneObject& face = p.joint("Expression" + std::to_string(i), root.ref(), kNeck);
        imageTemplate(e, "Head", face.ref(), {0, kHeadAbove, 0}, {0.9f, 0.9f}, hexColor(look.color),
                      look.headPicture, Shape::Round);
        imageTemplate(e, "Face", face.ref(), {0, kHeadAbove, -0.01f}, {0.8f, 0.8f},
                      Color::rgb(faceColours[i]),
                      index < look.expressionPictures.size() ? look.expressionPictures[index] : "",
                      Shape::Round);
        face.setActive(i == 0);
        faces.push_back(&face);
    }
    switch (look.customerId) {
        case 1:
            firstLook(p, faces);
            break;
        case 2:
            secondLook(p, faces);
            break;
        case 3:
            handsLook<GrandmaRig>(p, faces, true, {-129, 129}, {0, 15.31f});
            break;
        case 4:
            handsLook<BuilderRig>(p, faces, true, {144, -144}, {0, 0});
            break;
        default:
            // Any other look moves like the fifth.
            handsLook<OfficeWorkerRig>(p, faces, false, {144, -144}, {0, 0});
            break;
    }
    std::vector<ObjectRef> out;
    for (SceneObject* f : faces)
        out.push_back(f->ref());
    return out;
}

}  // namespace gv::build
