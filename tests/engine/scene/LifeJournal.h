#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

using Journal = std::vector<std::string>;

// A node of kind Base (Node, Scene, ...) that writes its life hooks and its
// death into a shared journal, as "<label> enter", "<label> entered",
// "<label> leaving", "<label> exit" and "<label> destroyed".
template <typename Base> class LifeJournal : public Base {
public:
    static LifeJournal* create(std::string label, Journal* journal) {
        return engine::createObject<LifeJournal>(std::move(label), journal);
    }
    LifeJournal(std::string label, Journal* journal) : _label(std::move(label)), _journal(journal) {}
    ~LifeJournal() override { write("destroyed"); }

    void onEnter() override {
        Base::onEnter();
        write("enter");
    }
    void onEnterTransitionDidFinish() override {
        Base::onEnterTransitionDidFinish();
        write("entered");
    }
    void onExitTransitionDidStart() override {
        Base::onExitTransitionDidStart();
        write("leaving");
    }
    void onExit() override {
        Base::onExit();
        write("exit");
    }

private:
    void write(const char* event) { _journal->push_back(_label + " " + event); }

    std::string _label;
    Journal* _journal;
};
