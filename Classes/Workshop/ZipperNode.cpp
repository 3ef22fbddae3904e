/*
 * Stores a style and a length and turns them into sprites when the node enters the scene. The tape
 * hangs on this node and both end pictures hang on the tape, so they follow it.
 */
#include "Workshop/ZipperNode.h"

#include "Workshop/RepeatSprite.h"

void ZipperNode::setZipperData(_ZippderData data, int length) {
    _zipperData = data;
    _length = length;
    setAnchorPoint(engine::Vec2(0, 0));
}

void ZipperNode::onEnter() {
    engine::Sprite::onEnter();
    createUI();
}

void ZipperNode::createUI() {
    if (_built) {
        return;
    }
    _built = true;
    _tapeSprite = RepeatSprite::create(_zipperData.tapeImage, REPEAT_DIRECTION_VERTICAL);
    if (!_tapeSprite) {
        return;
    }
    _tapeSprite->setLength(static_cast<float>(_length));
    _tapeSprite->setAnchorPoint(engine::Vec2(0.5f, 0));
    addChild(_tapeSprite);

    const engine::Size tape = _tapeSprite->getContentSize();
    // In the tape's own coordinates: a tape 20 wide and 225 high gives (10, 225).
    const engine::Vec2 top(tape.width * 0.5f, tape.height);
    _lowerSprite = engine::Sprite::create(_zipperData.lowerImage);
    _lowerSprite->setPosition(top);
    _tapeSprite->addChild(_lowerSprite);
    _upperSprite = engine::Sprite::create(_zipperData.upperImage);
    _upperSprite->setPosition(top);
    _tapeSprite->addChild(_upperSprite);
}
