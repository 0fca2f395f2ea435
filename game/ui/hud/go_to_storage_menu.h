#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/core/size.h"
#include "engine/core/vec2.h"
#include "engine/ui/node_reader.h"
#include "game/ui/hud/collect_bar.h"

namespace eng {
namespace ui {
class ImageView;
class Layout;
class Text;
}  // namespace ui
}  // namespace eng

// The storage fill bar shown at the top of the screen while goods fly into
// the barn or the silo: the store's icon and its count over its capacity.
// The flying icons head for the store icon; the bar refreshes when the last
// one lands and then fades out.
class GoToStorageMenu : public CollectBar {
public:
    static constexpr const char kNodeName[] = "GoToStorageMenu";
    static constexpr const char kClassName[] = "GoToStorageMenu";
    static constexpr const char kLayoutFile[] = "go_to_storage";
    static constexpr const char kBarnIcon[] = "UI/ui_images/production_popup/barn_icon.png";
    static constexpr const char kSiloIcon[] = "UI/ui_images/production_popup/silo_icon.png";

    static GoToStorageMenu* create();

    const std::string& getSourceFileName() const { return _sourceFileName; }
    void setSourceFileName(const std::string& path) { _sourceFileName = path; }
    // ItemData::StorageType: the store whose fill the bar shows.
    int getType() const { return _type; }
    void setType(int storageType) { _type = storageType; }
    // Where flying item icons land, in world space.
    virtual eng::Vec2 getStorageIconPositionOnScreen() const { return _storageIconPosition; }
    // Shows the store's count and capacity again.
    void loadDataToNode() override;

protected:
    GoToStorageMenu() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

    void initFromRootNode() override;
    size_t iconsInFlight() const override;
    void forgetChildren() override;

private:
    std::string _sourceFileName;
    int _type = 0;
    eng::Vec2 _storageIconPosition;
    eng::ui::Layout* _frame = nullptr;
    eng::ui::ImageView* _storageIcon = nullptr;
    eng::ui::Layout* _fillBar = nullptr;
    eng::Size _fillBarFullSize;
    eng::ui::Text* _fillText = nullptr;
};

class GoToStorageMenuReader
    : public eng::ui::ClassNodeReader<GoToStorageMenuReader, GoToStorageMenu> {};
