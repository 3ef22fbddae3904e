/*
 * Draws the assistant's outfit as image layers and animates her body. The outfit lives in the
 * integer save, one slot per part, and _parts is a working copy: refreshAvatar overwrites it from
 * the save before drawing, so a change made through setPart is lost unless saveAvatar runs first.
 * Standing and speaking hand over to each other through timed actions under one tag.
 */
#include "Hall/AvatarRender.h"

#include <string>

#include "Entity/AniList.h"
#include "Entity/ClothClassList.h"
#include "Framework/SaveManage.h"
#include "Hall/OutfitLayers.h"
#include "engine/action/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/WidgetSearch.h"

namespace {

constexpr const char* kLayout = "ui/UI_Waiter.json";
// The idle loop and the restart after speaking share one tag, so a new
// request always replaces what was pending.
constexpr int kIdleLoopTag = 4135;

enum BodyAnimation {
    kAniStand = 22,
    kAniFidget = 23,
    kAniSpeak = 24,
};

// The save slots of the five parts must follow one another in AvatarPart order: the pants, part 2,
// are kept at the suit's ID plus 2.
SAVE_ID saveIdOfPart(int part) {
    return static_cast<SAVE_ID>(SAVE_ID_INT_AVATAR_SUITID + part);
}

bool isPart(int part) {
    return part >= 0 && part < kAvatarPartCount;
}

} // namespace

AvatarRender* AvatarRender::create(const ClothClassList* catalogue) {
    return engine::createObject<AvatarRender>(catalogue);
}

AvatarRender::AvatarRender(const ClothClassList* catalogue) : _catalogue(catalogue) {}

bool AvatarRender::init() {
    if (!Sprite::init()) {
        return false;
    }
    createUI();
    return true;
}

void AvatarRender::createUI() {
    _root = engine::ui::LayoutLoader::load(kLayout);
    if (_root != nullptr) {
        addChild(_root);
    }
    AniList* anis = AniList::getInstance();
    _body = anis->getAnimationArmature(kAniStand);
    if (_body != nullptr) {
        addChild(_body);
        _body->getAnimation()->play(anis->getAnimationName(kAniStand), -1, -1);
    }
    // There is one image more than there are parts, so the names run from Img_Avatar_0 to
    // Img_Avatar_5. A missing image leaves a null entry, logged only when the layout itself was
    // loaded.
    for (size_t layer = 0; layer < _layers.size(); ++layer) {
        const std::string name = "Img_Avatar_" + std::to_string(layer);
        _layers[layer] = dynamic_cast<engine::ui::ImageView*>(engine::ui::findWidgetByName(_root, name));
        if (_layers[layer] == nullptr && _root != nullptr) {
            engine::logError("AvatarRender: %s has no image %s", kLayout, name.c_str());
        }
    }
    refreshAvatar();
}

void AvatarRender::onEnter() {
    Sprite::onEnter();
    playActorStandAnimation();
}

// The outfit -------------------------------------------------------------------

void AvatarRender::refreshAvatar() {
    readAvatar();
    drawOutfitLayers(_parts, _layers, catalogue());
    saveAvatar();
}

void AvatarRender::setAvatarItem(int part, int id) {
    switch (part) {
    case AVATAR_PART_SUIT:
        _parts[AVATAR_PART_SUIT] = id;
        _parts[AVATAR_PART_COAT] = 0;
        _parts[AVATAR_PART_PANTS] = 0;
        break;
    case AVATAR_PART_COAT:
        _parts[AVATAR_PART_SUIT] = 0;
        _parts[AVATAR_PART_COAT] = id;
        // With suit 7 worn, choosing coat 12 clears the suit, and the pants, empty until now, get
        // the first item of their class. Pants already worn stay as they are.
        if (_parts[AVATAR_PART_PANTS] == 0) {
            _parts[AVATAR_PART_PANTS] = firstItemOfClass(AVATAR_PART_PANTS);
        }
        break;
    case AVATAR_PART_PANTS:
        _parts[AVATAR_PART_SUIT] = 0;
        _parts[AVATAR_PART_PANTS] = id;
        if (_parts[AVATAR_PART_COAT] == 0) {
            _parts[AVATAR_PART_COAT] = firstItemOfClass(AVATAR_PART_COAT);
        }
        break;
    case AVATAR_PART_CAT:
    case AVATAR_PART_ITEM:
        _parts[part] = id;
        break;
    // An unknown part changes nothing, though the save and the redraw below still run.
    default:
        break;
    }
    // Must come before refreshAvatar, which reads the save back into _parts and would otherwise
    // undo the change.
    saveAvatar();
    refreshAvatar();
}

void AvatarRender::saveAvatar() {
    for (int part = 0; part < kAvatarPartCount; ++part) {
        SaveManage::getInstance()->setIntSave(saveIdOfPart(part), _parts[part]);
    }
}

void AvatarRender::readAvatar() {
    for (int part = 0; part < kAvatarPartCount; ++part) {
        _parts[part] = SaveManage::getInstance()->getIntSave(saveIdOfPart(part), 0);
    }
}

// An invalid part gives 0, the same answer as a part with nothing worn.
int AvatarRender::getPart(int part) const {
    return isPart(part) ? _parts[part] : 0;
}

void AvatarRender::setPart(int part, int id) {
    if (isPart(part)) {
        _parts[part] = id;
    }
}

int AvatarRender::firstItemOfClass(int classID) const {
    // An empty class leaves the part empty.
    const std::vector<const Avatar*> items = catalogue().getAvatarClass(classID);
    return items.empty() ? 0 : items.front()->AvatarID;
}

// Chosen anew at each call. A catalogue passed to create is not owned here and must outlive this
// node.
const ClothClassList& AvatarRender::catalogue() const {
    return _catalogue != nullptr ? *_catalogue : *ClothClassList::getInstance();
}

// The body ---------------------------------------------------------------------

void AvatarRender::playActorStandAnimation() {
    stopAllActionsByTag(kIdleLoopTag);
    // One round waits 5 seconds, shows the fidget for half a second and returns to the stand, 5.5
    // seconds in all.
    engine::Action* loop = engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(5), engine::CallFunc::create([this] { playBody(kAniFidget); }),
        engine::DelayTime::create(0.5f), engine::CallFunc::create([this] { playBody(kAniStand); })));
    loop->setTag(kIdleLoopTag);
    runAction(loop);
}

void AvatarRender::playActorSpeakAnimation() {
    stopAllActionsByTag(kIdleLoopTag);
    playBody(kAniSpeak);
    // After one second the idle loop is started again. That call stops everything under the shared
    // tag, this sequence included, which is then already at its last step.
    engine::Action* restart = engine::Sequence::create(
        engine::DelayTime::create(1), engine::CallFunc::create([this] { playActorStandAnimation(); }));
    restart->setTag(kIdleLoopTag);
    runAction(restart);
}

void AvatarRender::playBody(int aniID) {
    if (_body != nullptr) {
        _body->getAnimation()->play(AniList::getInstance()->getAnimationName(aniID), -1, -1);
    }
}
