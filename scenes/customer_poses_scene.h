#pragma once
// A sheet of every customer look in each of its five expressions, arms posed by its rig: a row
// per look, a column per expression. For artists and for checking the rigs by eye.
namespace gv {
class Engine;
struct GameData;
void buildCustomerPosesScene(Engine& engine, const GameData& data);
}  // namespace gv
