/*
 * Copies one JSON row into a character's fields through RecordReader, so an absent or mistyped key
 * leaves 0 or an empty value instead of stopping the load.
 */
#include "Entity/Role.h"

#include "Entity/RecordReader.h"

Role::Role(const rapidjson::Value& row) {
    const RecordReader read(row);
    ID = read.readInt("ID");
    Json = read.readText("Json");
    Atals = read.readText("Atals");
    // The text "{120,300}" gives width 120 and height 300.
    Size = read.readSize("Size");
    ClothPos = read.readPoint("ClothPos");
    RateStarPos = read.readPoint("RateStarPos");
    SelectUIPos = read.readPoint("SelectUIPos");
    CheckOutPos1 = read.readPoint("CheckOutPos1");
    CheckOutPos2 = read.readPoint("CheckOutPos2");
    Click1SoundID = read.readInt("Click1SoundID");
    Click2SoundID = read.readInt("Click2SoundID");
    HelpSoundID = read.readInt("HelpSoundID");
    LeaveSoundID = read.readInt("LeaveSoundID");
    DespairSoundID = read.readInt("DespairSoundID");
}
