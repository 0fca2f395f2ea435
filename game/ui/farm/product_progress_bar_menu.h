#pragma once

#include "engine/core/create.h"
#include "engine/scene/node.h"

class ProductionData;

// The progress bar of a running job with its paid speed-up.
//
// Only the job and the owner are kept so far; the bar, the time left and the
// paid finish come with the farm menus.
class ProductProgressBarMenu : public eng::Node {
public:
    static ProductProgressBarMenu* create() {
        return eng::createAutoreleased<ProductProgressBarMenu>();
    }
    void setProdData(ProductionData* job) { _job = job; }
    ProductionData* getProdData() const { return _job; }
    void setOwner(eng::Node* owner) { _owner = owner; }
    eng::Node* getOwner() const { return _owner; }

protected:
    ProductProgressBarMenu() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    ProductionData* _job = nullptr;  // not owned
    eng::Node* _owner = nullptr;     // not owned
};
