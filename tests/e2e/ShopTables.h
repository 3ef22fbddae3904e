#pragma once

#include <string>
#include <vector>

// What a player reads off the shop's price lists, taken by the test itself
// from the built pack's tables: the garments with their prices and pays and
// the assistant's outfit items.
class ShopTables {
public:
    struct Garment {
        int id = 0;
        int classID = 0;
        int index = 0;
        bool lockable = false;
        int lockType = 0;
        std::string key;
        int price = 0;
        int bonus = 0;
        bool forVideo() const { return lockable && lockType == 1; }
        bool forCoins() const { return lockable && lockType != 1; }
    };
    struct OutfitItem {
        int id = 0;
        int part = 0;
        int index = 0;
        bool locked = false;
        std::string key;
        int price = 0;
    };

    // Read once from the built pack of this build tree.
    static const ShopTables& get();

    const std::vector<Garment>& garments() const { return _garments; }
    const std::vector<OutfitItem>& outfitItems() const { return _outfit; }
    // The unlock keys of the fabrics and the stickers.
    const std::vector<std::string>& fabricAndStickerKeys() const { return _fabricAndStickerKeys; }
    // The garment of that id; a missing one fails the test that asks.
    const Garment& garment(int id) const;
    // A class's garments in ascending Index.
    std::vector<Garment> garmentsOfClass(int classID) const;
    // One outfit part's items in ascending Index.
    std::vector<OutfitItem> outfitPart(int part) const;
    const OutfitItem& outfitItem(int id) const;

private:
    ShopTables();

    std::vector<Garment> _garments;
    std::vector<OutfitItem> _outfit;
    std::vector<std::string> _fabricAndStickerKeys;
};
