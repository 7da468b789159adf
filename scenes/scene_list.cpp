#include "scenes/scene_list.h"

#include "platform/engine.h"
#include "scenes/demo_scene.h"

namespace gv {

void registerScenes(Engine& engine) {
    // The first entry is where a run starts when no scene is asked for.
    engine.registerScene("DemoScene", buildDemoScene);
}

}  // namespace gv
