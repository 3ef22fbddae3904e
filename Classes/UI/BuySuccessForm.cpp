/*
 * Shows an obtained item over a dimmed screen and waits for one tap. Creation builds the whole
 * view in init(), from values the constructor has already stored; show() only hands the finished
 * form to the pop-up layer. A release on the shade runs the callback and then schedules the form's
 * removal.
 */
#include "UI/BuySuccessForm.h"

#include "Framework/SoundManage.h"
#include "UI/PopupLayer.h"
#include "engine/action/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Panel.h"

namespace {

constexpr uint8_t kShadeOpacity = 150;
constexpr float kLightTurnSeconds = 2.0f;
constexpr float kRemoveDelay = 0.1f;

} // namespace

BuySuccessForm* BuySuccessForm::create(const std::string& picture, int textureType, Callback callback,
                                       float scale) {
    return engine::createObject<BuySuccessForm>(picture, textureType, std::move(callback), scale);
}

BuySuccessForm::BuySuccessForm(std::string picture, int textureType, Callback callback, float scale)
    : Form(WINDOW_BUY_SUCCESS), _picture(std::move(picture)), _textureType(textureType),
      _callback(std::move(callback)), _scale(scale) {}

// Form::init must come first, as it fills _winSize, from which createUI takes the shade's size and
// the centre.
bool BuySuccessForm::init() {
    if (!Form::init()) {
        return false;
    }
    createUI();
    return true;
}

void BuySuccessForm::show() {
    showPopupLayer(this);
}

void BuySuccessForm::createUI() {
    engine::ui::Panel* shade = engine::ui::Panel::create();
    shade->setName("Panel_BuySuccess");
    shade->setContentSize(_winSize);
    shade->setBackgroundEnabled(true);
    shade->setBackgroundColor(engine::Color3B::black());
    shade->setBackgroundOpacity(kShadeOpacity);
    shade->setTouchEnabled(true);
    shade->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::Ended) {
            onTapped();
        }
    });
    addChild(shade);

    const engine::Vec2 centre(_winSize.width * 0.5f, _winSize.height * 0.5f);
    engine::Sprite* light = engine::Sprite::create(kLightFile);
    light->setPosition(centre);
    // One full turn every 2 s, or 180 degrees a second, until the light is removed with the form.
    light->runAction(engine::RepeatForever::create(engine::RotateBy::create(kLightTurnSeconds, 360)));
    shade->addChild(light, 0);

    addParticleOnWidget(kUnlockParticle, shade);
    addParticleOnWidget(kStarParticle, shade);

    // Any type other than 1 is treated as a file path.
    engine::Sprite* picture = _textureType == 1 ? engine::Sprite::createWithSpriteFrameName(_picture)
                                                : engine::Sprite::create(_picture);
    picture->setPosition(centre);
    picture->setScale(_scale);
    shade->addChild(picture, 1);

    // Played on creation and not in show(), so create the form right before showing it.
    SoundManage::getInstance()->playSound(kShowSound, false, false);
}

void BuySuccessForm::onTapped() {
    // One tap counts: a second one before the pop-up is gone must not run the callback again.
    if (_tapped) {
        return;
    }
    // Set before the callback, so a tap handled while it runs is ignored as well.
    _tapped = true;
    if (_callback) {
        _callback(this);
    }
    // The removal waits 0.1 s, so the form is still there while the callback uses its pointer.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kRemoveDelay), engine::RemoveSelf::create()));
}
