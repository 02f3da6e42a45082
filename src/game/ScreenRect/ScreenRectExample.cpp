#include "game/ScreenRect/ScreenRectExample.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <system_error>

#include "game/Data/StaticData/LevelData.h"
#include "game/Game/BoardField/CellView.h"
#include "game/Infrastructure/Services/AssetManager/AssetManagerService.h"
#include "game/Infrastructure/Services/StaticData/StaticDataService.h"
#include "game/Menu/ViewItemExample.h"
#include "game/ScreenRect/ScreenShotRectUtils.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformServices.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/TextServices.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/LayoutRoot.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TextLabel.h"

namespace game {

namespace {

constexpr std::size_t kMaxFileNameBytes = 255;
constexpr std::string_view kExtension = ".png";

// The next code point of UTF-8 text at i (advancing i), or -1 for a malformed sequence.
long NextCodePoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra;
    long cp;
    if (c < 0x80) {
        ++i;
        return c;
    } else if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        cp = c & 0x07;
    } else {
        return -1;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size()) return -1;
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = byte(i + k);
        if ((cc & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return -1;
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

std::string CodePointText(long cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04lX", cp);
    return buf;
}

}  // namespace

void ScreenRectExample::OnCreated() {
    platform::Engine* engine = gameObject()->engine();
    if (!engine) return;
    engine->StartRoutine(Run(), gameObject());
}

void ScreenRectExample::RemapReferences(const platform::CloneMap& map) {
    platform::RemapFields(*this, map);
}

std::filesystem::path ScreenRectExample::DefaultOutputFolder(const std::filesystem::path& dataDir) {
    return dataDir / "ScreenShotRect" / "Screen";
}

std::optional<std::string> ScreenRectExample::CheckFileName(std::string_view levelName) {
    if (levelName.empty()) return "the name is empty";
    if (levelName == "." || levelName == "..") return "the name is \"" + std::string(levelName) + "\"";
    for (std::size_t i = 0; i < levelName.size();) {
        const std::size_t at = i;
        const long cp = NextCodePoint(levelName, i);
        if (cp < 0) return "the name is not UTF-8 text (byte " + std::to_string(at) + ")";
        if (cp == '/' || cp == '\\') return std::string("the name holds a path separator ('") + char(cp) + "')";
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return "the name holds a control character (" + CodePointText(cp) + ")";
    }
    if (levelName.front() == '.')
        return "the name starts with '.', and the resource loader skips such (hidden) files";
    if (levelName.size() + kExtension.size() > kMaxFileNameBytes)
        return "the name is " + std::to_string(levelName.size()) + " bytes long; a file name takes " +
               std::to_string(kMaxFileNameBytes - kExtension.size()) + " bytes before \".png\"";
    return std::nullopt;
}

std::string ScreenRectExample::Printable(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        const long cp = NextCodePoint(text, i);
        if (cp < 0) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(text[at])));
            out += buf;
            i = at + 1;
        } else if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == '\\') {
            out += cp == '\\' ? std::string("\\\\") : "\\u{" + CodePointText(cp).substr(2) + "}";
        } else {
            out.append(text.substr(at, i - at));
        }
    }
    return out;
}

platform::GameObject* ScreenRectExample::CellTemplateOf(const ViewItemExample& view) {
    const platform::GameObject* o = view.gameObject();
    if (!o) return nullptr;
    for (const platform::GameObject* p = o; p; p = p->parent())
        if (auto* root = p->GetComponent<platform::LayoutRoot>())
            if (platform::GameObject* t = root->Template("CellTemplate")) return t;
    return o->FindDeep("CellTemplate");
}

void ScreenRectExample::ClearCells() {
    if (!Container) return;
    for (const auto& child : Container->children()) child->SetActive(false);
}

void ScreenRectExample::PaintPreviewImage(const LevelData& data, ViewItemExample* cellsView,
                                          platform::GameObject* parent) {
    // The cells of the level drawn before go first; the template copies are made anew below.
    ClearCells();
    if (!cellsView || !parent) {
        platform::Log("preview: no view or no container to lay the cells out in");
        return;
    }
    platform::GameObject* cellTemplate = CellTemplateOf(*cellsView);
    if (!cellTemplate) {
        platform::Log("preview: the view " + (cellsView->gameObject() ? cellsView->gameObject()->Path() : "") +
                      " has no CellTemplate");
        return;
    }
    platform::Engine* engine = parent->engine();
    if (!engine) return;
    // The parent's size is read below; the screen may have been built this very frame.
    platform::ForceLayout(*engine);

    // The bounds of the lettered cells. The maxima start at -1, not at the first cell's value,
    // so a grid in negative coordinates measures as the board does.
    float minX = 3.4028235e38f, maxX = -1, minY = 3.4028235e38f, maxY = -1;
    for (const auto& cell : data.CellsWithLetter) {
        if (!cell) continue;
        const float x = static_cast<float>(cell->Position().x), y = static_cast<float>(cell->Position().y);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // The grid's size in cells, from the bounds.
    const float columns = maxX - minX + 1, rows = maxY - minY + 1;
    // The largest square cell that fits the parent in both directions. A level without cells
    // gives hugely negative counts; its (empty) grid gets size 0.
    const platform::Vec2 area = platform::RectSize(*parent);
    float s = std::min(area.x / columns, area.y / rows);
    if (!(s > 0) || !std::isfinite(s)) s = 0;
    cellTemplate->rect.SizeDelta = {s, s};

    // One copy of the template a cell, named by its position, showing an open cell's letter, and
    // placed so that the grid is centred in the parent.
    for (const auto& cell : data.CellsWithLetter) {
        if (!cell) continue;
        platform::GameObject* copy = engine->Instantiate(*cellTemplate, parent);
        const platform::Vec2Int p = cell->Position();
        copy->SetName("Cell_" + std::to_string(p.x) + "_" + std::to_string(p.y));
        copy->SetActive(true);
        CellView* cellView = copy->GetComponent<CellView>();
        if (!cellView) {
            platform::Log("preview: the cell template has no CellView");
            engine->Destroy(copy);
            return;
        }
        cellView->CellWithLetter = cell;
        if (cell->IsOpen && cellView->Letter) {
            cellView->Letter->visible = true;
            cellView->Letter->text = platform::TextServices::ToUtf8(cell->Letter);
        }
        copy->rect.AnchoredPosition = {s * static_cast<float>(p.x) - (columns - 1) * s / 2,
                                       s * static_cast<float>(p.y) + (rows - 1) * s / 2};
    }
}

void ScreenRectExample::Fail(std::string message) {
    _error = std::move(message);
    _state = RunState::Failed;
    platform::Log("preview tool: " + _error);
}

platform::Routine ScreenRectExample::Run() {
    _state = RunState::Running;
    _written = 0;
    _refused.clear();
    _error.clear();

    // The level list, read by a level library of its own from the packaged files it is handed,
    // so the tool draws exactly what the game would load.
    platform::Resources* levelFiles = assets ? assets : platformServices().Assets;
    AssetManagerService levelAssets(levelFiles);
    StaticDataService library(&levelAssets);
    library.LoadStaticData(ListName);
    const LevelList levels = library.CurrLevelData();
    if (!levels) {
        Fail("the list \"" + ListName + "\" has no level file (" + ListName +
             "LevelData), or the file is not a list of levels");
        co_return;
    }
    _levelCount = static_cast<int>(levels->size());

    if (!TargetRect || !Container || !view) {
        Fail("the tool screen lacks TargetRect, Container or view");
        co_return;
    }
    if (OutputFolder.empty()) {
        try {
            _outputPath = DefaultOutputFolder(platform::DataDirectory::Resolve());
        } catch (const std::exception& e) {
            Fail(e.what());
            co_return;
        }
    } else {
        _outputPath = OutputFolder;
    }
    std::error_code ec;
    std::filesystem::create_directories(_outputPath, ec);
    if (ec || !std::filesystem::is_directory(_outputPath)) {
        Fail("cannot make the output folder " + _outputPath.string() + (ec ? ": " + ec.message() : ""));
        co_return;
    }

    // The whole screen exists (and is laid out) from the next frame on.
    co_await platform::WaitForFrame{};

    // One picture a level, in list order; a name that cannot be a file name gets none, and a
    // name used twice replaces the earlier picture.
    std::set<std::string> names;
    for (int i = 0; i < _levelCount; ++i) {
        const std::shared_ptr<LevelData> level = (*levels)[static_cast<std::size_t>(i)];
        if (!level) continue;
        const std::string& name = level->LevelName;
        if (Progress) Progress(i + 1, _levelCount, Printable(name));
        if (auto reason = CheckFileName(name)) {
            _refused.push_back("\"" + Printable(name) + "\": " + *reason);
            platform::Log("preview: level " + std::to_string(i + 1) + " of " + std::to_string(_levelCount) +
                          " gets no picture: " + _refused.back());
            continue;
        }
        if (!names.insert(name).second)
            platform::Log("preview: the name \"" + Printable(name) + "\" is used by an earlier level too; its picture is replaced");

        // The level's cells are laid out and drawn by the end of this frame, over a black matte
        // when there is one.
        PaintPreviewImage(*level, view, Container);
        if (Matte) Matte->fillColor = {0, 0, 0, 1};
        co_await platform::WaitForEndOfFrame{};
        // The drawn rectangle is captured; with a matte, once more over white, and the two
        // captures give the picture its transparency.
        std::optional<platform::Bitmap> shot = ScreenShotRectUtils::ScreenShotRect(*TargetRect);
        if (shot && Matte) {
            Matte->fillColor = {1, 1, 1, 1};
            co_await platform::WaitForEndOfFrame{};
            std::optional<platform::Bitmap> overWhite = ScreenShotRectUtils::CaptureScreenRect(*TargetRect);
            shot = overWhite ? ScreenShotRectUtils::MatteToAlpha(*shot, *overWhite) : std::nullopt;
        }
        if (!shot) {
            Fail("level \"" + Printable(name) + "\": nothing to capture (no screen, or TargetRect has no size)");
            co_return;
        }
        std::string error;
        if (!ScreenShotRectUtils::Save(*shot, _outputPath / (name + std::string(kExtension)), &error)) {
            Fail(error);
            co_return;
        }
        ++_written;
    }

    // The run's result: success only when every level got its picture.
    if (_refused.empty()) {
        _state = RunState::Succeeded;
        platform::Log("Success!");
    } else {
        _state = RunState::FinishedWithRefusals;
        platform::Log("preview tool: " + std::to_string(_written) + " of " + std::to_string(_levelCount) +
                      " pictures written; " + std::to_string(_refused.size()) + " level names refused");
    }
}

void ScreenRectExample::Register() { platform::ComponentRegistry::Register<ScreenRectExample>("ScreenRectExample"); }

}  // namespace game
