/*
 * Ties each accessor to one fixed file path and fetches the document through JsonReader. Nothing
 * is stored here, so each call asks the reader again and the documents' lifetime is the reader's
 * concern. The record lists call these accessors from their default constructors, which makes a
 * list's first use the moment its table is requested.
 */
#include "Framework/ConfigDataCenter.h"

#include "Framework/JsonReader.h"

namespace {
// The single route to the reader: a change in how tables are opened belongs here, not in the
// accessors.
rapidjson::Document* table(const char* file) {
    return JsonReader::getInstance()->open(file);
}
} // namespace

rapidjson::Document* ConfigDataCenter::gather() const {
    return table("config/gather.json");
}
rapidjson::Document* ConfigDataCenter::roles() const {
    return table("config/Role.json");
}
rapidjson::Document* ConfigDataCenter::roleAction() const {
    return table("config/RoleAction.json");
}
rapidjson::Document* ConfigDataCenter::path() const {
    return table("config/Path.json");
}
rapidjson::Document* ConfigDataCenter::cloth() const {
    return table("config/Cloth.json");
}
rapidjson::Document* ConfigDataCenter::chips() const {
    return table("config/Chips.json");
}
rapidjson::Document* ConfigDataCenter::fastener() const {
    return table("config/Fastener.json");
}
rapidjson::Document* ConfigDataCenter::decoration() const {
    return table("config/Decoration.json");
}
rapidjson::Document* ConfigDataCenter::avatar() const {
    return table("config/Avatar.json");
}
rapidjson::Document* ConfigDataCenter::material() const {
    return table("config/Material.json");
}
rapidjson::Document* ConfigDataCenter::sound() const {
    return table("config/Sound.json");
}
rapidjson::Document* ConfigDataCenter::store() const {
    return table("config/Store.json");
}
rapidjson::Document* ConfigDataCenter::text() const {
    return table("config/Message.json");
}
rapidjson::Document* ConfigDataCenter::animation() const {
    return table("config/Ani.json");
}
