#include "game/services/local_notification_manager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/log.h"
#include "game/data/player/adv_setting_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/server_time_manager.h"
#include "game/services/language_manager.h"
#include "game/services/local_notification.h"
#include "game/world/world_object_manager.h"

namespace {

// One kind of notification: the switch that allows it, the objects it waits
// for, its text and its tag on the platform side.
struct NotificationKind {
    AdvSettingManager::AdvSettingEnable setting;
    const char* model;
    const char* textKey;
    int id;
};

constexpr NotificationKind kCrops{AdvSettingManager::NOTI_CROP_ENABLE, "productionbuilding-farm",
                                  "notification.cropReady", 5};

// In the order they are scheduled. The pie oven ("productionbuilding-07")
// has no notification.
constexpr NotificationKind kKinds[] = {
    kCrops,
    {AdvSettingManager::NOTI_ANIMAL_ENABLE, "ranchbuilding-01", "notification.eggReady", 0},
    {AdvSettingManager::NOTI_ANIMAL_ENABLE, "ranchbuilding-02", "notification.milkReady", 1},
    {AdvSettingManager::NOTI_ANIMAL_ENABLE, "ranchbuilding-03", "notification.baconReady", 2},
    {AdvSettingManager::NOTI_BUILDING_ENABLE, "productionbuilding-01", "notification.building",
     101},
    {AdvSettingManager::NOTI_BUILDING_ENABLE, "productionbuilding-02", "notification.building",
     102},
    {AdvSettingManager::NOTI_BUILDING_ENABLE, "productionbuilding-03", "notification.building",
     103},
    {AdvSettingManager::NOTI_BUILDING_ENABLE, "productionbuilding-04", "notification.building",
     104},
    {AdvSettingManager::NOTI_BUILDING_ENABLE, "productionbuilding-05", "notification.building",
     105},
    {AdvSettingManager::NOTI_BUILDING_ENABLE, "productionbuilding-06", "notification.building",
     106},
};

constexpr int64_t kNothingFinishes = INT64_MIN;

std::string textOf(const NotificationKind& kind) {
    return LanguageManager::getInstance()->getStringForKey(kind.textKey);
}

// The latest finish time that visit(record, latest) raises latest to over
// the player's objects of the model whose record is a Record. Objects whose
// record is of another kind, and objects without a record, add nothing.
template <class Record, class Visit>
int64_t latestFinishOf(const std::string& model, Visit visit) {
    int64_t latest = kNothingFinishes;
    for (GameObject* object : WorldObjectManager::getInstance()->getPlayerObjectsOfModel(model)) {
        if (auto* record = dynamic_cast<const Record*>(object->getWorldRecord())) {
            visit(*record, latest);
        }
    }
    return latest;
}

// Whole seconds from now to latestMs, the remainder dropped; false when
// nothing finishes after now. A finish time too far ahead for the
// platform's int (damaged server data) is held at the largest delay rather
// than wrapping into the past.
bool delayUntil(int64_t latestMs, int* seconds) {
    const auto now = static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
    if (latestMs <= now) return false;
    *seconds = static_cast<int>(std::min<int64_t>((latestMs - now) / 1000, INT_MAX));
    return true;
}

}  // namespace

void LocalNotificationManager::setLocalNotification() {
    AdvSettingManager* settings = AdvSettingManager::getInstance();
    for (const NotificationKind& kind : kKinds) {
        if (!settings->isEnable(kind.setting)) continue;
        switch (kind.setting) {
            case AdvSettingManager::NOTI_CROP_ENABLE:
                setFarmSlotNotification();
                break;
            case AdvSettingManager::NOTI_ANIMAL_ENABLE:
                setRanchAnimationNotification(kind.model, textOf(kind), kind.id);
                break;
            default:
                setMachineConstrNotification(kind.model, textOf(kind), kind.id);
                break;
        }
    }
}

void LocalNotificationManager::cancelAllNotification() {
    AdvSettingManager* settings = AdvSettingManager::getInstance();
    for (const NotificationKind& kind : kKinds) {
        if (settings->isEnable(kind.setting)) LocalNotification::cancel(textOf(kind), kind.id);
    }
}

void LocalNotificationManager::setFarmSlotNotification() {
    const int64_t latest = latestFinishOf<ProductionBuildingData>(
        kCrops.model, [](const ProductionBuildingData& field, int64_t& latest) {
            for (const ProductionData* job : field.getProductions()) {
                if (job) latest = std::max(latest, job->finish_time);
            }
        });
    int seconds = 0;
    if (!delayUntil(latest, &seconds)) return;
    eng::log("Farm slot notification : %d", seconds);
    LocalNotification::show(textOf(kCrops), seconds, kCrops.id);
}

void LocalNotificationManager::setRanchAnimationNotification(const std::string& model,
                                                             const std::string& text, int id) {
    const int64_t latest =
        latestFinishOf<RanchData>(model, [](const RanchData& ranch, int64_t& latest) {
            for (const ProducerData* animal : ranch.getAnimals()) {
                const ProductionData* job = animal ? animal->getProductionData() : nullptr;
                if (job) latest = std::max(latest, job->finish_time);
            }
        });
    int seconds = 0;
    if (!delayUntil(latest, &seconds)) return;
    eng::log("Ranch animation (%s) notification : %d", model.c_str(), seconds);
    LocalNotification::show(text, seconds, id);
}

void LocalNotificationManager::setMachineConstrNotification(const std::string& model,
                                                            const std::string& text, int id) {
    const int64_t latest = latestFinishOf<ProductionBuildingData>(
        model, [](const ProductionBuildingData& machine, int64_t& latest) {
            latest = std::max(latest, machine.finish_time);
        });
    int seconds = 0;
    if (!delayUntil(latest, &seconds)) return;
    eng::log("Machine construction (%s) notification : %d", model.c_str(), seconds);
    LocalNotification::show(text, seconds, id);
}
