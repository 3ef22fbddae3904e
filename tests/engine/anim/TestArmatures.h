/*
 * Supplies a fixed JSON text with two small armatures, one of two linked bones and one of a single
 * bone, as input for animation tests.
 */
#pragma once

// Frames at 10 per second so that 0.1 s steps are whole frames.
inline const char* boxArmatureJson() {
    // At this rate the 4 frames of "open" last 0.4 s, and the 0.5 s of "shake" are 5 frames, so
    // its last key, at frame 3, comes before the end.
    return R"({
  "frameRate": 10,
  "armatures": [
    {
      "name": "Box",
      "width": 100, "height": 60,
      "bones": [
        { "name": "box", "displays": [ "box_closed.png", "box_open.png" ] },
        { "name": "lid", "parent": "box", "x": 0, "y": 30, "z": 2, "displays": [ "lid.png" ] }
      ],
      "movements": [
        { "name": "idle", "duration": 10 },
        { "name": "open", "duration": 4, "loop": false, "blend": 2,
          "bones": { "lid": [ { "frame": 0, "y": 30 }, { "frame": 4, "y": 50, "alpha": 0, "display": -1 } ],
                     "box": [ { "frame": 2, "display": 1 } ] },
          "events": [ { "frame": 2, "name": "pop" } ] },
        { "name": "shake", "seconds": 0.5, "loop": true,
          "bones": { "box": [ { "frame": 0, "rotation": 0, "tween": false }, { "frame": 3, "rotation": 30 } ] } }
      ]
    },
    {
      "name": "Star",
      "bones": [ { "name": "star", "x": 10, "y": 5, "displays": [ { "frame": "star.png", "x": 0, "y": 0, "width": 20, "height": 10 } ] } ],
      "movements": [ { "name": "spin", "duration": 5, "loop": false } ]
    }
  ]
})";
}
