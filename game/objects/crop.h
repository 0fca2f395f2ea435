#pragma once

#include <string>
#include <utility>

#include "engine/scene/node.h"

class CustomSpineAnimation;
class FarmSlot;

// The crop growing on a field, the field's child "Crop". Its skeleton (named
// by the crop id) shows "stage_a" when planted, "stage_b" once more than
// 2 s have grown, "stage_c" when ripe and "stage_d" while harvested, after
// which the goods fly to storage and the crop removes itself.
//
// The stages follow the server clock and the field's front job; on a visited
// farm the crop keeps its first stage.
class Crop : public eng::Node {
public:
    static Crop* create(const std::string& cropId);

    bool init() override;
    ~Crop() override;
    void onEnter() override;
    void update(float dt) override;

    virtual bool getIsReady() const { return _isReady; }
    virtual void setIsReady(bool ready) { _isReady = ready; }
    virtual bool getIsDestory() const { return _isDestory; }
    virtual void setIsDestory(bool destroyed) { _isDestory = destroyed; }
    virtual bool getIsStageB() const { return _isStageB; }
    virtual void setIsStageB(bool stageB) { _isStageB = stageB; }
    // Plays "stage_d" of a harvest the field's door has booked; nothing
    // while a harvest is already under way.
    virtual void onHarvestAction();
    // The "+2" icon flying to storage (the crop goes when it lands), the
    // experience and a possible item reward.
    virtual void getItemAction();
    virtual void removeFromGame();

    void createSkinNode();
    const std::string& getCropID() const { return _cropId; }
    // A paid finish moves the job's finish time; the next frame ripens it.
    void instantFinish() {}

    // Skeleton tracks of the stages.
    static constexpr int kStageATrack = 1;
    static constexpr int kStageBTrack = 2;
    static constexpr int kStageCTrack = 3;
    static constexpr int kStageDTrack = 4;
    // Seconds of growth after which "stage_b" shows.
    static constexpr float kStageBThreshold = 2.0f;

protected:
    explicit Crop(std::string cropId) : _cropId(std::move(cropId)) {}

private:
    FarmSlot* getField() const;
    CustomSpineAnimation* getSkin() const;
    // Plays the animation once on the track and lets the field's skin pause
    // off screen again when it ends.
    void playOnce(const std::string& animation, int track);
    void updateGrowth();
    void updateCulling();

    std::string _cropId;
    // Looked up each frame, so kept: the skin (retained, so that a skin
    // taken off by others can be told apart), the field as last cast from
    // the parent, the crop's growing time from the static data (-1 until
    // read, or when the data had none).
    CustomSpineAnimation* _skin = nullptr;
    mutable const eng::Node* _fieldParent = nullptr;
    mutable FarmSlot* _field = nullptr;
    int _duration = -1;
    float _skinScale = 1.0f;
    bool _isReady = false;
    bool _isDestory = false;
    bool _isStageB = false;
};
