/*
 * Keeps one texture per sprite id, made near the size it is drawn at and made again when it is
 * drawn much larger. Art asked for ahead of time is queued by prefetch, decoded on worker threads
 * once startDecoding runs, and turned into a texture by the first get that wants it; anything else
 * get decodes on the spot. Decoders touch only their own jobs, while entries, byte counts and
 * textures belong to the calling thread and have no lock. keepOnly drops file art that is no
 * longer shown, and sweep drops run-time pictures whose pixels are gone.
 */
#include "platform/sdl/textures.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "platform/engine.h"
#include "platform/threads.h"

namespace yt {

namespace fs = std::filesystem;

namespace {
// A texture is made again, larger, only when it is drawn this much larger than
// it was made for: a picture that bounces as it pops in keeps its texture.
constexpr float kGrowth = kHalfStretch;
constexpr unsigned kMaxDecoders = 4;

size_t bytesOf(int w, int h) { return size_t(w) * size_t(h) * 4; }
}  // namespace

std::vector<std::string> renderedArtFolders(const std::string& contentDir) {
    std::vector<std::string> out{(fs::path(contentDir) / "art").string()};
#ifdef YT_RENDERED_ART_DIR
    // The source tree's content: its PNGs are rendered into the build folder.
    std::error_code ec;
    // With an error code, a path that does not exist compares as unequal instead of throwing.
    if (fs::equivalent(contentDir, YT_SOURCE_CONTENT_DIR, ec)) out.push_back(YT_RENDERED_ART_DIR);
#endif
    return out;
}

bool drawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// The caller owns the result, which is null on failure. For a software renderer the texture is
// streaming, since only such textures can be locked, and ARGB8888, the layout RasterPixels needs.
SDL_Texture* makeTexture(SDL_Renderer* renderer, SDL_Surface* pixels) {
    SDL_Texture* t = nullptr;
    if (!drawsInSoftware(renderer)) {
        t = SDL_CreateTextureFromSurface(renderer, pixels);
    } else if ((t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pixels->w,
                                      pixels->h))) {
        void* to;
        int pitch;
        if (SDL_LockTexture(t, nullptr, &to, &pitch) != 0 ||
            SDL_ConvertPixels(pixels->w, pixels->h, pixels->format->format, pixels->pixels, pixels->pitch,
                              SDL_PIXELFORMAT_ARGB8888, to, pitch) != 0) {
            SDL_DestroyTexture(t);
            return nullptr;
        }
        SDL_UnlockTexture(t);
    }
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

TextureCache::TextureCache(SDL_Renderer* renderer, Engine& engine)
    : renderer_(renderer), engine_(engine), folders_(renderedArtFolders(engine.contentDir())) {
    learnTheCpu();  // before the decoders
}

TextureCache::~TextureCache() {
    startDecoding();   // nobody waits for queued jobs otherwise
    workers_.clear();  // waits for the decoders
    for (auto& [id, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

// The first folder that has the file wins; an empty string means none has it.
std::string TextureCache::fileOf(const SpriteAsset& s, bool report) {
    for (const std::string& dir : folders_) {
        std::string p = (fs::path(dir) / s.file).string();
        std::error_code ec;
        if (fs::exists(p, ec)) return p;
    }
    if (report)
        engine_.contentError("sprite '" + s.name + "' has no picture " + s.file + " in " + folders_.front() +
                             (folders_.size() > 1 ? " or " + folders_.back() : "") + "; not drawn");
    return {};
}

// Only queues the job: no thread starts until startDecoding. An entry's scale must match its
// job's, because get judges the decoded picture by it.
void TextureCache::prefetch(const SpriteAsset& s, float scale) {
    if (s.rgba || s.encoded) return;  // run-time pictures are made when drawn
    if (auto it = entries_.find(s.id); it != entries_.end()) {
        // Asked for again, larger, before its decoding began: decoded for the larger.
        for (auto& j : queued_)
            if (j->sprite.id == s.id && scale > j->scale) it->second.scale = j->scale = scale;
        return;
    }
    std::string file = fileOf(s, false);
    if (file.empty()) return;  // reported when drawn
    auto job = std::make_unique<Job>(Job{s, file, scale, {}});
    Entry& e = entries_[s.id];
    // A valid future marks the entry as still to be collected.
    e.decoding = job->done.get_future();
    e.scale = scale;
    queued_.push_back(std::move(job));
}

// Workers draw indices from one shared counter, so each job is decoded once and a slow picture
// holds up only its own thread. With eight cores, six jobs get four threads and two jobs get two.
void TextureCache::startDecoding() {
    if (queued_.empty()) return;
    // Shared by the workers, so the jobs outlive this call.
    auto jobs = std::make_shared<std::vector<std::unique_ptr<Job>>>(std::move(queued_));
    queued_.clear();
    auto next = std::make_shared<std::atomic<size_t>>(0);
    // hardware_concurrency may return 0, hence the lower bound of 1.
    unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxDecoders);
    n = std::min<unsigned>(n, static_cast<unsigned>(jobs->size()));
    for (unsigned i = 0; i < n; ++i)
        workers_.push_back(startAside([jobs, next] {
            for (size_t k; (k = (*next)++) < jobs->size();) {
                Job& j = *(*jobs)[k];
                PictureData picture;
                // An exception leaving the loop would end this worker and leave the promise unset,
                // so it becomes a picture without a surface that make reports.
                try {
                    picture = loadPicture(j.sprite, j.file, j.scale);
                } catch (const std::exception& ex) {  // out of memory: that picture goes undrawn
                    picture.error = ex.what();
                }
                j.done.set_value(std::move(picture));
            }
        }));
}

// An entry whose picture failed stays without a texture, so the error is reported once rather than
// every frame, and get returns null with sizes of 0.
SDL_Texture* TextureCache::get(const SpriteAsset& s, float scale, int* w, int* h) {
    if (!renderer_) {  // nothing to draw on yet: at least have it decoded
        prefetch(s, scale);
        return nullptr;
    }
    auto it = entries_.find(s.id);
    if (it == entries_.end()) {
        it = entries_.emplace(s.id, Entry{}).first;
        load(it->second, s, scale);
    } else if (it->second.decoding.valid()) {
        Entry& e = it->second;
        // The job may still be queued, and waiting for one that no thread has taken would never
        // end.
        startDecoding();
        // Taking the result leaves the future invalid, so later calls go to the last branch.
        PictureData picture = e.decoding.get();
        // Prefetched for 0.5, the picture serves up to 0.625; at 0.7 it is dropped and decoded
        // again here.
        if (scale > e.scale * kGrowth) load(e, s, scale);  // drawn larger than it was asked for
        else make(e, s, std::move(picture));
    } else {
        Entry& e = it->second;
        // A larger screen, or the picture drawn larger: made again from the file.
        if (e.texture && e.w < e.fullWidth && scale > e.scale * kGrowth) load(e, s, scale);
    }
    const Entry& e = it->second;
    if (w) *w = e.w;
    if (h) *h = e.h;
    return e.texture;
}

void TextureCache::load(Entry& e, const SpriteAsset& s, float scale) {
    std::string file;
    if (!s.rgba && !s.encoded && (file = fileOf(s, true)).empty()) {
        release(e);
        return;
    }
    e.scale = scale;
    make(e, s, loadPicture(s, file, scale));
}

void TextureCache::make(Entry& e, const SpriteAsset& s, PictureData picture) {
    // The old texture goes first, while its size is still there to be taken off the byte count.
    release(e);
    e.runtime = s.rgba || s.encoded;
    // The holder does not keep the pixels alive; it lets sweep see when their last owner is gone.
    if (s.rgba) e.holder = s.rgba;
    if (s.encoded) e.holder = s.encoded;
    if (!picture.surface) {
        engine_.contentError(std::string(e.runtime ? "picture '" : "sprite '") + s.name + "': " + picture.error +
                             "; not drawn");
        return;
    }
    if (!renderer_) return;
    e.texture = makeTexture(renderer_, picture.surface.get());
    if (!e.texture) {
        engine_.contentError("cannot make a texture of sprite '" + s.name + "': " + SDL_GetError());
        return;
    }
    e.w = picture.surface->w;
    e.h = picture.surface->h;
    e.fullWidth = picture.fullWidth;
    // Made smaller than asked (from the half-size rendering): it grows from
    // the size it has, so that a stretch never comes on top of a stretch.
    if (s.imageWidth > 0) e.scale = std::min(e.scale, static_cast<float>(e.w) / static_cast<float>(s.imageWidth));
    bytes_ += bytesOf(e.w, e.h);
    peak_ = std::max(peak_, bytes_);
}

// The size is cleared only after it is subtracted, and a second call changes nothing. The entry
// itself stays.
void TextureCache::release(Entry& e) {
    if (e.texture) {
        SDL_DestroyTexture(e.texture);
        bytes_ -= bytesOf(e.w, e.h);
    }
    e.texture = nullptr;
    e.w = e.h = 0;
}

void TextureCache::keepOnly(const std::unordered_set<uint64_t>& shown) {
    // Queued jobs must be running before the loop waits on their futures.
    startDecoding();
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.runtime && !shown.count(it->first)) {
            if (it->second.decoding.valid()) it->second.decoding.wait();
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.runtime && it->second.holder.expired()) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    workers_.erase(std::remove_if(workers_.begin(), workers_.end(),
                                  [](std::future<void>& f) {
                                      // A zero wait only polls, so unfinished decoders stay listed
                                      // and the frame is not held up.
                                      return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
                                  }),
                   workers_.end());
}

}  // namespace yt
