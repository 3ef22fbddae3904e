/*
 * Provides the two steps between one day and the next. showDaySummary pops up a bare panel over
 * the whole window that closes when a touch ends and then posts ENotify_FinishOneDay.
 * createNightScene gives an empty scene that waits two seconds and then fades into a new game
 * scene within one second.
 */
#include "Hall/DayEndStandIn.h"

#include "Framework/GameDefines.h"
#include "UI/Form.h"
#include "UI/GameScene.h"
#include "UI/PopupLayer.h"
#include "engine/action/Actions.h"
#include "engine/event/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Panel.h"

namespace {

constexpr float kNightSeconds = 2;
constexpr float kFadeSeconds = 1;

class DaySummaryStandIn : public Form {
public:
    DaySummaryStandIn() : Form(WINDOW_STATISTICS) {}

    bool init() override {
        if (!Form::init()) {
            return false;
        }
        engine::ui::Panel* panel = engine::ui::Panel::create();
        panel->setContentSize(_winSize);
        panel->setTouchEnabled(true);
        panel->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
            if (type == engine::ui::TouchEventType::Ended) {
                closeForm(nullptr);
            }
        });
        addChild(panel);
        return true;
    }

    void closeForm(engine::Ref*) override {
        // A second touch or another call must not end the day twice, so only the first one gets
        // past this point.
        if (_closed) {
            return;
        }
        _closed = true;
        // Removal may destroy this form, so _closed is set before it and the post after it uses no
        // member.
        removeFromParent();
        engine::NotificationCenter::getInstance()->postNotification(ENotify_FinishOneDay);
    }

private:
    bool _closed = false;
};

} // namespace

void showDaySummary() {
    if (Form* summary = engine::createObject<DaySummaryStandIn>()) {
        showPopupLayer(summary);
    }
}

// The day scene that was left is gone before the next one is made, so the
// sheets it removes on its way out are not the next day's.
engine::Scene* createNightScene() {
    engine::Scene* night = engine::Scene::create();
    if (night) {
        night->runAction(engine::Sequence::create(
            engine::DelayTime::create(kNightSeconds), engine::CallFunc::create([] {
                engine::Director::getInstance()->replaceScene(
                    engine::TransitionFade::create(kFadeSeconds, GameScene::scene()));
            })));
    }
    return night;
}
