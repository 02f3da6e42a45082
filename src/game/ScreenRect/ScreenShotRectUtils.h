#pragma once
// Captures of a rectangle of the screen for the preview tool, and writing them as PNG.
//
// The screen is the host's renderer: its last drawn frame, at output resolution, found in the
// platform services of the engine the captured object lives in (the host puts it there);
// without one every capture fails.
//
// Screen space is in output pixels with the origin at the lower-left corner of the output and
// y upward, so a rectangle is given by its lower-left corner and its size.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Bitmap.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace game {

class ScreenShotRectUtils {
public:
    // The rectangle of an object in screen pixels: size = its size times its overall scale,
    // lower-left corner = its pivot's position minus size times pivot (per axis). Uses the
    // last layout pass and the screen's canvas scale (1 when there is no screen).
    static platform::Rect RectTransformToScreenSpace(const platform::GameObject& transform);

    // The screen pixels under rect: logs the width and height ("256 256"), then copies the
    // pixels of that screen rectangle, from its lower-left corner, into a picture of the
    // truncated width and height. None when there is no screen or the size is not positive.
    static std::optional<platform::Bitmap> ScreenShotRect(const platform::GameObject& rect);

    // PNG of the picture written to path, replacing the file. The bytes go to a temporary file
    // in the same folder first and are renamed over path, so a failed write never leaves a
    // truncated picture in place of a good one, and a link at path is replaced rather than
    // followed. False with error set when the picture cannot be encoded or written.
    static bool Save(const platform::Bitmap& texture2D, const std::filesystem::path& path,
                     std::string* error = nullptr);

    // A picture with its transparency, from two captures of the same drawing over an opaque
    // black and an opaque white matte: what the matte shows through is what the drawing lets
    // through. Both pictures must have the same size (none otherwise).
    static std::optional<platform::Bitmap> MatteToAlpha(const platform::Bitmap& overBlack,
                                                        const platform::Bitmap& overWhite);

    // The screen pixels under rect without the log line (the second capture of a matte pair).
    static std::optional<platform::Bitmap> CaptureScreenRect(const platform::GameObject& rect);
};

}  // namespace game
