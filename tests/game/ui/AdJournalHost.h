#pragma once

#include <string>
#include <vector>

#include "Framework/DesktopSdkHost.h"

// The desktop host, writing down the ad and exit calls the game makes.
class AdJournalHost : public DesktopSdkHost {
public:
    explicit AdJournalHost(std::vector<std::string>* journal) : _journal(journal) {}
    void showBannerAD() override { _journal->push_back("banner shown"); }
    void hideBannerAD() override { _journal->push_back("banner hidden"); }
    void showInterstitialAd() override { _journal->push_back("interstitial"); }
    void exitGame() override { _journal->push_back("exit"); }

private:
    std::vector<std::string>* _journal;
};
