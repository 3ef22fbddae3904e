#pragma once

#include <string>
#include <utility>
#include <vector>

#include "GameRoad.h"
#include "HallHands.h"
#include "OrderHands.h"
#include "PaymentHands.h"
#include "WorkshopHands.h"

class SelectClothForm;

// The week as a player plays it, in steps that any test can call on a road
// it has started: each step plays by touches at the screens' own widgets,
// checks what the screens and the store say on the way, and notes in a
// ledger what the player did, from which a test works out the store.
class WeekRoad {
public:
    // One order of a day as its job record should read.
    struct Job {
        int asked = 0;
        int made = 0;
        bool refused = false;
        int stars = 0;
        int coins = 0;
    };
    // What the player does differently on a day; numbers are jobs of the day, from 1.
    struct Plan {
        int refuse = 0;
        // The first padlocked garment of the customer's class bought and made.
        int buyWithCoins = 0;
        // A video watched for the video-locked garment of the class, which is made.
        int watchVideo = 0;
        // After that job: the assistant dressed up and photographed.
        int dressUpAfter = 0;
    };
    struct Ledger {
        int firstCoins = 0;
        bool wonMiniGame = false;
        std::vector<std::vector<Job>> days;
        std::vector<int> boughtGarments;
        std::vector<int> watchedGarments;
        // Outfit items in the order they were put on: part, item.
        std::vector<std::pair<int, int>> worn;
        std::string photo;
    };

    explicit WeekRoad(GameRoad& road);

    const Ledger& ledger() const { return _ledger; }
    // Why the last step that returned false stopped.
    const std::string& failure() const { return _failure; }

    // Entry point: from the loading screen to the title at rest.
    bool reachTitle();
    // Entry point: the title's mini-game entry, find-the-cat won, the reward taken, back on the title.
    bool winMiniGameFromTitle();
    // Entry point: the title's start button, to the first morning's hall.
    bool startWorkingDay();
    // Entry point: one working day from its morning's hall to the next morning's hall: the floor,
    // the gate, every customer, the summary checked against the day's records, OK, the night.
    bool playDay(const Plan& plan);

private:
    bool serve(int number, const Plan& plan, Job& job);
    bool chooseGarment(SelectClothForm* popup, int number, const Plan& plan, int asked, int& made);
    bool buyGarment(SelectClothForm* popup, int clothID);
    bool watchVideoFor(SelectClothForm* popup, int clothID);
    bool make(Job& job);
    bool sell(const Job& job);
    bool dressUp();
    bool checkSummary(const std::vector<Job>& jobs);
    bool passNight(int nextDay);
    int expectedStars(const Job& job) const;

    bool fail(const std::string& why);
    void shoot(const std::string& screen);

    GameRoad& _road;
    HallHands _hall;
    OrderHands _order;
    WorkshopHands _workshop;
    PaymentHands _counter;
    Ledger _ledger;
    std::string _failure;
    std::string _shotPrefix;
    RoleArmature* _customer = nullptr;
};
