#pragma once
// Packaged resources, addressed by a path without extension ("Huds/MenuHud",
// "CrosswordData/Classic/count/count"), searched in an ordered list of root folders: the first
// root that has the path wins.
//
// Default roots: for an installed program, <prefix>/share/crossword beside its bin/ folder
// alone; otherwise the build's generated resources, then the source tree's resources/, then the
// install prefix's share folder (only those that exist). --resources DIR replaces the list.
//
// Types. Each type of resource has a loader and a list of accepted file extensions, in order
// of preference ("" = a file without extension, "*" = any other extension, lowest). A path
// resolves to the file whose name is the last segment plus an accepted extension; when several
// fit, the earlier extension in the list wins, and among "*" matches the byte-wise smaller
// file name. Built in:
//   std::string     (TextResource)  .txt .json .csv .tsv .xml .yaml .bytes and no extension;
//                                   a UTF-8 byte-order mark is dropped
//   BytesResource                   .bytes .bin .dat, no extension, then anything
//   Json            (JsonResource)  .json (a UTF-8 BOM is dropped)
// The UI layer adds its own (images, sounds, layouts) with RegisterType<T>.
//
// Cache: Load returns a shared_ptr to the cached object; the same path and type give the same
// object until ReleaseUnused() drops the entries that nobody else holds. Loaded objects are
// shared: a caller that changes one changes it for every holder.
//
// Failures never throw: a path with no resource, a refused path ("..", a leading '/', a
// backslash or NUL) or a file the loader cannot read returns an empty pointer and writes one
// log line naming the path.
//
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/io/JsonUtility.h"

namespace platform {

using TextResource = std::string;
using BytesResource = std::vector<std::uint8_t>;
using JsonResource = Json;

class Resources;

// What a loader gets: the resource name and the file that was found.
struct ResourceFile {
    std::string Name;            // "Huds/MenuHud"
    std::filesystem::path File;  // the file found under one of the roots
    Resources* Owner = nullptr;  // for loaders that load further resources (a layout's sprites)

    std::optional<std::vector<std::uint8_t>> ReadBytes() const;  // none (and a log line) on I/O error
    std::optional<std::string> ReadText() const;                 // bytes as text, BOM dropped
};

template <class T>
struct LoadedResource {
    std::string Name;
    std::shared_ptr<T> Value;
};

class Resources {
public:
    // Returns the object, or an empty pointer after writing a log line that names the file.
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const ResourceFile&)>;

    // Roots are searched in the given order. The built-in types are registered.
    explicit Resources(std::vector<std::filesystem::path> roots = DefaultRoots());
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // The generated root, the source root and the installed root, those that exist.
    static std::vector<std::filesystem::path> DefaultRoots();
    // <prefix>/share/crossword when program is <prefix>/bin/NAME and that folder exists.
    static std::optional<std::filesystem::path> InstalledBeside(const std::filesystem::path& program);
    const std::vector<std::filesystem::path>& Roots() const { return _roots; }

    // True for a path that stays inside the roots: relative, no "." or ".." segment, no
    // backslash or NUL, not empty.
    static bool IsSafePath(std::string_view path);

    // Adds or replaces the loader of a type. Replacing empties that type's cache entries.
    // typeName is used in log lines ("image", "layout"); empty gives the C++ type's name.
    template <class T>
    void RegisterType(std::vector<std::string> extensions, Loader<T> loader, std::string typeName = {}) {
        RegisterErased(std::type_index(typeid(T)), typeName.empty() ? TypeName(typeid(T)) : std::move(typeName),
                       std::move(extensions),
                       [fn = std::move(loader)](const ResourceFile& f) -> std::shared_ptr<void> {
                           return fn(f);
                       });
    }
    template <class T>
    bool HasType() const {
        return _types.count(std::type_index(typeid(T))) != 0;
    }

    // The file a path resolves to for a type, without loading it.
    template <class T>
    std::optional<std::filesystem::path> Find(std::string_view path) const {
        return FindErased(std::type_index(typeid(T)), path, /*logMissing=*/false);
    }

    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), path));
    }

    // Every resource of type T below folder (sub-folders included), ordered by resource name,
    // byte-wise ("Backgrounds/A" < "Backgrounds/B" < "Backgrounds/a"). A name found in several
    // roots comes from the first. Files the loader rejects are left out (with a log line). An
    // empty folder name means the whole tree.
    template <class T>
    std::vector<LoadedResource<T>> LoadAll(std::string_view folder) {
        std::vector<LoadedResource<T>> out;
        for (auto& [name, value] : LoadAllErased(std::type_index(typeid(T)), folder))
            out.push_back({std::move(name), std::static_pointer_cast<T>(std::move(value))});
        return out;
    }

    // Drops cache entries that only the cache holds. Returns how many were dropped.
    std::size_t ReleaseUnused();
    std::size_t CachedCount() const { return _cache.size(); }

private:
    using ErasedLoader = std::function<std::shared_ptr<void>(const ResourceFile&)>;
    static std::string TypeName(const std::type_info& type);
    struct TypeEntry {
        std::string TypeName;
        std::vector<std::string> Extensions;
        ErasedLoader Load;
    };

    void RegisterErased(std::type_index type, std::string typeName, std::vector<std::string> extensions,
                        ErasedLoader loader);
    std::optional<std::filesystem::path> FindErased(std::type_index type, std::string_view path,
                                                    bool logMissing) const;
    std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path);
    std::vector<std::pair<std::string, std::shared_ptr<void>>> LoadAllErased(std::type_index type,
                                                                           std::string_view folder);
    std::shared_ptr<void> LoadFile(std::type_index type, const TypeEntry& entry, const std::string& name,
                                   const std::filesystem::path& file);

    std::vector<std::filesystem::path> _roots;
    std::map<std::type_index, TypeEntry> _types;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> _cache;
};

}  // namespace platform
