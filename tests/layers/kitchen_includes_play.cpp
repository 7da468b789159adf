// The kitchen may not use the level play, the layer above it: this must not compile.
#include "play/main_game_controller.h"
