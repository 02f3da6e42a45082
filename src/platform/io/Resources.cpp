/*
 * Turns a resource path and a C++ type into a shared object by searching root folders, running the
 * type's loader and caching the result. A single load asks the cache first, then FindErased picks
 * a file and LoadFile runs the loader; a folder load walks the roots itself, settles on one file
 * per name and hands each to the same LoadFile. Both ways therefore share one cache, keyed by type
 * and resource name. A type has to be registered before it can be found or loaded, and the
 * constructor does that for text, bytes and JSON. Loaders report failure with a null pointer,
 * which is logged and not cached.
 */
#include "platform/io/Resources.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes above 0x7F have where char is signed.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Rank of a file's extension in a type's list; npos when the type does not take it.
std::size_t ExtensionRank(const std::vector<std::string>& extensions, const fs::path& file) {
    // extension() keeps the dot and is empty for a name without one, so the list entry "" matches
    // files without an extension.
    std::string ext = Lower(file.extension().string());
    // The wildcard is only remembered here, so an exact match wins wherever "*" stands in the
    // list. With the bytes list, "a.dat" ranks 2 and "a.png" falls back to 4, the index of "*".
    std::size_t wildcard = std::string::npos;
    for (std::size_t i = 0; i < extensions.size(); ++i) {
        if (extensions[i] == "*") {
            wildcard = i;
            continue;
        }
        if (Lower(extensions[i]) == ext) return i;
    }
    return wildcard;
}

// The resource name of a file under a root: the folder's name and the path below it, '/'
// separated, extension dropped.
std::string ResourceName(const std::string& prefix, std::string_view below) {
    // Only a dot inside the last segment, and not at its start, begins an extension.
    // "v1.2/Menu.json" has its last segment at 5 and its last dot at 9, giving "v1.2/Menu"; in
    // "v1.2/Menu" the dot at 2 belongs to the folder and stays.
    std::size_t slash = below.rfind('/');
    std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    std::size_t dot = below.rfind('.');
    if (dot != std::string_view::npos && dot > start) below = below.substr(0, dot);
    return prefix + std::string(below);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ResourceFile::ReadBytes() const {
    std::ifstream in(File, std::ios::binary);
    if (!in) {
        Log("Resources: cannot read " + Name + " (" + File.string() + ")");
        return std::nullopt;
    }
    // One read of the whole file: level lists and pictures are read on every screen change.
    std::error_code ec;
    // The size is only a hint for the allocation: when it can't be had, the stream is read to its
    // end byte by byte instead.
    auto size = fs::file_size(File, ec);
    std::vector<std::uint8_t> data;
    if (!ec) {
        data.resize(static_cast<std::size_t>(size));
        in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
        // Cuts the buffer to what really arrived, so a file that shrank after the size was taken
        // leaves no zero bytes at the end.
        data.resize(static_cast<std::size_t>(in.gcount()));
        // A file that grew while being read: take the rest too.
        char chunk[4096];
        // The last, partly filled chunk makes read fail yet still has bytes to keep, hence the
        // gcount test. The read after it gets nothing and ends the loop.
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
            data.insert(data.end(), chunk, chunk + in.gcount());
    } else {
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Tests bad() and not fail(), because reaching the end of the file in the loop above sets the
    // fail bit on a normal read.
    if (in.bad()) {
        Log("Resources: cannot read " + Name + " (" + File.string() + ")");
        return std::nullopt;
    }
    return data;
}

std::optional<std::string> ResourceFile::ReadText() const {
    auto bytes = ReadBytes();
    if (!bytes) return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    if (text.starts_with(Bom)) text.erase(0, Bom.size());
    return text;
}

Resources::Resources(std::vector<fs::path> roots) : _roots(std::move(roots)) {
    // ".bytes" and "" are also in the list for BytesResource. The cache key includes the type, so
    // one file can be held as text and as bytes side by side.
    RegisterType<TextResource>({".txt", ".json", ".csv", ".tsv", ".xml", ".yaml", ".bytes", ""},
                               [](const ResourceFile& f) -> std::shared_ptr<TextResource> {
                                   auto text = f.ReadText();
                                   if (!text) return nullptr;
                                   return std::make_shared<TextResource>(std::move(*text));
                               },
                               "text");
    RegisterType<BytesResource>({".bytes", ".bin", ".dat", "", "*"},
                                [](const ResourceFile& f) -> std::shared_ptr<BytesResource> {
                                    auto bytes = f.ReadBytes();
                                    if (!bytes) return nullptr;
                                    return std::make_shared<BytesResource>(std::move(*bytes));
                                },
                                "bytes");
    RegisterType<JsonResource>({".json"}, [](const ResourceFile& f) -> std::shared_ptr<JsonResource> {
        auto text = f.ReadText();
        if (!text) return nullptr;
        JsonReadResult result;
        Json doc = json_detail::Parse(*text, result);
        // The parse outcome is in result, not in doc, so it has to be checked before doc is handed
        // on.
        if (!result.Ok()) {
            Log("Resources: " + f.Name + " is not valid JSON: " + result.Error);
            return nullptr;
        }
        return std::make_shared<JsonResource>(std::move(doc));
    }, "JSON");
}

Resources::~Resources() = default;

std::string Resources::TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc: it is copied into name and then freed here.
    // On failure the raw type name is used, and free accepts the null pointer.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

std::optional<fs::path> Resources::InstalledBeside(const fs::path& program) {
    std::error_code ec;
    // Two parent steps drop the program's name and its folder: "/opt/x/bin/app" gives
    // "/opt/x/share/crossword".
    fs::path share = program.parent_path().parent_path() / "share" / "crossword";
    // An empty program path would make share relative to the working directory, so it is refused.
    // DefaultRoots relies on this when the /proc link can't be read and read_symlink returns an
    // empty path.
    if (program.empty() || !fs::is_directory(share, ec)) return std::nullopt;
    return share;
}

std::vector<fs::path> Resources::DefaultRoots() {
    std::error_code ec;
    // An installed program (<prefix>/bin/crossword) uses <prefix>/share/crossword alone, wherever
    // the prefix was moved to, and never a build tree that happens to be on the same machine.
    if (auto installed = InstalledBeside(fs::read_symlink("/proc/self/exe", ec))) return {*installed};
    std::vector<fs::path> roots;
    // The order here is the search order. If none of the folders exists, the list is empty and
    // lookups find nothing.
    for (const char* r : {CROSSWORD_GENERATED_RESOURCES, CROSSWORD_SOURCE_RESOURCES, CROSSWORD_INSTALLED_RESOURCES})
        if (fs::is_directory(r, ec)) roots.emplace_back(r);
    return roots;
}

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The comparison is <= so that a trailing slash is caught: for "a/" the second round starts at
    // 2, equal to the size, and sees an empty segment. With < the path would pass.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view seg = path.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        start = end + 1;
    }
    return true;
}

void Resources::RegisterErased(std::type_index type, std::string typeName, std::vector<std::string> extensions,
                               ErasedLoader loader) {
    _types[type] = TypeEntry{std::move(typeName), std::move(extensions), std::move(loader)};
    // LoadErased answers from the cache before it looks at the loader, so objects made by the
    // replaced loader must go. Callers that still hold one keep it alive.
    std::erase_if(_cache, [&](const auto& e) { return e.first.first == type; });
}

std::optional<fs::path> Resources::FindErased(std::type_index type, std::string_view path, bool logMissing) const {
    auto t = _types.find(type);
    if (t == _types.end()) {
        if (logMissing) Log("Resources: no loader for the type of " + std::string(path));
        return std::nullopt;
    }
    if (!IsSafePath(path)) {
        if (logMissing) Log("Resources: refused path " + std::string(path));
        return std::nullopt;
    }
    const auto& exts = t->second.Extensions;
    bool wildcard = std::find(exts.begin(), exts.end(), "*") != exts.end();
    fs::path rel(path);
    std::string base = rel.filename().string();
    std::error_code ec;
    // Extension preference counts only within one root: a less preferred match in an earlier root
    // beats the best extension in a later one.
    for (const fs::path& root : _roots) {
        fs::path dir = root / rel.parent_path();
        std::optional<fs::path> best;
        std::size_t bestRank = std::string::npos;
        auto consider = [&](const fs::path& candidate) {
            if (!fs::is_regular_file(candidate, ec)) return;
            // The rank comes from the candidate's own extension, not from the list entry that led
            // to it. Asking for "a.txt" as text reaches that file through the "" entry, yet it
            // ranks 0 as a .txt file.
            std::size_t rank = ExtensionRank(exts, candidate);
            if (rank == std::string::npos) return;
            // The name decides between equal ranks, so the result does not depend on directory
            // order. If "a.txt" and "a.txt.txt" both exist, a request for "a.txt" as text ranks
            // both 0 and takes "a.txt".
            if (!best || rank < bestRank || (rank == bestRank && candidate.filename() < best->filename())) {
                best = candidate;
                bestRank = rank;
            }
        };
        if (!wildcard) {
            // Direct probes, no directory scan, in a folder that is there. A name without a
            // dot found with the first extension is the best there can be (when no other
            // extension ends in another: each has one dot at most).
            if (!fs::is_directory(dir, ec)) continue;
            const bool final = base.find('.') == std::string::npos &&
                               std::all_of(exts.begin(), exts.end(), [](const std::string& e) {
                                   return std::count(e.begin(), e.end(), '.') <= 1;
                               });
            for (const auto& ext : exts) {
                consider(dir / (base + ext));
                if (final && best && bestRank == 0) break;
            }
        } else if (fs::is_directory(dir, ec)) {
            // With "*" the possible extensions are unknown, so the folder has to be listed.
            for (const auto& entry : fs::directory_iterator(dir, ec)) {
                const fs::path& p = entry.path();
                std::string name = p.filename().string();
                // Accepts the exact file name or the name plus one extension: "pic" matches "pic"
                // and "pic.png" but not "pic.old.png", whose stem is "pic.old".
                if (name == base || (p.has_extension() && p.stem().string() == base)) consider(p);
            }
        }
        if (best) return best;
    }
    if (logMissing) Log("Resources: no resource at " + std::string(path));
    return std::nullopt;
}

std::shared_ptr<void> Resources::LoadFile(std::type_index type, const TypeEntry& entry, const std::string& name,
                                          const fs::path& file) {
    auto key = std::make_pair(type, name);
    // LoadAllErased comes here without asking the cache, so this check is what gives it the
    // objects that Load already made.
    if (auto it = _cache.find(key); it != _cache.end()) return it->second;
    // Passing this as the owner lets a loader call Load for further resources while its own load
    // is still running.
    ResourceFile f{name, file, this};
    std::shared_ptr<void> value;
    try {
        value = entry.Load(f);
    } catch (const std::exception& e) {
        Log("Resources: loading " + name + " failed: " + e.what());
        value.reset();
    }
    // A null result returns before the cache is touched, so the next request for the same name
    // tries the file again.
    if (!value) {
        Log("Resources: could not load " + name + " as " + entry.TypeName);
        return nullptr;
    }
    _cache.emplace(key, value);
    return value;
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path) {
    // A hit needs no file system call, and later changes to the file go unseen while the entry
    // lives. The key is the path as written: "a" and "a.txt" make two entries even when both
    // resolve to one file.
    if (auto it = _cache.find(std::make_pair(type, std::string(path))); it != _cache.end()) return it->second;
    auto file = FindErased(type, path, /*logMissing=*/true);
    if (!file) return nullptr;
    // at() can't throw here: FindErased returns a file only for a registered type.
    return LoadFile(type, _types.at(type), std::string(path), *file);
}

std::vector<std::pair<std::string, std::shared_ptr<void>>> Resources::LoadAllErased(std::type_index type,
                                                                                   std::string_view folder) {
    std::vector<std::pair<std::string, std::shared_ptr<void>>> out;
    auto t = _types.find(type);
    if (t == _types.end()) {
        Log("Resources: no loader for the type of " + std::string(folder));
        return out;
    }
    // Trailing slashes are cut before the check because IsSafePath refuses "Huds/" for its empty
    // last segment.
    std::string dirName(folder);
    while (!dirName.empty() && dirName.back() == '/') dirName.pop_back();
    if (!dirName.empty() && !IsSafePath(dirName)) {
        Log("Resources: refused path " + std::string(folder));
        return out;
    }
    // name -> (rank, file); the first root that has a name keeps it.
    std::map<std::string, std::pair<std::size_t, fs::path>> found;
    std::error_code ec;
    // Tells a folder missing from all roots, which is logged, from one that exists but holds
    // nothing of this type, which quietly gives an empty list.
    bool anyFolder = false;
    const std::string prefix = dirName.empty() ? std::string() : dirName + "/";
    for (const fs::path& root : _roots) {
        fs::path dir = dirName.empty() ? root : root / dirName;
        if (!fs::is_directory(dir, ec)) continue;
        anyFolder = true;
        // The iterator's paths start with dir's own text: the name is the rest, no file system
        // call needed (canonical paths would cost a readlink per file).
        const std::string& dirText = dir.native();
        // Also skips the separator unless the text already ends in one. For "/r/Huds" skip is 7 +
        // 1 = 8, so "/r/Huds/Menu.json" leaves "Menu.json" and the name becomes "Huds/Menu".
        const std::size_t skip = dirText.size() + (dirText.empty() || dirText.back() == '/' ? 0 : 1);
        // Collected per root so that ranks compete only among files of the same root.
        std::map<std::string, std::pair<std::size_t, fs::path>> here;
        for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().filename().string().starts_with('.')) {  // hidden files and folders
                // Must be called before the iterator advances, or the walk would enter the hidden
                // folder.
                if (it->is_directory(ec)) it.disable_recursion_pending();
                continue;
            }
            if (!it->is_regular_file(ec)) continue;
            std::size_t rank = ExtensionRank(t->second.Extensions, it->path());
            if (rank == std::string::npos) continue;
            const std::string& full = it->path().native();
            if (full.size() <= skip) continue;
            std::string name = ResourceName(prefix, std::string_view(full).substr(skip));
            auto [pos, inserted] = here.try_emplace(name, rank, it->path());
            // Two files can share a name, such as "pic.jpg" and "pic.png" under "*": the lower
            // rank wins, then the smaller file name, as in FindErased.
            if (!inserted && (rank < pos->second.first ||
                              (rank == pos->second.first && it->path().filename() < pos->second.second.filename())))
                pos->second = {rank, it->path()};
        }
        // try_emplace leaves an existing name alone, which is how the earlier root keeps it
        // whatever the ranks are.
        for (auto& [name, v] : here) found.try_emplace(name, std::move(v));
    }
    if (!anyFolder) Log("Resources: no folder at " + std::string(folder));
    for (auto& [name, v] : found)  // std::map orders names byte-wise
        if (auto value = LoadFile(type, t->second, name, v.second)) out.emplace_back(name, std::move(value));
    return out;
}

std::size_t Resources::ReleaseUnused() {
    // A count of 1 is the cache's own reference. A resource held only by another cached one may
    // still count 2 when it is visited, and then goes at a later call.
    return std::erase_if(_cache, [](const auto& e) { return e.second.use_count() == 1; });
}

}  // namespace platform
