#include "Hall/DayEndStandIn.h"

#include "Framework/GameDefines.h"
#include "UI/Form.h"
#include "UI/GameScene.h"
#include "UI/PopupLayer.h"
#include "engine/event/NotificationCenter.h"
#include "engine/ui/Panel.h"

namespace {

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
        if (_closed) {
            return;
        }
        _closed = true;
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

engine::Scene* createNightScene() {
    return GameScene::scene();
}
