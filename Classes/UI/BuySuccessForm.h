#pragma once

#include <functional>
#include <string>

#include "UI/Form.h"

// The item-obtained pop-up: the screen dims and a picture shows with a
// turning light and sparkles until the player taps anywhere. The coin
// unlock adds it to itself; the mini-game reward shows it on the running scene.
class BuySuccessForm : public Form {
public:
    using Callback = std::function<void(BuySuccessForm*)>;

    static constexpr const char* kLightFile = "imgs/common/ani_common_light.png";
    static constexpr const char* kUnlockParticle = "animation/effect_jiesuo.plist";
    static constexpr const char* kStarParticle = "animation/effect_huodedaoju_star2.plist";
    static constexpr int kShowSound = 43;

    // textureType 0: a picture file; 1: a sprite-sheet frame.
    static BuySuccessForm* create(const std::string& picture, int textureType, Callback callback,
                                  float scale);

    BuySuccessForm(std::string picture, int textureType, Callback callback, float scale);
    bool init() override;
    // At z-order 10 of the running scene (through the working day when it runs).
    void show();

private:
    void createUI();
    void onTapped();

    std::string _picture;
    int _textureType;
    Callback _callback;
    float _scale;
    bool _tapped = false;
};
