// Feeds arbitrary bytes to the configuration table reader and reads every
// kind of record from whatever parses: nothing may crash, leak or hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Entity/Ani.h"
#include "Entity/Avatar.h"
#include "Entity/Cloth.h"
#include "Entity/ClothChips.h"
#include "Entity/Decoration.h"
#include "Entity/Fastener.h"
#include "Entity/GMaterial.h"
#include "Entity/Message.h"
#include "Entity/Path.h"
#include "Entity/RecordReader.h"
#include "Entity/RecordTable.h"
#include "Entity/Resource.h"
#include "Entity/Role.h"
#include "Entity/RoleAction.h"
#include "Entity/Sound.h"
#include "Entity/Store.h"
#include "engine/io/JsonText.h"

namespace {

// Every reading rule on every member of the row, under its own name.
void readEveryMember(const rapidjson::Value& row) {
    // A row can be any JSON value, and GetObject may be called on objects only.
    if (!row.IsObject()) {
        return;
    }
    const RecordReader reader(row);
    for (const auto& member : row.GetObject()) {
        // The copy keeps the full length of the name, but c_str() passes it on as zero-terminated
        // text, so a key with a zero byte inside is looked up by the part before it.
        const std::string key(member.name.GetString(), member.name.GetStringLength());
        // The rules run whatever type the member has, so the point reader also meets numbers,
        // arrays and nulls.
        reader.readInt(key.c_str());
        reader.readText(key.c_str());
        reader.readFlag(key.c_str());
        reader.readPercent(key.c_str());
        reader.readTenths(key.c_str());
        reader.readPoint(key.c_str());
        reader.readSize(key.c_str());
        reader.readIdList(key.c_str());
        reader.readDotList(key.c_str());
    }
}

// Expands to one readAll call per listed type, in list order, and drops the results. The types
// share one table, so each reader meets rows shaped for the others.
template <typename... Records> void readAs(const rapidjson::Value& table) {
    (RecordTable::readAll<Records>(&table), ...);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    rapidjson::Document table;
    std::string error;
    // Anything but an array at the top level ends here, as GetArray below requires one.
    if (!engine::parseJson(text, table, error) || !table.IsArray()) {
        return 0;
    }
    for (const rapidjson::Value& row : table.GetArray()) {
        readEveryMember(row);
    }
    readAs<Ani, Avatar, Cloth, ClothChips, Decoration, Fastener, GMaterial, Message, Resource, Role,
           RoleAction, Sound, Store>(table);
    // Path takes a table of dot positions as a second argument, so it cannot go through readAs.
    const Path::DotTable dots = {{"Img_Path_Dot1", {10, 20}}, {"Img_Path_Dot2", {-5, 7}}};
    RecordTable::readAll<Path>(&table, dots);
    return 0;
}
