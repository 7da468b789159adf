#pragma once
// Stars for a won level: each goal with its flag set gives one star at the goal, two at the goal
// plus a seventh (money) or a sixth (plates, hearts), three at twice that extra. Goals are looked
// at in the order money, plates, hearts; every threshold reached lights its star, and the count
// is the one of the last goal that reached at least one threshold.
#include <array>

namespace gv {

struct StarGoals {
    bool money = false, plates = false, hearts = false;
    int moneyGoal = 0, plateGoal = 0, heartGoal = 0;
};

struct StarResult {
    int count = 0;
    std::array<bool, 3> lit{};  // the star objects to show
};

StarResult awardStars(const StarGoals& goals, int money, int plates, int hearts);

}  // namespace gv
