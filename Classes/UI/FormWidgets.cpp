// The widget helpers of Form: delayed calls, touch locks, going home, particles.
#include "Framework/WexUtils.h"
#include "UI/Form.h"
#include "engine/action/Actions.h"
#include "engine/render/ParticleSystem.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Node;
using engine::Sequence;
using engine::ui::Widget;

namespace {

// The home text is a position written as text, as recordHome in the menu bar does with
// pointToString; toPoint turns it back into coordinates.
engine::Vec2 homePoint(const Node* node) {
    return wex::WexUtils::toPoint(node->getHomeText());
}

// Place is the instant form of the move, so the result fits into a Sequence even when t is zero or
// negative.
engine::FiniteTimeAction* goHome(Node* node, float t) {
    if (t <= 0) {
        return engine::Place::create(homePoint(node));
    }
    return engine::MoveTo::create(t, homePoint(node));
}

void addParticle(const std::string& file, Node* parent, const engine::Vec2& position, int z) {
    engine::ParticleSystem* particle = engine::ParticleSystem::create(file);
    if (!particle || !parent) {
        return;
    }
    // The particle system removes itself from the parent when it finishes, so callers get no
    // pointer to clean up.
    particle->setAutoRemoveOnFinish(true);
    particle->setPosition(position);
    parent->addChild(particle, z);
}

} // namespace

// Waits as an action on the node, so stopping the node's actions drops both the callback and the
// unlock. A node that is not a Widget just waits, without a touch lock.
void Form::delayExecute(Node* node, float delay, std::function<void()> callback) {
    if (!node) {
        return;
    }
    auto* widget = dynamic_cast<Widget*>(node);
    if (widget) {
        widget->setTouchEnabled(false);
    }
    node->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([widget, callback] {
                                         if (widget) {
                                             // Touch comes back before the callback runs, so the
                                             // callback can lock the widget again and have that
                                             // last.
                                             widget->setTouchEnabled(true);
                                         }
                                         if (callback) {
                                             callback();
                                         }
                                     })));
}

// The same lock as in delayExecute, without a callback. Touch ends up enabled whatever it was
// before the call.
void Form::delayEnableWidget(Widget* widget, float delay) {
    if (!widget) {
        return;
    }
    widget->setTouchEnabled(false);
    widget->runAction(Sequence::create(DelayTime::create(delay),
                                       CallFunc::create([widget] { widget->setTouchEnabled(true); })));
}

// With t at or below zero the position is set within the call, not through an action, so the
// caller can rely on it at once.
void Form::restoreWidgetPosition(Node* node, float t) {
    if (!node) {
        return;
    }
    if (t <= 0) {
        node->setPosition(homePoint(node));
        return;
    }
    node->runAction(engine::MoveTo::create(t, homePoint(node)));
}

void Form::restoreAndDisableWidget(Widget* widget, float t) {
    if (!widget) {
        return;
    }
    widget->setTouchEnabled(false);
    // The reset waits for the move to end: only then is the widget touchable, visible and fully
    // opaque again, and its child tagged kRestoreRemovesTag removed.
    widget->runAction(Sequence::create(goHome(widget, t), CallFunc::create([widget] {
                                           widget->setTouchEnabled(true);
                                           widget->setVisible(true);
                                           widget->setOpacity(255);
                                           widget->removeChildByTag(kRestoreRemovesTag, true);
                                       })));
}

void Form::addParticleOnWidget(const std::string& file, Node* widget) {
    if (!widget) {
        return;
    }
    const engine::Size& size = widget->getContentSize();
    addParticle(file, widget,
                {size.width * 0.5f * widget->getScaleX(), size.height * 0.5f * widget->getScaleY()}, 10);
}

void Form::addParticleOnNode(const std::string& file, Node* node, const engine::Vec2& position, int z) {
    addParticle(file, node, position, z);
}
