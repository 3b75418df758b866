#include "engine/ui/PointerSource.h"

#include "engine/input/Input.h"

namespace Engine::UI {

PointerState InputPointerSource::Read() {
    return {Input::mousePosition(), Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
}

PointerState ManualPointerSource::Read() {
    if (queue_.empty()) {
        // Nothing new: the pointer stays where it was, held or not, with no edges.
        return last_ = {last_.position, false, last_.held, false};
    }
    last_ = queue_.front();
    queue_.pop_front();
    return last_;
}

}  // namespace Engine::UI
