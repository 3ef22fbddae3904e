/*
 * Gives the record lists their JSON tables through a stateless singleton.
 */
#pragma once

#include <rapidjson/document.h>

#include "Framework/Singleton.h"

// One accessor per configuration table, each the cached document of its file.
class ConfigDataCenter : public wex::Singleton<ConfigDataCenter> {
public:
    // The methods are const but the documents are not: a change made through one of these pointers
    // alters the shared cached table for later readers. The record lists take them as const
    // values.
    rapidjson::Document* gather() const;
    rapidjson::Document* roles() const;
    rapidjson::Document* roleAction() const;
    rapidjson::Document* path() const;
    rapidjson::Document* cloth() const;
    rapidjson::Document* chips() const;
    rapidjson::Document* fastener() const;
    rapidjson::Document* decoration() const;
    rapidjson::Document* avatar() const;
    rapidjson::Document* material() const;
    rapidjson::Document* sound() const;
    rapidjson::Document* store() const;
    rapidjson::Document* text() const;
    rapidjson::Document* animation() const;
};
