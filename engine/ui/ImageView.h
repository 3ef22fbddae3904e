#pragma once

#include "engine/ui/WidgetPicture.h"

namespace engine::ui {

// A picture. Loading a texture gives the widget the picture's size; a size
// set afterwards stretches the picture.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::Local);

    void loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
    const std::string& getTextureName() const { return _picture.name(); }
    TextureResType getTextureType() const { return _picture.type(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;

protected:
    ImageView() = default;
    template <typename T, typename... Args> friend T* engine::createObject(Args&&...);
    bool init() override;
    Widget* createCloneInstance() const override { return ImageView::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    WidgetPicture _picture;
};

} // namespace engine::ui
