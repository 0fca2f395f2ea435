#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/scene/node.h"

// The build shop, sliding in from the left.
//
// Only what closing it from elsewhere relies on is here so far: onDestory.
// The pages, the rows, drag-to-place and the slide animations come with the
// build shop.
class ShopMenu : public eng::Node {
public:
    static constexpr const char kNodeName[] = "ShopMenu";

    static ShopMenu* create();

    enum pageName { FIRST_PAGE = 0 };

    const std::string& getSourceFileName() const { return _sourceFileName; }
    void setSourceFileName(const std::string& path) { _sourceFileName = path; }
    // Shows the page; only the page number is kept so far.
    virtual void changePage(pageName page) { _page = page; }
    pageName getPage() const { return _page; }
    // Marks the entry of that model id; only the id is kept so far.
    virtual void highlightItem(const std::string& modelId) { _highlighted = modelId; }
    const std::string& getHighlightedItem() const { return _highlighted; }

    // Closes the shop: here it leaves its parent at once.
    virtual void onDestory();

protected:
    ShopMenu() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    std::string _sourceFileName;
    pageName _page = FIRST_PAGE;
    std::string _highlighted;
};
