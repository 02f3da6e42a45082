#include "game/ScreenRect/ScreenShotRectUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectLayout.h"

namespace game {

namespace {

// The screen of the engine the object lives in (its host's renderer), or none.
platform::Renderer* ScreenOf(const platform::GameObject& object) {
    const platform::Engine* engine = object.engine();
    return engine ? engine->Services().Screen : nullptr;
}

// The shortest decimal form of a float that reads back as the same value ("256", "255.5").
std::string Decimal(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

// The screen pixels of a screen-space rectangle (lower-left corner, y up), or none.
std::optional<platform::Bitmap> ReadScreen(platform::Renderer* screen, const platform::Rect& r) {
    if (!screen) {
        platform::Log("screen shot: there is no screen to capture");
        return std::nullopt;
    }
    // Truncated like the picture's size; the rows run from the lower-left corner upward, and
    // the frame is stored top row first.
    const int w = static_cast<int>(r.w), h = static_cast<int>(r.h);
    if (!(r.w >= 1) || !(r.h >= 1) || !std::isfinite(r.x) || !std::isfinite(r.y)) return std::nullopt;
    const int left = static_cast<int>(r.x), bottom = static_cast<int>(r.y);
    const int top = screen->letterbox().outputHeight - bottom - h;
    return screen->CapturePixels(left, top, w, h);
}

}  // namespace

platform::Rect ScreenShotRectUtils::RectTransformToScreenSpace(const platform::GameObject& transform) {
    platform::Letterbox box;
    box.outputWidth = 720;
    box.outputHeight = 1280;
    if (platform::Renderer* screen = ScreenOf(transform)) box = screen->letterbox();
    const platform::RectTransform& t = transform.rect;
    const platform::Vec2 size{t.LocalRect.w * t.WorldScale.x * box.scale,
                              t.LocalRect.h * t.WorldScale.y * box.scale};
    const platform::Vec2 pivot = box.ToOutput(platform::WorldPivot(transform));
    const platform::Vec2 position{pivot.x, static_cast<float>(box.outputHeight) - pivot.y};
    return {position.x - size.x * t.Pivot.x, position.y - size.y * t.Pivot.y, size.x, size.y};
}

std::optional<platform::Bitmap> ScreenShotRectUtils::ScreenShotRect(const platform::GameObject& rect) {
    const platform::Rect r = RectTransformToScreenSpace(rect);
    platform::Log(Decimal(r.w) + " " + Decimal(r.h));
    return ReadScreen(ScreenOf(rect), r);
}

std::optional<platform::Bitmap> ScreenShotRectUtils::CaptureScreenRect(const platform::GameObject& rect) {
    return ReadScreen(ScreenOf(rect), RectTransformToScreenSpace(rect));
}

std::optional<platform::Bitmap> ScreenShotRectUtils::MatteToAlpha(const platform::Bitmap& overBlack,
                                                                 const platform::Bitmap& overWhite) {
    if (overBlack.width != overWhite.width || overBlack.height != overWhite.height) return std::nullopt;
    const std::size_t bytes = static_cast<std::size_t>(overBlack.width) * overBlack.height * 4;
    if (overBlack.rgba.size() < bytes || overWhite.rgba.size() < bytes) return std::nullopt;
    platform::Bitmap out;
    out.width = overBlack.width;
    out.height = overBlack.height;
    out.rgba.assign(bytes, 0);
    // Over black a pixel shows c*a, over white c*a + 255*(1 - a): the difference is what the
    // matte lets through, and c*a over a gives the colour back.
    for (std::size_t i = 0; i < bytes; i += 4) {
        const std::uint8_t* b = &overBlack.rgba[i];
        const std::uint8_t* w = &overWhite.rgba[i];
        int through = 0;
        for (int c = 0; c < 3; ++c) through += std::clamp(int(w[c]) - int(b[c]), 0, 255);
        const int alpha = 255 - (through + 1) / 3;
        if (alpha <= 0) continue;
        std::uint8_t* o = &out.rgba[i];
        for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(std::min(255, (int(b[c]) * 255 + alpha / 2) / alpha));
        o[3] = static_cast<std::uint8_t>(alpha);
    }
    return out;
}

bool ScreenShotRectUtils::Save(const platform::Bitmap& texture2D, const std::filesystem::path& path,
                               std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    const std::vector<std::uint8_t> png = platform::EncodePng(texture2D);
    if (png.empty())
        return fail("cannot encode a " + std::to_string(texture2D.width) + "x" + std::to_string(texture2D.height) +
                    " picture as PNG");

    // A hidden name, so that the resource loader never takes a left-over for a picture.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const std::filesystem::path temp = folder / (".preview-" + std::to_string(::getpid()) + ".tmp");
    ::unlink(temp.c_str());  // a stale one (or a link put there) is removed, never followed
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot write " + path.string() + ": " + std::strerror(errno));
    std::size_t done = 0;
    while (done < png.size()) {
        const ssize_t n = ::write(fd, png.data() + done, png.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int e = n < 0 ? errno : EIO;
            ::close(fd);
            ::unlink(temp.c_str());
            return fail("cannot write " + path.string() + ": " + std::strerror(e));
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        return fail("cannot write " + path.string() + ": " + std::strerror(e));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        return fail("cannot write " + path.string() + ": " + std::strerror(e));
    }
    return true;
}

}  // namespace game
