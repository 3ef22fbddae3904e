// The animation helpers of Form: presses, pop-ins, pop-up opening and closing.
#include "Framework/SoundManage.h"
#include "UI/Form.h"
#include "engine/action/Actions.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Node;
using engine::RepeatForever;
using engine::ScaleTo;
using engine::Sequence;

namespace {

// Takes 0.3 s and ends at scale 1 on both axes, whatever the scale was before, so it suits nodes
// that rest at 1. Each call builds a new action for its node.
engine::FiniteTimeAction* squash() {
    return Sequence::create(ScaleTo::create(0.1f, 1.3f, 0.7f), ScaleTo::create(0.1f, 0.7f, 1.3f),
                            ScaleTo::create(0.1f, 1.0f, 1.0f));
}

float showStepSeconds(int speed) {
    switch (speed) {
    case FORM_SHOW_FAST:
        return 0.05f;
    case FORM_SHOW_SLOW:
        return 0.15f;
    default:
        return 0.1f;
    }
}

void playPopupSound() {
    SoundManage::getInstance()->playSound(Form::kPopupSound, false, false);
}

} // namespace

void Form::ButtonAction(Node* node) {
    if (!node) {
        return;
    }
    // Clears an unfinished press so that two scalings do not compete. It also drops everything
    // else running on the node, including a callback queued there with delayExecute.
    node->stopAllActions();
    node->runAction(squash());
}

void Form::ButtonAction2(Node* node) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    node->runAction(Sequence::create(ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 0.8f),
                                     ScaleTo::create(0.1f, 1.0f)));
}

void Form::RepeatButtonAction(Node* node) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    // One round takes 1.3 s: 0.3 s of squash and 1 s of rest.
    node->runAction(RepeatForever::create(Sequence::create(squash(), DelayTime::create(1.0f))));
}

void Form::ButtonBreathAction(Node* node) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    node->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(1.0f, 1.1f), ScaleTo::create(1.0f, 1.0f))));
}

// The node is invisible at scale 0 until the delay ends. With a delay of 0.2 s and FORM_SHOW_FAST
// it settles after 0.2 + 3 * 0.05 = 0.35 s.
void Form::delayShowNode(Node* node, float delay, int speed, bool breath) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    node->setScale(0);
    const float step = showStepSeconds(speed);
    // ButtonBreathAction stops all actions of the node, this sequence too, so it has to be the
    // last step.
    engine::FiniteTimeAction* thenBreathe =
        breath ? CallFunc::create([node] { ButtonBreathAction(node); }) : nullptr;
    node->runAction(Sequence::create(DelayTime::create(delay), ScaleTo::create(step, 1.3f),
                                     ScaleTo::create(step, 0.9f), ScaleTo::create(step, 1.0f), thenBreathe));
}

// The given scale is the final size, not a factor on the overshoot: 0.82 runs 0, 1.05, 0.82. The
// sound plays even when the dialog is not found.
void Form::showFormAction(Node* root, const std::string&, const std::string& dialogName, float scale) {
    if (Node* dialog = getChildWidgetByName(root, dialogName)) {
        dialog->setScale(0);
        dialog->runAction(Sequence::create(ScaleTo::create(0.1f, 1.05f), ScaleTo::create(0.1f, scale)));
    }
    playPopupSound();
}

void Form::closeFormAction(Node* root, bool removeForm, const std::string&, const std::string& dialogName,
                           WidgetCallback callback) {
    playPopupSound();
    Node* dialog = getChildWidgetByName(root, dialogName);
    if (!dialog) {
        return;
    }
    // The first step of the shrink is a jump without duration, so the whole closing takes 0.1 +
    // 0.2 = 0.3 s.
    dialog->setScale(0.8f);
    auto callBack = callback ? CallFunc::create([dialog, callback] { callback(dialog); }) : nullptr;
    // Kept as the last step: the callback before it still gets a live dialog, while this may
    // destroy the form. Without removeForm, only the dialog's parent goes and the form stays.
    auto removal = CallFunc::create([this, dialog, removeForm] {
        if (removeForm) {
            removeFromParent();
        } else if (Node* panel = dialog->getParent()) {
            panel->removeFromParent();
        }
    });
    // callBack may be null between the other steps, so this relies on Sequence::create skipping a
    // null entry and still running the removal.
    dialog->runAction(
        Sequence::create(ScaleTo::create(0.1f, 1.05f), ScaleTo::create(0.2f, 0.0f), callBack, removal));
}

void Form::elasticPanelAction(Node* node, std::function<void()> callback) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    // Only the width starts at 0; the height keeps its value and is eased to 1 by the first step.
    // The callback runs after 0.3 s, once the panel is at full width.
    node->setScaleX(0);
    auto callBack = callback ? CallFunc::create(std::move(callback)) : nullptr;
    node->runAction(Sequence::create(ScaleTo::create(0.1f, 1.1f, 1.0f), ScaleTo::create(0.1f, 0.9f, 1.0f),
                                     ScaleTo::create(0.1f, 1.0f, 1.0f), callBack));
}
