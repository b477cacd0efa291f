#include "kit/Web.h"

#include "engine/platform/Network.h"
#include "engine/render/Texture.h"
#include "kit/CoroutineExecutor.h"

namespace KVB::Utils::Web {
namespace {

constexpr float kPingInterval = 0.1f;

Routine FetchTexture(std::string url, Listener<std::shared_ptr<Texture>> callback) {
    Download download(url);
    while (!download.IsDone()) {
        co_await NextFrame();
        if (!callback)
            co_return;
    }
    if (!download.Error().empty())
        Log::Error("{} returned error: {}", url, download.Error());
    else if (const std::shared_ptr<Texture> texture = Texture::Decode(download.Bytes()))
        callback(texture);
    else
        Log::Error("{} did not return a valid texture", url);
}

Routine AwaitPing(Listener<bool> callback, std::string pingTarget, float timeout) {
    Ping ping(pingTarget);
    for (float waited = 0; !ping.IsDone() && waited < timeout; waited += kPingInterval)
        co_await Seconds(kPingInterval);
    callback(ping.IsDone());
}

void Start(Routine routine) {
    if (const Ref<CoroutineExecutor> host = CoroutineExecutor::Instance())
        host->StartRoutine(std::move(routine));
}

} // namespace

void LoadTexture(std::string url, Listener<std::shared_ptr<Texture>> callback) {
    Start(FetchTexture(std::move(url), std::move(callback)));
}

void CheckConnection(Listener<bool> callback, std::string pingTarget, float timeout) {
    if (IsNetworkReachable())
        Start(AwaitPing(std::move(callback), std::move(pingTarget), timeout));
    else
        callback(false);
}

} // namespace KVB::Utils::Web
