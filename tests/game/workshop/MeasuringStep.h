#pragma once

#include <memory>
#include <string>

#include "Entity/Permission.h"
#include "Framework/DesktopSdkHost.h"
#include "Framework/WexSDK.h"
#include "Hall/UILoadingFrom.h"
#include "StepFixture.h"
#include "Workshop/MeasurementForm.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"

// The measuring step of an order for garment 1, played by touches: choosing
// a fabric, laying the ruler, pulling the tape, cutting and the result's OK.
class MeasuringStep : public StepFixture {
protected:
    void SetUp() override {
        StepFixture::SetUp();
        order(1, -1);
    }
    void TearDown() override {
        WexSDK::getInstance()->setHost(std::make_unique<DesktopSdkHost>());
        Permission::getInstance()->resetVideoLocks();
        StepFixture::TearDown();
    }
    // The step once its loading overlay has gone: nothing can be touched before.
    MeasurementForm* open() {
        day->showWinForm(WINDOW_MEASUREMENT);
        form = dynamic_cast<MeasurementForm*>(day->getCurrentForm());
        app().stepUntil([this] { return !loadingOverlay(); });
        return form;
    }
    UILoadingFrom* loadingOverlay() const { return popup<UILoadingFrom>(); }

    engine::ui::LoadingBar* tapeBar() const {
        return dynamic_cast<engine::ui::LoadingBar*>(find("Progress_Rule"));
    }
    // A point on the tape's line, x in the tape's space.
    engine::Vec2 onTape(float x) const {
        return tapeBar()->convertToWorldSpace({x, find("Img_Tape")->getPositionY()});
    }
    float markX(int mark) const { return find("Img_Dot" + std::to_string(mark))->getPositionX(); }

    void chooseFabric(int id) {
        dragTo(find("Img_Cloth" + std::to_string(id)), at(find("Image_Material")));
        app().advance(0.3f);
    }
    void layRuler() {
        dragTo(find("Image_Tools_Rule"), at(find("Image_Material")));
        app().advance(0.3f);
    }
    // The tape reads a mark once it is 50 past it.
    void pullTapeTo(float x) { trace({at(find("Img_Tape")), onTape(x)}); }
    void pullTapeToMark(int mark) { pullTapeTo(markX(mark) + 60); }
    void startCut() {
        dragTo(find("Image_Tools_Scissors"), testsupport::HeadlessApp::worldCentre(find("Img_Tape")));
    }
    void cut() {
        startCut();
        app().advance(4.5f);
    }
    engine::ui::Widget* result(const char* name) const {
        return Form::getChildWidgetByName(form->getResultLayout(), name);
    }
    std::string number(const char* name) const {
        return dynamic_cast<engine::ui::TextAtlas*>(result(name))->getString();
    }
    void pressOK() {
        app().advance(1.5f);
        app().tapNode(result("Button_OK"));
    }

    // The pop-up of that kind on the day (or on another pop-up), if one is open.
    template <typename T> T* popup(engine::Node* parent = nullptr) const {
        for (engine::Node* child : (parent ? parent : day)->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) {
                return found;
            }
        }
        return nullptr;
    }

    MeasurementForm* form = nullptr;
};
