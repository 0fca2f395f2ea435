#pragma once

#include "game/net/connect_server_manager.h"

// What the connect sequence tells the loading screen. The loading screen
// learns that the data are in by polling the connect machine, so only a
// failure does anything: it opens the error popup.
//
// One instance serves the whole process: the connect manager keeps a plain
// pointer to it, and a visit that fails long after its loading screen has
// gone still reports through it.
class LoadingScreenConnectServerCallback : public ConnectServerCallback {
public:
    static LoadingScreenConnectServerCallback* getInstance();

    void networkErrorCallback(int code) override;
    void regiesterAccountCallback() override;
    void finishConnectServerCallback() override;

private:
    LoadingScreenConnectServerCallback() = default;
};
