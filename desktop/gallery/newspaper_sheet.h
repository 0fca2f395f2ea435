#pragma once

#include "engine/core/create.h"
#include "engine/scene/scene.h"

// The newspaper over a farm-green ground with the adverts of other farms:
// the cover turned, pages 2 and 3 open and page 3 half turned over page 5,
// from the second frame on.
class NewspaperSheet : public eng::Scene {
public:
    static NewspaperSheet* create() { return eng::createAutoreleased<NewspaperSheet>(); }

    bool init() override;
    void update(float dt) override;

protected:
    NewspaperSheet() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    void openHalfTurned();

    int _frame = 0;
};
