/*
 * Supplies one small door skeleton in two forms, as JSON text and as parsed data, together with an
 * atlas text that places its picture regions on pages. The parsed form is made from the JSON on
 * each call, so a change to the text reaches every test that uses either.
 */
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonJson.h"

// A small door: a root, a door bone with a leaf and a lamp, two skins, and
// animations with every kind of timeline and events.
inline const char* doorSkeletonJson() {
    // Tests address bones and slots by their position here, so new ones belong at the end of their
    // lists. The events of "open" are not in order of time: "bell" at 0.5 stands before "creak" at
    // 0.25.
    return R"({
  "bones": [
    { "name": "root" },
    { "name": "door", "parent": "root", "x": 10, "y": 0 },
    { "name": "lamp", "parent": "door", "x": 0, "y": 100, "rotation": 90 }
  ],
  "slots": [
    { "name": "frame", "bone": "root", "attachment": "frame" },
    { "name": "door", "bone": "door", "attachment": "door", "color": "ff000080" },
    { "name": "lamp", "bone": "lamp", "attachment": "lamp_off" }
  ],
  "skins": {
    "default": {
      "frame": { "frame": { "region": "frame", "x": 0, "y": 60 } },
      "door": { "door": { "region": "door_plain" } },
      "lamp": { "lamp_off": { "region": "lamp_off" }, "lamp_on": { "frame": "lamp_on.png", "width": 24, "height": 24 } }
    },
    "001": { "door": { "door": { "region": "door_closed", "x": 0, "y": 50 } } },
    "002": { "door": { "door": { "region": "door_open", "x": -20, "y": 50 } } }
  },
  "animations": {
    "open": {
      "bones": {
        "door": {
          "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 0.5, "x": -30, "y": 10 } ],
          "rotate": [ { "time": 0, "angle": 0, "curve": "stepped" }, { "time": 0.5, "angle": 45 } ],
          "scale": [ { "time": 0, "x": 1, "y": 1 }, { "time": 1, "x": 0.5, "y": 2 } ]
        }
      },
      "slots": {
        "lamp": {
          "attachment": [ { "time": 0, "name": "lamp_off" }, { "time": 0.25, "name": "lamp_on" }, { "time": 0.75, "name": null } ],
          "color": [ { "time": 0, "color": "ffffffff" }, { "time": 1, "color": "00000000" } ]
        }
      },
      "events": [ { "time": 0.5, "name": "bell", "int": 3, "string": "ding" }, { "time": 0.25, "name": "creak" } ]
    },
    "stand": { "duration": 2.0, "events": [ { "time": 0, "name": "start" }, { "time": 2.0, "name": "end" } ] },
    "blink": { "duration": 0.5 }
  }
})";
}

inline const char* doorAtlasText() {
    // A region belongs to the page named last above it, so lamp_off lies on door2.png. The comment
    // and the blank line are part of the input.
    return "# door\n"
           "page door.png\n"
           "region frame 0 0 200 130\n"
           "region door_plain 200 0 90 110\n"
           "region door_closed 200 0 90 110\n"
           "\n"
           "region door_open 290 0 60 110\n"
           "page door2.png\n"
           "region lamp_off 0 0 24 24\n";
}

inline std::shared_ptr<const engine::SkeletonData> doorSkeletonData() {
    std::string error;
    auto data = engine::parseSkeletonJson(doorSkeletonJson(), error);
    // A failed parse is reported with the parser's message but does not stop here, so the caller
    // then gets an empty pointer.
    EXPECT_TRUE(data) << error;
    return data;
}
