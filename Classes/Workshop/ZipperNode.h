#pragma once

#include "Framework/GameDefines.h"
#include "engine/render/Sprite.h"

class RepeatSprite;

// One zipper: a tape rising from the node's position, its picture repeated
// up to the length, with the lower and then the upper picture at its top.
// Create it as an empty sprite (engine::createObject<ZipperNode>()), give it
// its style and length, then add it: it builds itself on its first entry
// into the running scene.
class ZipperNode : public engine::Sprite {
public:
    ZipperNode() = default;

    // The style and length, before the node enters the scene.
    void setZipperData(_ZippderData data, int length);
    // Builds the children once; later entries (after a pushed scene was
    // popped) keep what is there.
    void createUI();

    void onEnter() override;

private:
    _ZippderData _zipperData{0, "", "", ""};
    int _length = 0;
    RepeatSprite* _tapeSprite = nullptr;
    engine::Sprite* _lowerSprite = nullptr;
    engine::Sprite* _upperSprite = nullptr;
    bool _built = false;
};
