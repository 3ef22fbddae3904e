#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Framework/SaveManage.h"
#include "GameRoad.h"
#include "Hall/AvatarPart.h"
#include "ShopTables.h"
#include "WeekRoad.h"
#include "engine/io/ImageCodec.h"
#include "engine/io/UserDefault.h"

namespace {

// What a game won in the mini-game module pays.
constexpr int kMiniGameWinCoins = 50;

int saved(SAVE_ID id) {
    return SaveManage::getInstance()->getIntSave(id, 0);
}

bool contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The coins a player has after the week: the first coins, the game won,
// every job's pay by the garment table, less the prices paid.
int coinsAfter(const WeekRoad::Ledger& ledger) {
    const ShopTables& tables = ShopTables::get();
    int coins = ledger.firstCoins + (ledger.wonMiniGame ? kMiniGameWinCoins : 0);
    for (const std::vector<WeekRoad::Job>& day : ledger.days) {
        for (const WeekRoad::Job& job : day) {
            coins += job.refused ? 0 : tables.garment(job.asked).bonus;
        }
    }
    for (int bought : ledger.boughtGarments) {
        coins -= tables.garment(bought).price;
    }
    return coins;
}

// The outfit after the items were put on in that order: a dress replaces top
// and bottom, a top or a bottom brings the first of the other when none is worn.
std::array<int, 5> outfitAfter(const WeekRoad::Ledger& ledger) {
    std::array<int, 5> outfit{};
    const auto first = [](int part) { return ShopTables::get().outfitPart(part).front().id; };
    for (const auto& [part, item] : ledger.worn) {
        outfit[static_cast<size_t>(part)] = item;
        if (part == AVATAR_PART_SUIT) {
            outfit[AVATAR_PART_COAT] = outfit[AVATAR_PART_PANTS] = 0;
        } else if (part == AVATAR_PART_COAT || part == AVATAR_PART_PANTS) {
            outfit[AVATAR_PART_SUIT] = 0;
            const int other = part == AVATAR_PART_COAT ? AVATAR_PART_PANTS : AVATAR_PART_COAT;
            if (outfit[static_cast<size_t>(other)] == 0) {
                outfit[static_cast<size_t>(other)] = first(other);
            }
        }
    }
    return outfit;
}

void expectValidJpeg(const std::string& path, const std::string& dataFolder) {
    EXPECT_EQ(path.rfind(dataFolder, 0), 0u) << path << " is not under " << dataFolder;
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
    ASSERT_GT(bytes.size(), 4u) << path;
    EXPECT_TRUE(bytes[0] == 0xFF && bytes[1] == 0xD8) << "no start-of-image marker in " << path;
    EXPECT_TRUE(bytes[bytes.size() - 2] == 0xFF && bytes.back() == 0xD9)
        << "no end-of-image marker in " << path;
    EXPECT_FALSE(engine::loadJpegFile(path).empty()) << path << " does not decode";
}

struct FrameSize {
    int width, height;
};

std::string sizeName(const FrameSize& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}
void PrintTo(const FrameSize& size, std::ostream* out) {
    *out << sizeName(size);
}

void expectNothingLogged(const GameRoad& road) {
    for (const std::string& line : road.problems()) {
        ADD_FAILURE() << "logged: " << line;
    }
}

// The week played through by touches at 1280x720: a game won from the title,
// days 0, 1 and 2 with every customer served (one refused on day 1, one
// garment bought and one watched for on day 2, the assistant dressed and
// photographed), each summary checked against the day's records, the nights,
// and the store on the morning of day 3 as the player's week made it.
TEST(Week, ThreeWorkingDaysPlayedByTouchLeaveTheStoreAsThePlayerMadeIt) {
    GameRoad road({{1280, 720}, 3, std::string(QM_BINARY_DIR) + "/e2e-shots/week"});
    WeekRoad week(road);
    ASSERT_TRUE(week.reachTitle()) << week.failure();
    ASSERT_TRUE(week.winMiniGameFromTitle()) << week.failure();
    ASSERT_TRUE(week.startWorkingDay()) << week.failure();
    ASSERT_TRUE(week.playDay({})) << week.failure();
    ASSERT_TRUE(week.playDay({.refuse = 2})) << week.failure();
    ASSERT_TRUE(week.playDay({.buyWithCoins = 1, .watchVideo = 2, .dressUpAfter = 1})) << week.failure();

    const WeekRoad::Ledger& ledger = week.ledger();
    EXPECT_EQ(saved(SAVE_ID_INT_GAME_DAYS), 3);
    EXPECT_EQ(saved(SAVE_ID_INT_COIN), coinsAfter(ledger));
    const std::array<int, 5> outfit = outfitAfter(ledger);
    const SAVE_ID outfitIds[] = {SAVE_ID_INT_AVATAR_SUITID, SAVE_ID_INT_AVATAR_COATID,
                                 SAVE_ID_INT_AVATAR_PANTSID, SAVE_ID_INT_AVATAR_CATID,
                                 SAVE_ID_INT_AVATAR_ITEMID};
    for (size_t part = 0; part < outfit.size(); ++part) {
        EXPECT_EQ(saved(outfitIds[part]), outfit[part]) << "outfit part " << part;
    }
    ASSERT_EQ(ledger.boughtGarments.size(), 1u);
    ASSERT_EQ(ledger.watchedGarments.size(), 1u);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (const ShopTables::Garment& garment : ShopTables::get().garments()) {
        EXPECT_EQ(store->getBoolForKey(garment.key), contains(ledger.boughtGarments, garment.id))
            << garment.key;
    }
    for (const ShopTables::OutfitItem& item : ShopTables::get().outfitItems()) {
        EXPECT_FALSE(store->getBoolForKey(item.key)) << item.key;
    }
    for (const std::string& key : ShopTables::get().fabricAndStickerKeys()) {
        EXPECT_FALSE(store->getBoolForKey(key)) << key;
    }
    expectValidJpeg(ledger.photo, road.app().dataFolder());
    expectNothingLogged(road);
}

// The week's first day at the other frame sizes, up to the second morning.
class DayZeroRoad : public testing::TestWithParam<FrameSize> {};

TEST_P(DayZeroRoad, EveryCustomerServedTheSummaryReadAndTheNightPassed) {
    const FrameSize size = GetParam();
    GameRoad road({{static_cast<float>(size.width), static_cast<float>(size.height)},
                   3,
                   std::string(QM_BINARY_DIR) + "/e2e-shots/day0-road-" + sizeName(size)});
    WeekRoad week(road);
    ASSERT_TRUE(week.reachTitle()) << week.failure();
    ASSERT_TRUE(week.startWorkingDay()) << week.failure();
    ASSERT_TRUE(week.playDay({})) << week.failure();
    EXPECT_EQ(saved(SAVE_ID_INT_GAME_DAYS), 1);
    EXPECT_EQ(saved(SAVE_ID_INT_COIN), coinsAfter(week.ledger()));
    expectNothingLogged(road);
}

INSTANTIATE_TEST_SUITE_P(FrameSizes, DayZeroRoad,
                         testing::Values(FrameSize{1024, 768}, FrameSize{1920, 1080}),
                         [](const testing::TestParamInfo<FrameSize>& info) { return sizeName(info.param); });

} // namespace
