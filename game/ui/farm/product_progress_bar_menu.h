#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/widget.h"
#include "game/ui/base/object_menu.h"
#include "game/ui/farm/countdown_bar_parts.h"

class ProductionData;

// The countdown over a growing crop or a producing animal, found in the
// running scene as "ProgressBarMenu": the product's name, the time left, a
// bar filling as time passes and the speed-up button with its live diamond
// price (confirmed by a second tap when the player asked for that). It is
// not modal: the next touch anywhere removes it and still reaches the farm.
//
// It keeps the job's id and its owner, not the job: each frame it looks the
// job up on the owner, and it closes once the job is gone (harvested,
// collected, replaced), so it never reads a job another one has freed.
class ProductProgressBarMenu : public ObjectMenu {
public:
    static constexpr const char kNodeName[] = "ProgressBarMenu";
    static constexpr const char kClassName[] = "ProductProgressBarMenu";
    static constexpr const char kLayoutFile[] = "production_progress_bar";

    static ProductProgressBarMenu* create();
    bool init() override;

    const std::string& getSourceFileName() const { return _sourceFileName; }
    void setSourceFileName(const std::string& path) { _sourceFileName = path; }
    // The job shown, looked up on the owner; null without one or once it is
    // gone. Set, only its id is kept.
    ProductionData* getProdData() const;
    void setProdData(ProductionData* job);
    // The field or animal it belongs to; not retained.
    eng::Node* getOwner() const { return _owner; }
    void setOwner(eng::Node* owner) { _owner = owner; }

    // Finishes the job now for its price: the diamonds spent, "instant-finish"
    // written, the button hidden and the owner told (a field reopens its
    // menu, an animal moves the bar on). False, spending nothing, without a
    // job or without the diamonds.
    bool instantFinish();
    // Lights the speed-up of a chicken's job while the feeding tutorial
    // waits for its instant finishes; it runs as the bar opens, and again
    // when the tutorial reaches that step with the bar already open.
    void setupForTutorial();
    void addTouchEvents() override;
    void onExit() override;
    void update(float dt) override;

protected:
    ProductProgressBarMenu();
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    void buildMenu() override;
    void initFromRootNode();
    void loadDataToNode();
    void showCountdown(const ProductionData& job);
    void speedUpOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

    std::string _sourceFileName;
    eng::Node* _owner = nullptr;
    std::string _productionId;
    CountdownBarParts _parts;
};

class ProductProgressBarMenuReader
    : public eng::ui::ClassNodeReader<ProductProgressBarMenuReader, ProductProgressBarMenu> {};
