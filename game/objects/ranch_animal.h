#pragma once

#include <memory>
#include <string>

#include "game/data/player/world_object_data.h"
#include "game/objects/ranch_animal_state.h"
#include "game/world/free_run_object.h"

class MapManager;
class Ranch;

// An animal of a ranch; the base of the chicken, the cow and the pig.
//
// It wanders its pen's own grid, waits hungry until the pen's menu feeds it,
// produces one product against the server clock and waits to be collected
// (the states of RanchAnimalState). It lives as a child of its pen's skin,
// so the pen is its grandparent.
//
// Its record: the one it made itself (createNewProducerInfo) is its own
// until the pen's record takes it over; a saved record given with
// setProducerInfo belongs to the pen's record, and the made one is freed.
class RanchAnimal : public FreeRunObject {
public:
    // The skeleton tracks of the state animations.
    static constexpr int kFirstPoseTrack = 0;
    static constexpr int kIdleTrack = 1;
    static constexpr int kWalkTrack = 2;
    static constexpr int kStarveTrack = 3;
    static constexpr int kEatTrack = 4;
    static constexpr int kFinishTrack = 5;
    static constexpr int kHarvestTrack = 6;
    static constexpr int kActivateTrack = 7;

    ~RanchAnimal() override;

    bool init() override;
    // The state step, the walk, the drawing order inside the pen and the
    // check of the job's finish time.
    void update(float dt) override;

    // The pen's grid; not owned.
    virtual MapManager* getRanchMap() const { return _ranchMap; }
    virtual void setRanchMap(MapManager* map) { _ranchMap = map; }
    virtual RanchAnimalAI* getAI() const { return _ai.get(); }
    virtual bool getIsStarve() const { return _isStarve; }
    virtual void setIsStarve(bool starve) { _isStarve = starve; }
    virtual bool getIsFinish() const { return _isFinish; }
    virtual void setIsFinish(bool finish) { _isFinish = finish; }

    // The icons of a collection: the product, its experience, and the
    // chance of an item drop.
    virtual void getItemAction();

    // The state animations; nothing in the base.
    virtual void onIdleAction() {}
    virtual void onWalkAction() {}
    virtual void onStarveAction() {}
    virtual void onEatAction() {}
    virtual void onFinishAction() {}
    virtual void onHarvestAction() {}
    virtual void onActivateAction() {}

    // Seconds spent in the current walk period, and the period's length.
    virtual float getActionLifeTime() const { return _actionLifeTime; }
    virtual void setActionLifeTime(float seconds) { _actionLifeTime = seconds; }
    virtual float getWalkActionTimer() const { return _walkActionTimer; }
    virtual void setWalkActionTimer(float seconds) { _walkActionTimer = seconds; }
    // Never null after init.
    virtual ProducerData* getProducerInfo() const { return _info; }
    WorldObjectData* getWorldRecord() const override { return getProducerInfo(); }
    // A saved record of the pen's; the record the animal made is freed.
    virtual void setProducerInfo(ProducerData* info);

    // After a paid speed-up: refreshes the pen's menu, moves the progress bar
    // on to the next producing animal and tells the feeding tutorial.
    virtual bool instantFinish();
    // The product progress bar over the animal.
    virtual void callProgressBar();
    virtual void addTouchEvents();

    // Claimed only on the player's own farm, by the first finger, on the
    // animal: opens the pen's menu, and the progress bar unless the animal
    // is hungry (a hungry animal's touch goes on to the pen).
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;
    // A bought animal carried over the farm: cyan over a pen of its kind
    // with room, red elsewhere; dropped on such a pen, the pen makes an
    // animal of its own and IsReady tells whether it did.
    void onMovingAction() override;
    void exitMovingAction() override;

    std::string getProdID() const { return _prodId; }
    // A new record of the animal in the pen of that id, without an id: a
    // bought animal takes one from its pen (claimNewObjectId), and a saved
    // one is given its record instead.
    void createNewProducerInfo(const std::string& homeId);
    // Hands the record the animal made to the pen's record; null when the
    // animal holds a saved one.
    std::unique_ptr<ProducerData> takeProducerInfo() { return std::move(_madeInfo); }
    // The pen the animal lives in; null outside one.
    Ranch* getRanch() const;

    // Shared by the states.
    void stopWalking() { setVelocity(eng::Vec2()); }

protected:
    RanchAnimal() = default;

    std::string _prodId;
    float _skinScale = 1.0f;

private:
    // The pen under the finger when it is of the animal's home model and
    // shows its skin; null otherwise.
    Ranch* homeRanchUnderFinger() const;
    void updateTouchPriority();

    MapManager* _ranchMap = nullptr;
    std::unique_ptr<RanchAnimalAI> _ai;
    bool _isStarve = true;
    bool _isFinish = false;
    float _actionLifeTime = 0.0f;
    float _walkActionTimer = 3.0f;
    ProducerData* _info = nullptr;
    std::unique_ptr<ProducerData> _madeInfo;
    std::string _progressBarLayout;
    int _touchPriority = 0;
};
