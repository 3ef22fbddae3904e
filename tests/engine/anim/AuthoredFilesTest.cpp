/*
 * Plays the built asset pack through the engine: JSON files are sorted by the members at their
 * root, then loaded by the names a game would use. The fixture points the FileUtils singleton at
 * the pack for one test, then puts the old root and paths back and empties the shared armature and
 * texture caches. Each test walks the files of one kind with a fresh log catcher per file, so a
 * warning is blamed on the file that caused it. Skeletons are also checked for regions that
 * overrun their page and for attachment names that no skin knows.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/anim/ArmatureJson.h"
#include "engine/anim/SkeletonAtlas.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "support/FileText.h"
#include "support/PixelProbe.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The asset pack of this build: the skeletons and armatures the art sources
// generate, and those written by hand under assets/anim, copied as they are.
const fs::path kPack = fs::path(QM_BINARY_DIR) / "assets";

enum class FileKind { Skeleton, Armature, Other };

// Goes by content, since all three kinds share the .json extension. Text that does not parse is
// Other too, so neither test sees it.
FileKind kindOf(const fs::path& path) {
    const std::string text = testsupport::readFileText(path);
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject()) {
        return FileKind::Other; // layouts, tables and the like are not ours to judge
    }
    // Decides first: a file with armatures is an Armature even if it also has bones and slots.
    if (document.HasMember("armatures")) {
        return FileKind::Armature;
    }
    return document.HasMember("bones") && document.HasMember("slots") ? FileKind::Skeleton : FileKind::Other;
}

// Names inside the pack, as the game asks for them.
std::vector<std::string> packFiles(FileKind kind) {
    std::vector<std::string> names;
    // Directory order is unspecified, so the tests must not rely on one file coming before
    // another.
    for (const auto& entry : fs::recursive_directory_iterator(kPack)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json" && kindOf(entry.path()) == kind) {
            names.push_back(fs::relative(entry.path(), kPack).string());
        }
    }
    return names;
}

// skeleton/door/door.json with .atlas gives skeleton/door/door.atlas: an atlas is looked for
// beside its skeleton, under the same stem.
std::string withExtension(std::string name, const char* extension) {
    return fs::path(name).replace_extension(extension).string();
}

// Every file of ours in the pack loads and plays with the runtime without a
// single warning line: its atlas, page pictures and regions are all there.
class AuthoredAnimationFiles : public testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns before anything is saved, yet TearDown still runs; it tells a skipped
        // test by the empty _savedRoot.
        if (!fs::is_directory(kPack)) {
            GTEST_SKIP() << "the asset pack is not built";
        }
        FileUtils* files = FileUtils::getInstance();
        _savedRoot = files->getDefaultRoot();
        _savedPaths = files->getSearchPaths();
        // packFiles gives names relative to the pack, so the pack has to be the root for them to
        // resolve.
        files->setDefaultRoot(kPack.string());
        files->setSearchPaths({});
    }
    void TearDown() override {
        if (_savedRoot.empty()) {
            return; // skipped
        }
        ArmatureDataManager::getInstance()->removeAll();
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::getInstance()->setDefaultRoot(_savedRoot);
        FileUtils::getInstance()->setSearchPaths(_savedPaths);
    }

    static std::string firstLine(const pixelprobe::LogLines& log) {
        return log.lines().empty() ? std::string() : log.lines().front();
    }

private:
    std::string _savedRoot;
    std::vector<std::string> _savedPaths;
};

// Returns void because ASSERT_ macros need it; a failed one leaves only this helper, and the
// caller goes on to the next file.
void expectRegionsInsideTheirPages(const std::string& atlasFile) {
    SkeletonAtlas atlas;
    std::string error;
    ASSERT_TRUE(parseSkeletonAtlas(FileUtils::getInstance()->getStringFromFile(atlasFile), atlas, error))
        << atlasFile << ": " << error;
    const std::string folder = fs::path(atlasFile).parent_path().string();
    for (const auto& [name, region] : atlas.regions) {
        const Texture* page = TextureCache::getInstance()->addImage(folder + "/" + atlas.pages[region.page]);
        ASSERT_NE(page, nullptr) << atlasFile;
        // The maximum is the edge just past the last pixel, so equality is fine: a region 60 wide
        // at x 290 fits a page 350 wide.
        EXPECT_LE(region.rect.maxX(), page->getPixelsWide()) << atlasFile << " region " << name;
        EXPECT_LE(region.rect.maxY(), page->getPixelsHigh()) << atlasFile << " region " << name;
    }
}

// An attachment name that no skin has for its slot shows nothing, silently.
void expectAttachmentsInSomeSkin(const std::string& json, const SkeletonData& data) {
    // Any skin will do, not just the default one, since setSkin can bring in another while an
    // animation runs.
    auto inSomeSkin = [&](int slot, const std::string& name) {
        return std::any_of(data.skins.begin(), data.skins.end(),
                           [&](const auto& skin) { return skin.second.find(slot, name) != nullptr; });
    };
    for (size_t slot = 0; slot < data.slots.size(); ++slot) {
        const std::string& setup = data.slots[slot].attachment;
        EXPECT_TRUE(setup.empty() || inSomeSkin(static_cast<int>(slot), setup))
            << json << " slot " << data.slots[slot].name << " shows no attachment " << setup;
    }
    for (const auto& [name, animation] : data.animations) {
        for (const SkeletonSlotTimeline& timeline : animation.slots) {
            for (const SkeletonAttachmentKey& key : timeline.attachment) {
                // A key that hides the slot shows no attachment, so its name is not looked up.
                EXPECT_TRUE(!key.visible || inSomeSkin(timeline.slot, key.name))
                    << json << " animation " << name << " switches slot " << data.slots[timeline.slot].name
                    << " to no attachment " << key.name;
            }
        }
    }
}

TEST_F(AuthoredAnimationFiles, SkeletonsLoadAndPlayEveryAnimationWithoutAWarning) {
    const std::vector<std::string> skeletons = packFiles(FileKind::Skeleton);
    // Without this, a pack in which no skeleton was found would pass with nothing tested.
    EXPECT_FALSE(skeletons.empty());
    for (const std::string& json : skeletons) {
        const std::string atlas = withExtension(json, ".atlas");
        pixelprobe::LogLines log;
        RefPtr<SkeletonNode> node(SkeletonNode::create(json, atlas));
        ASSERT_TRUE(node->isLoaded()) << json << ": " << firstLine(log);
        for (const auto& [name, animation] : node->getSkeleton()->data().animations) {
            node->setAnimation(0, name, false);
            // Four steps of a third run past the end: a 3 s animation is taken to 1, 2, 3 and 4 s,
            // which covers the finish and one update after it.
            for (int frame = 0; frame < 4; ++frame) {
                node->update(animation.duration / 3);
            }
            node->getSkeletonBounds();
        }
        for (const auto& [name, skin] : node->getSkeleton()->data().skins) {
            EXPECT_TRUE(node->setSkin(name)) << json;
        }
        // Counted before the two helpers run, so lines they cause do not enter this check.
        EXPECT_EQ(log.count(), 0u) << json << ": " << firstLine(log);
        expectRegionsInsideTheirPages(atlas);
        expectAttachmentsInSomeSkin(json, node->getSkeleton()->data());
    }
}

TEST_F(AuthoredAnimationFiles, ArmaturesRegisterAndPlayEveryMovementWithoutAWarning) {
    const std::vector<std::string> files = packFiles(FileKind::Armature);
    EXPECT_FALSE(files.empty());
    for (const std::string& file : files) {
        pixelprobe::LogLines log;
        // Has to come before Armature::create, which is given nothing but a name and relies on the
        // data registered here.
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFile(file))
            << file << ": " << firstLine(log);
        std::vector<std::shared_ptr<const ArmatureData>> armatures;
        std::string error;
        // Parsed a second time to learn the armature names and how many movements each has.
        ASSERT_TRUE(parseArmatureJson(FileUtils::getInstance()->getStringFromFile(file), armatures, error));
        for (const auto& data : armatures) {
            RefPtr<Armature> armature(Armature::create(data->name));
            ASSERT_NE(armature, nullptr) << file << " " << data->name;
            for (size_t movement = 0; movement < data->movements.size(); ++movement) {
                armature->getAnimation()->playByIndex(static_cast<int>(movement));
                // Gives each movement 2 s of play, whatever its length, before the next one
                // replaces it.
                for (int frame = 0; frame < 4; ++frame) {
                    armature->update(0.5f);
                }
            }
        }
        EXPECT_EQ(log.count(), 0u) << file << ": " << firstLine(log);
    }
}

} // namespace
