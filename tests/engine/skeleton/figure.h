/*
 * Holds two JSON texts as sample data for the skeleton tests: a sheet of images and a figure that
 * uses them. Names tie the parts together: a slot names its bone, its attachment is listed under
 * that slot in a skin, and the attachment names an image of the sheet. The "gloved" skin has its
 * own "fist", which shows the cloth instead. The compiler sees plain text, so a misspelt name
 * shows up only when the text is used.
 */
#pragma once

#include <string_view>

namespace Vellum {

// Both images lie within the sheet of 16 by 8: the cloth starts at (8, 4) and ends at (16, 8),
// exactly in the corner. Moving or enlarging it would need a larger sheet.
inline constexpr std::string_view kRegions = R"({"size": [16, 8], "images": {
    "fist": {"position": [0, 0], "size": [2, 2]}, "cloth": {"position": [8, 4], "size": [8, 4]}}})";

/// A fist at the end of an arm. The other slots show nothing at rest.
inline constexpr std::string_view kFigure = R"({
    "mix": 1,
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "position": [1, 0]},
              {"name": "hand", "parent": "arm", "position": [2, 0]}],
    "slots": [{"name": "mask", "bone": "root"}, {"name": "sleeve", "bone": "arm"},
              {"name": "hand", "bone": "hand", "attachment": "fist"}],
    "skins": {
        "default": {
            "mask": {"notch": {"type": "clip", "until": "sleeve",
                               "vertices": [[1, 0], [1, 2], [2, 2], [2, 1], [3, 1], [3, 0]]}},
            "sleeve": {"banner": {"image": "cloth", "size": [8, 8]},
                       "bent": {"type": "mesh", "image": "cloth", "vertices": [[0, 0], [3, 0], [4, 0]],
                                "uvs": [[0, 0], [1, 0], [1, 1]], "triangles": [0, 1, 2],
                                "weights": [{"arm": 1}, {"arm": 2, "hand": 2}, {"hand": 1}]}},
            "hand": {"fist": {"image": "fist"}}},
        "gloved": {"hand": {"fist": {"image": "cloth", "position": [0, 1]}}}},
    "animations": {
        "raise": {"bones": {"arm": {"rotation": [{"time": 0, "value": 0}, {"time": 2, "value": 180}]}}},
        "reach": {"bones": {"hand": {"position": [{"time": 0, "value": [4, 0], "ease": "step"},
                                                  {"time": 8, "value": [0, 0]}]}}},
        "bend": {"bones": {"hand": {"rotation": [{"time": 0, "value": 90}]}},
                 "slots": {"sleeve": {"attachment": [{"time": 0, "value": "bent"}]}}},
        "wave": {"slots": {"mask": {"attachment": [{"time": 1, "value": "notch"}]},
                           "sleeve": {"attachment": [{"time": 0, "value": "banner"}],
                                      "color": [{"time": 0, "value": [1, 1, 1, 1], "ease": "smooth"},
                                                {"time": 2, "value": [1, 1, 1, 0]}]}}}}})";

}  // namespace Vellum
