#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/scene/node.h"
#include "engine/ui/node_reader.h"

class ProductionData;

// The countdown bar of a growing crop or a feeding animal, with its diamond
// speed-up; found in the running scene as "ProgressBarMenu".
//
// Only what its openers hand over is here so far: the layout path, the job
// and the owner. The countdown and the speed-up come with the farm menus.
class ProductProgressBarMenu : public eng::Node {
public:
    static constexpr const char kNodeName[] = "ProgressBarMenu";
    static constexpr const char kClassName[] = "ProductProgressBarMenu";
    static constexpr const char kLayoutFile[] = "production_progress_bar";

    static ProductProgressBarMenu* create();

    const std::string& getSourceFileName() const { return _sourceFileName; }
    void setSourceFileName(const std::string& path) { _sourceFileName = path; }
    // The job whose countdown shows; may be null. Not owned.
    ProductionData* getProdData() const { return _prodData; }
    void setProdData(ProductionData* job) { _prodData = job; }
    // The field or animal it belongs to; not retained.
    eng::Node* getOwner() const { return _owner; }
    void setOwner(eng::Node* owner) { _owner = owner; }

protected:
    ProductProgressBarMenu() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    std::string _sourceFileName;
    ProductionData* _prodData = nullptr;
    eng::Node* _owner = nullptr;
};

class ProductProgressBarMenuReader
    : public eng::ui::ClassNodeReader<ProductProgressBarMenuReader, ProductProgressBarMenu> {};
