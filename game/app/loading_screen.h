#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/scene/node.h"
#include "engine/ui/node_reader.h"
#include "game/app/loading_bar.h"

// The loading screen: starts the asset loader and the server link (or reads
// the demo data), shows the progress, and once the assets and the player's
// data are in and the story has been seen loads the farm map and moves on
// to the game scene, which builds the player's farm on it.
class LoadingScreen : public eng::Node {
public:
    static constexpr const char kClassName[] = "LoadingScreen";
    static constexpr const char kLayoutFile[] = "loading_page";

    static LoadingScreen* create() { return eng::createAutoreleased<LoadingScreen>(); }

    virtual const std::string& getSourceFileName() const { return _sourceFileName; }
    virtual void setSourceFileName(const std::string& path) { _sourceFileName = path; }
    virtual bool getIsAssetComplete() const { return _isAssetComplete; }
    virtual void setIsAssetComplete(bool complete) { _isAssetComplete = complete; }
    virtual bool getIsDataComplete() const { return _isDataComplete; }
    virtual void setIsDataComplete(bool complete) { _isDataComplete = complete; }
    virtual bool getIsWorldObjectComplete() const { return _isWorldObjectComplete; }
    virtual void setIsWorldObjectComplete(bool complete) { _isWorldObjectComplete = complete; }
    virtual bool getIsStoryComplete() const { return _isStoryComplete; }
    virtual void setIsStoryComplete(bool complete) { _isStoryComplete = complete; }

    // The part of the fill shown for that many finished assets: 0 to 1, and
    // full when there is nothing to load.
    static float progressOf(int completed, int total);

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;

    // Measures the screen and places the bar.
    void initFromRootNode();
    // Makes the services and starts loading.
    void loadDataToNode();
    // Asks the server for everything again. Nothing calls it.
    void reconnectServer();
    // Widens the fill to progressOf(completed, total). Each frame shows the
    // asset loader's counts.
    void showProgress(int completed, int total);

protected:
    LoadingScreen() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // Once everything is in and the story is over, moves on to a game scene
    // with the player's farm the same frame the last flag turns; stays under
    // the error popup when the farm cannot be built.
    void finishWhenReady();

    std::string _sourceFileName;
    bool _isAssetComplete = false;
    bool _isDataComplete = false;
    bool _isWorldObjectComplete = false;
    bool _isStoryComplete = false;
    LoadingBar _bar;
};

class LoadingScreenReader : public eng::ui::ClassNodeReader<LoadingScreenReader, LoadingScreen> {};
