#pragma once

// The resource scenes of "config/gather.json": which screen loads which
// sprite sheets.
enum Resource_EnumID : int {
    RES_SCENE_STARTUP = 0,
    RES_SCENE_LOADING = 1,
    RES_SCENE_TITLE = 2,
    RES_SCENE_HALL = 3,
    RES_SCENE_HALL_EXTRA = 4,
    RES_SCENE_MEASURE = 5,
    RES_SCENE_LINE = 6,
    RES_SCENE_SEWING = 7,
    RES_SCENE_IRONING = 8,
    RES_SCENE_DECORATION = 9,
    RES_SCENE_CHECKOUT = 10,
    RES_SCENE_DECORATION_EXTRA = 11,
    RES_SCENE_AVATAR = 12,
    RES_SCENE_STATISTICS = 13,
};
