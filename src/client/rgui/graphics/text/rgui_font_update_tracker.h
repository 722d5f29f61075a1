#pragma once

#include "base/handle.h"

namespace Vellum {
class Font;
}

namespace Lightfoot {

class RGUIText;

/// Has every text of a font drawn again when that font's texture is rebuilt. Main thread only.
class RGUIFontUpdateTracker {
public:
    static void Initialize();
    static void OnGameStop();

    // Both do nothing without a font, or while the tracker is stopped.
    static void TrackFontRebuild(const Handle<Font>& font, RGUIText& text);
    static void UntrackFontRebuild(const Handle<Font>& font, RGUIText& text);

    /// Goes canvas by canvas, and to the texts without a canvas last.
    static void RebuildForFont(const Handle<Font>& font);
};

}  // namespace Lightfoot
