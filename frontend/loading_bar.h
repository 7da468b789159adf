#pragma once
// The progress bar of a loading panel: it fills by 1 / waitTime per second of frame time while
// the panel runs, and never past full.
#include <algorithm>

#include "platform/widgets.h"

namespace gv {

inline void fillLoadingBar(Image* bar, float waitTime, float frameSeconds) {
    if (!bar || waitTime <= 0) return;
    bar->fillAmount = std::clamp(bar->fillAmount + frameSeconds / waitTime, 0.0f, 1.0f);
}

inline float loadingBarFill(const ComponentRef<Image>& bar) {
    const Image* image = bar.get();
    return image ? image->fillAmount : 0;
}

}  // namespace gv
