#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/ui/node_reader.h"
#include "game/app/visit_loading_screen.h"

// Shown while a visited farm loads: has the server link send what the
// player did and then fetch the visited world, builds it, and hands over to
// the game scene. Input stays off until then.
class ChangeWorldLoadingScreen : public VisitLoadingScreen {
public:
    static constexpr const char kClassName[] = "ChangeWorldLoadingScreen";
    static constexpr const char kLayoutFile[] = "loading_page_changeworld";
    static constexpr float kBarDuration = 3.0f;

    static ChangeWorldLoadingScreen* create() {
        return eng::createAutoreleased<ChangeWorldLoadingScreen>();
    }

    const std::string& getUserID() const { return _userId; }
    void setUserID(const std::string& userId) { _userId = userId; }
    bool getIsDataComplete() const { return _isDataComplete; }
    bool getIsWorldObjectComplete() const { return _isWorldObjectComplete; }

    bool init() override;
    void onEnter() override;
    void update(float dt) override;
    // Lays out the bar, forgets the previous visited world and turns input
    // off.
    void initFromRootNode() override;
    // Starts fetching the visited world (nothing to fetch in the offline
    // demo mode).
    void loadDataToNode();

protected:
    ChangeWorldLoadingScreen() : VisitLoadingScreen(kBarDuration) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    std::string _userId;
    bool _isDataComplete = false;
    bool _isWorldObjectComplete = false;
};

class ChangeWorldLoadingScreenReader
    : public eng::ui::ClassNodeReader<ChangeWorldLoadingScreenReader, ChangeWorldLoadingScreen> {};
