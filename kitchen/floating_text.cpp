#include "kitchen/floating_text.h"

#include "platform/widgets.h"

namespace gv {

void FloatingText::onStart() {
    // With no texts there is nothing to choose, so nothing is drawn and the text stays as it is.
    if (!myText.empty()) {
        id = engine().random().range(0, static_cast<int>(myText.size()));
        if (auto* text = object().get<Text>()) text->text = myText[static_cast<std::size_t>(id)];
    }
    Vec3 to = object().position();
    to.y += kRise;
    engine().tweens().moveTo(objectRef(), to, {.duration = kLifetime, .ease = Ease::Linear});
    engine().destroy(objectRef(), kLifetime);
}

}  // namespace gv
