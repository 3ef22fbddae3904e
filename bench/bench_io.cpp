// Save-store reads and writes, and asset lookups along the search paths.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

namespace {

// A store in a fresh folder under the temp folder, removed afterwards.
class ScratchStore {
public:
    // The process id keeps two runs at the same time apart. Ids are reused, so a folder left by an
    // earlier run is removed first; remove_all accepts a folder that does not exist.
    ScratchStore()
        : _folder(std::filesystem::temp_directory_path() / ("bench-io-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }
    // Declare the ScratchStore before the store that uses it: locals are destroyed in reverse
    // order, so the store is closed before its folder goes.
    ~ScratchStore() { std::filesystem::remove_all(_folder); }
    std::string file(const std::string& name) const { return (_folder / name).string(); }
    const std::filesystem::path& folder() const { return _folder; }

private:
    std::filesystem::path _folder;
};

std::vector<std::string> keys(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back("SAVE_ID_BOOL_ITEM_" + std::to_string(i));
    }
    return names;
}

// 10,000 reads of integer, bool and string keys from a store of 300 keys.
void BM_UserDefaultTenThousandReads(benchmark::State& state) {
    ScratchStore scratch;
    engine::UserDefault store(scratch.file(engine::UserDefault::kStoreFileName));
    const std::vector<std::string> names = keys(300);
    for (size_t i = 0; i < names.size(); ++i) {
        // All 300 keys are written as integers, including those the loop reads as bools.
        store.setIntegerForKey(names[i], static_cast<int>(i));
    }
    store.setStringForKey("Role_Bonus1", "{1,2,3}");
    for (auto _ : state) {
        int64_t sum = 0;
        for (int i = 0; i < 10000; ++i) {
            // 300 is a multiple of 3, so a key keeps its kind of read on every round: keys 0, 3, 6
            // are read as integers and 1, 4, 7 as bools. For 2, 5, 8 the string key is read
            // instead. That makes 3,334 integer, 3,333 bool and 3,333 string reads.
            const std::string& key = names[static_cast<size_t>(i) % names.size()];
            switch (i % 3) {
            case 0:
                sum += store.getIntegerForKey(key, 0);
                break;
            case 1:
                sum += store.getBoolForKey(key, false) ? 1 : 0;
                break;
            default:
                sum += static_cast<int64_t>(store.getStringForKey("Role_Bonus1").size());
                break;
            }
        }
        // The sum uses every result, so the compiler can't drop the reads.
        benchmark::DoNotOptimize(sum);
    }
    // Counts single reads, so the report also gives reads per second.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_UserDefaultTenThousandReads)->Unit(benchmark::kMillisecond);

// One durable set (a synced commit); depends on the disk.
void BM_UserDefaultSet(benchmark::State& state) {
    ScratchStore scratch;
    engine::UserDefault store(scratch.file(engine::UserDefault::kStoreFileName));
    int coins = 0;
    for (auto _ : state) {
        // The value grows with each call, so no set repeats the value already stored.
        benchmark::DoNotOptimize(store.setIntegerForKey("SAVE_ID_INT_COIN", ++coins));
    }
}
BENCHMARK(BM_UserDefaultSet)->Unit(benchmark::kMicrosecond);

// Opening a store of 1,000 keys (start-up cost).
void BM_UserDefaultOpen(benchmark::State& state) {
    ScratchStore scratch;
    const std::string path = scratch.file(engine::UserDefault::kStoreFileName);
    {
        // The inner block closes this store before the timed loop opens the same path.
        engine::UserDefault store(path);
        for (const std::string& key : keys(1000)) {
            store.setBoolForKey(key, true);
        }
    }
    for (auto _ : state) {
        // The store is destroyed at the end of each pass, so the time covers opening, one read and
        // closing.
        engine::UserDefault store(path);
        benchmark::DoNotOptimize(store.getBoolForKey("SAVE_ID_BOOL_ITEM_7"));
    }
}
BENCHMARK(BM_UserDefaultOpen)->Unit(benchmark::kMillisecond);

// Resolving a name found in the last of eight search folders.
void BM_FullPathThroughEightSearchFolders(benchmark::State& state) {
    ScratchStore scratch;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultRoot(scratch.folder().string());
    files->setSearchPaths(
        {"res/Minigames", "res/ui/imgs", "res/ui", "res", "", "Minigames", "particle", "skeleton"});
    std::filesystem::create_directories(scratch.folder() / "skeleton");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // first lookup.
    std::ofstream(scratch.folder() / "skeleton" / "hero.json") << "{}";
    for (auto _ : state) {
        benchmark::DoNotOptimize(files->fullPathForFilename("hero.json"));
    }
}
BENCHMARK(BM_FullPathThroughEightSearchFolders)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
