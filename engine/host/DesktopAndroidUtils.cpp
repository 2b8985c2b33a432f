/*
 * Answers the utility plug-in's calls with a desktop folder and a log of refresh requests. The
 * class object creates instances and gives each a shared pointer to one path list, so a path
 * reported through one instance shows up in the class's RefreshedPaths. Sharing the ownership also
 * keeps the list alive for an instance that outlasts the class object.
 */
#include "engine/host/DesktopAndroidUtils.h"

#include "engine/host/DesktopGallery.h"
#include "engine/log/Log.h"
#include "engine/storage/Files.h"

namespace engine::host {
namespace {

class UtilsInstance : public NativeObject {
public:
    explicit UtilsInstance(std::shared_ptr<std::vector<std::string>> refreshed) : m_refreshed(std::move(refreshed)) {}

    std::string ClassName() const override { return DesktopAndroidUtils::kClassName; }
    std::optional<Value> Get(std::string_view) override { return std::nullopt; }

    std::optional<Value> Call(std::string_view method, const Args& args) override {
        if (method == "setContext" && args.size() == 1 &&
            (args[0].IsNone() || args[0].TryGet<NativeHandle>())) {
            const NativeHandle* context = args[0].TryGet<NativeHandle>();
            // Holds the context by handle until the next setContext; none resets it to a null
            // handle.
            m_context = context ? *context : NativeHandle();
            return Value();
        }
        if (method == "returnGalleryFolder" && args.empty()) {
            const auto folder = DesktopGallery::Folder();
            // A failure to make the folder is only logged; the path is returned either way.
            if (!storage::CreateDirectories(folder)) {
                Log::Warning("AndroidUtils: cannot make the gallery folder " + folder.string());
            }
            return Value(folder.string());
        }
        if (method == "RefreshGallery" && args.size() == 1 && args[0].TryGet<std::string>()) {
            const std::string& path = *args[0].TryGet<std::string>();
            Log::Info("AndroidUtils: gallery refresh of " + path);
            m_refreshed->push_back(path);
            // Bounds the list in a long session: the 1001st path makes the oldest 500 go, leaving
            // 501 in their order. Trimming in blocks avoids shifting the whole vector on each
            // later call.
            if (m_refreshed->size() > 1000) m_refreshed->erase(m_refreshed->begin(), m_refreshed->begin() + 500);
            return Value();
        }
        return std::nullopt;
    }

private:
    std::shared_ptr<std::vector<std::string>> m_refreshed;
    NativeHandle m_context;
};

}  // namespace

std::optional<Value> DesktopAndroidUtils::CallStatic(std::string_view method, const Args& args) {
    if (method == "CreateInstance" && args.empty()) return Value(std::make_shared<UtilsInstance>(m_refreshed));
    return std::nullopt;
}

}  // namespace engine::host
