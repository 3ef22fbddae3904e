#include <string>

#include <gtest/gtest.h>

#include "Framework/GameDefines.h"

// Observers match notification names by exact text, so each constant must
// read letter for letter as the name it stands for.
TEST(SharedNames, EveryNotificationReadsAsItsName) {
#define QM_NOTIFICATION(name)                                                                                \
    { #name, name }
    const std::pair<std::string, std::string> names[] = {
        QM_NOTIFICATION(ENotify_OpenDoor),          QM_NOTIFICATION(ENotify_CloseDoor),
        QM_NOTIFICATION(ENotify_FinishJob),         QM_NOTIFICATION(ENotify_DenyJob),
        QM_NOTIFICATION(ENotify_ChangeNewDay),      QM_NOTIFICATION(ENotify_GotoCheckOut),
        QM_NOTIFICATION(ENotify_RefreshCoin),       QM_NOTIFICATION(ENotify_FinishOneDay),
        QM_NOTIFICATION(ENotify_RefreshItem),       QM_NOTIFICATION(ENotify_Finish_WatchVideo),
        QM_NOTIFICATION(ENotify_Finish_GoBackMenu),
    };
#undef QM_NOTIFICATION
    for (const auto& [identifier, text] : names) {
        EXPECT_EQ(text, identifier);
    }
}

// The garment renderer and the sewing step look a zipper style up by its
// index in the table.
TEST(SharedNames, ZipperStylesSitAtTheIndexOfTheirId) {
    for (size_t index = 0; index < ZIPPER_STYLES.size(); ++index) {
        EXPECT_EQ(ZIPPER_STYLES[index].id, static_cast<int>(index));
    }
}
