#pragma once
// The ads test screen: five buttons that drive the advertising operations by hand, and a line
// per placement saying how it stands.
namespace gv {
class Engine;
void buildAdsTestScene(Engine& e);
}  // namespace gv
