#include "game/LevelGen/FigureMask.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/io/TextLines.h"

namespace game::LevelGen {

int FigureMask::CellCount() const { return static_cast<int>(std::count(Cells.begin(), Cells.end(), true)); }

std::optional<FigureMask> FigureMask::Parse(std::string key, std::string_view text, int maxSide,
                                            std::string& error) {
    FigureMask mask;
    mask.Key = std::move(key);
    std::vector<std::string> rows;
    bool drawing = false;
    platform::TextLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        const std::size_t lineNo = lines.Number();
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        if (line.empty() || line.front() == ';') continue;
        const bool art = line.find_first_not_of("#.") == std::string_view::npos;
        if (!art) {
            auto colon = line.find(':');
            if (drawing || colon == std::string_view::npos) {
                error = "line " + std::to_string(lineNo) + ": neither a drawing row nor a \"key: value\" line";
                return std::nullopt;
            }
            auto value = line.substr(colon + 1);
            while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
            const auto name = line.substr(0, colon);
            if (name == "title") {
                mask.Title = std::string(value);
            } else if (name == "order") {
                try {
                    mask.Order = std::stoi(std::string(value));
                } catch (const std::exception&) {
                    error = "line " + std::to_string(lineNo) + ": order is not a number";
                    return std::nullopt;
                }
            }
            continue;
        }
        drawing = true;
        rows.emplace_back(line);
    }
    if (mask.Title.empty()) {
        error = "no title";
        return std::nullopt;
    }
    // Blank rows at the top or bottom would only shift the figure.
    while (!rows.empty() && rows.back().find('#') == std::string::npos) rows.pop_back();
    while (!rows.empty() && rows.front().find('#') == std::string::npos) rows.erase(rows.begin());
    if (rows.empty()) {
        error = "the drawing has no cells";
        return std::nullopt;
    }
    std::size_t left = std::string::npos, right = 0;
    for (const auto& r : rows) {
        auto first = r.find('#');
        if (first == std::string::npos) continue;
        left = std::min(left, first);
        right = std::max(right, r.rfind('#') + 1);
    }
    mask.Width = static_cast<int>(right - left);
    mask.Height = static_cast<int>(rows.size());
    if (mask.Width > maxSide || mask.Height > maxSide) {
        error = "the drawing is larger than " + std::to_string(maxSide) + " cells a side";
        return std::nullopt;
    }
    mask.Cells.assign(static_cast<std::size_t>(mask.Width * mask.Height), false);
    for (int r = 0; r < mask.Height; ++r)
        for (int c = 0; c < mask.Width; ++c) {
            const auto& row = rows[static_cast<std::size_t>(r)];
            const auto at = left + static_cast<std::size_t>(c);
            mask.Cells[static_cast<std::size_t>(r * mask.Width + c)] = at < row.size() && row[at] == '#';
        }
    return mask;
}

std::optional<FigureMask> FigureMask::Load(const std::filesystem::path& file, int maxSide, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    auto mask = Parse(file.stem().string(), buffer.str(), maxSide, error);
    if (!mask) error = file.filename().string() + ": " + error;
    return mask;
}

std::vector<FigureMask> FigureMask::LoadAll(const std::filesystem::path& folder, int maxSide,
                                            std::vector<std::string>& errors) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    if (ec) errors.push_back("cannot list " + folder.string() + ": " + ec.message());
    std::sort(files.begin(), files.end());
    std::vector<FigureMask> out;
    for (const auto& f : files) {
        std::string error;
        if (auto mask = Load(f, maxSide, error)) out.push_back(std::move(*mask));
        else errors.push_back(error);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const FigureMask& a, const FigureMask& b) { return a.Order < b.Order; });
    return out;
}

}  // namespace game::LevelGen
