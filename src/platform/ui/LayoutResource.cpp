#include "platform/ui/LayoutResource.h"

#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/ui/LayoutLoader.h"

namespace platform {

void RegisterLayoutType(Resources& resources, SpriteResolver sprites) {
    LayoutSources sources;
    sources.sprites = std::move(sprites);
    // Fragments named by "include" are layout files of the same resources.
    sources.includes = [&resources](const std::string& name) -> std::optional<std::string> {
        auto file = resources.Find<GameObject>(name);
        if (!file) return std::nullopt;
        ResourceFile f{name, *file, &resources};
        return f.ReadText();
    };
    resources.RegisterType<GameObject>({".json"}, [sources](const ResourceFile& f) -> std::shared_ptr<GameObject> {
        auto text = f.ReadText();
        if (!text) return nullptr;
        try {
            return std::shared_ptr<GameObject>(LayoutLoader::LoadText(*text, f.Name, f.File.string(), sources));
        } catch (const std::exception& e) {
            platform::Log(std::string("layout not loaded: ") + e.what());
            return nullptr;
        }
    });
}

}  // namespace platform
