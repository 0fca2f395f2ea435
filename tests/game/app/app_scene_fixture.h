#pragma once

#include <functional>
#include <memory>

#include "engine/http/recording_http_transport.h"
#include "tests/game/services/ui_scene_fixture.h"
#include "tests/support/log_capture.h"

namespace farmtest {

// The UI scene of the feedback tests with the server link on a recording
// network that answers nothing (every request fails), textures decoded in
// the request, and normal mode unless a test switches the demo mode on.
class AppSceneTest : public UiSceneTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Frames until the condition holds, delivering the network's answers
    // between them; false when it still fails after that many frames.
    static bool framesUntil(const std::function<bool()>& done, int maxFrames = 3000);
    // The running scene's child of that name, as T, or null.
    template <class T = eng::Node>
    static T* shown(const char* name) {
        return eng::Director::getInstance()->getRunningScene()->getChildByName<T*>(name);
    }

    std::shared_ptr<eng::RecordingHttpTransport> network =
        std::make_shared<eng::RecordingHttpTransport>();
    LogCapture logs;
};

}  // namespace farmtest
