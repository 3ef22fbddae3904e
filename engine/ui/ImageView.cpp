/*
 * Shows one picture stretched over the widget's content size, which loading a picture sets to the
 * picture's own size.
 */
#include "engine/ui/ImageView.h"

namespace engine::ui {

ImageView* ImageView::create() {
    return createObject<ImageView>();
}

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    ImageView* view = create();
    view->loadTexture(name, type);
    return view;
}

bool ImageView::init() {
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
    _picture.load(name, type);
    // An empty picture leaves the size alone, so the widget does not collapse.
    if (!_picture.empty()) {
        setContentSize(_picture.size());
    }
}

void ImageView::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
    const Size& size = getContentSize();
    _picture.draw(renderer, Rect(0, 0, size.width, size.height), nodeToTarget,
                  widgetDrawStyle(*this, isGreyed()));
}

void ImageView::copySpecialProperties(const Widget* model) {
    // A model of another type is ignored. The copy takes the picture but keeps its own size, which
    // may differ from the picture's.
    if (const auto* view = dynamic_cast<const ImageView*>(model)) {
        Size size = getContentSize();
        _picture = view->_picture;
        setContentSize(size);
    }
}

} // namespace engine::ui
