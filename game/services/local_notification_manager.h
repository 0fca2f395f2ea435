#pragma once

#include <string>

// Works out which local notifications to leave behind when the player leaves
// the game: one per kind, at the moment the last object of that kind is
// ready (all fields ripe, every animal of a ranch kind done, every machine of
// a model built), each kind only while its advanced-setting switch is on.
// Coming back withdraws them.
//
// It holds no state. The farm may not be built yet (the game can go to the
// background while loading) or may lack a kind of object: then nothing of
// that kind is scheduled.
class LocalNotificationManager {
public:
    // Going to the background, or leaving through the exit menu.
    static void setLocalNotification();
    // Coming back to the foreground: withdraws every kind whose switch is on.
    static void cancelAllNotification();

    // The crops: the latest job on any field.
    static void setFarmSlotNotification();
    // The ranches of the model: the latest job of any animal they house.
    static void setRanchAnimationNotification(const std::string& model, const std::string& text,
                                              int id);
    // The machines of the model: the latest construction end.
    static void setMachineConstrNotification(const std::string& model, const std::string& text,
                                             int id);
};
