#pragma once

#include <string>

#include "engine/anim/Armature.h"

enum BOXSTATE : int {
    BOX_WITH_CAT = 0,
    BOX_EMPTY = 1,
};

// A box of the shell game: an armature of "FindCatAni" that holds the cat or
// not, the slot it occupies or moves to, and whether the player picked it.
class Box : public engine::Armature {
public:
    static Box* create(const std::string& name, BOXSTATE state);

    BOXSTATE getState() const { return _state; }
    int getTarget() const { return _target; }
    void setTarget(int slot) { _target = slot; }
    bool isSelected() const { return _selected; }
    void setSelected(bool selected) { _selected = selected; }

    void playInitAnimation();
    void playOpenAnimation(float delay);
    void playOpenWrongAnimation(float delay);

protected:
    Box(std::string name, BOXSTATE state);
    template <typename T, typename... Args> friend T* engine::createObject(Args&&...);

private:
    void playAfter(float delay, int movement);

    BOXSTATE _state;
    int _target = 0;
    bool _selected = false;
};
