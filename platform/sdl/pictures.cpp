#include "platform/sdl/pictures.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/image_decode.h"

namespace yt {

void SurfaceFree::operator()(SDL_Surface* s) const {
    if (s) SDL_FreeSurface(s);
}

namespace {

SurfacePtr newSurface(int w, int h) { return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)); }

uint8_t* rowOf(SDL_Surface* s, int y) { return static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch; }

// A picture made smaller by averaging the area each new pixel covers, fed one
// row of RGBA8 pixels at a time, so that a big picture is never held whole.
// Colours are weighted by their alpha: transparent pixels leave no dark rim.
// Input row y covers [y * outH, (y + 1) * outH) and output row i covers
// [i * inH, (i + 1) * inH) in whole numbers; so do columns. As the output is
// no larger, an input pixel falls into one or two output pixels each way.
class Shrinker {
public:
    Shrinker(int inW, int inH, int outW, int outH)
        : inW_(inW), inH_(inH), outW_(outW), outH_(outH), out_(newSurface(outW, outH)),
          line_(static_cast<size_t>(outW) * 4), acc_(2 * line_.size()) {
        for (int x = 0; x < inW; ++x) {
            int64_t from = int64_t{x} * outW, to = from + outW;
            int j = static_cast<int>(from / inW);
            int64_t inFirst = std::min(to, int64_t{j + 1} * inW) - from;
            cols_.push_back({j, static_cast<float>(inFirst) / static_cast<float>(outW)});
        }
        area_ = static_cast<float>(inW) / static_cast<float>(outW) * static_cast<float>(inH) / static_cast<float>(outH);
    }
    bool ok() const { return out_ != nullptr; }

    void row(const uint8_t* px) {
        // Across: this row's share of each output column, alpha-weighted.
        std::fill(line_.begin(), line_.end(), 0.0f);
        for (int x = 0; x < inW_; ++x) {
            const uint8_t* p = px + 4 * x;
            float a = p[3];
            float v[4] = {p[0] * a, p[1] * a, p[2] * a, a};
            auto [j, first] = cols_[static_cast<size_t>(x)];
            float* l = &line_[static_cast<size_t>(j) * 4];
            for (int k = 0; k < 4; ++k) l[k] += v[k] * first;
            if (first < 1 && j + 1 < outW_)
                for (int k = 0; k < 4; ++k) l[4 + k] += v[k] * (1 - first);
        }
        // Down: into the output row it starts in, the rest into the next.
        int64_t from = int64_t{y_} * outH_, to = from + outH_;
        int i = static_cast<int>(from / inH_);
        float first = static_cast<float>(std::min(to, int64_t{i + 1} * inH_) - from) / static_cast<float>(outH_);
        size_t n = line_.size();
        for (size_t k = 0; k < n; ++k) {
            acc_[k] += line_[k] * first;
            acc_[n + k] += line_[k] * (1 - first);
        }
        ++y_;
        if (int64_t{y_} * outH_ >= int64_t{i + 1} * inH_) {  // output row i is whole
            if (i < outH_) emit(i);
            std::copy(acc_.begin() + static_cast<long>(n), acc_.end(), acc_.begin());
            std::fill(acc_.begin() + static_cast<long>(n), acc_.end(), 0.0f);
        }
    }

    SurfacePtr finish() { return std::move(out_); }

private:
    void emit(int i) {
        uint8_t* o = rowOf(out_.get(), i);
        auto u8 = [](float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
        for (int j = 0; j < outW_; ++j) {
            const float* a = &acc_[static_cast<size_t>(j) * 4];
            uint8_t* p = o + 4 * j;
            if (a[3] <= 0) {
                std::memset(p, 0, 4);
                continue;
            }
            for (int k = 0; k < 3; ++k) p[k] = u8(a[k] / a[3]);
            p[3] = u8(a[3] / area_);
        }
    }

    int inW_, inH_, outW_, outH_;
    SurfacePtr out_;
    std::vector<std::pair<int, float>> cols_;  // output column of each input one, and the share in it
    std::vector<float> line_, acc_;            // acc_: the output row being filled, then the next
    float area_ = 1;                           // input pixels an output pixel covers
    int y_ = 0;
};

// The size a picture of inW x inH is made at for `scale` times the width
// `nominalW` the sprite was made for: never larger than the picture.
void targetSize(int inW, int inH, float nominalW, float scale, int& w, int& h) {
    float k = std::min(1.0f, scale * (nominalW > 0 ? nominalW : static_cast<float>(inW)) / static_cast<float>(inW));
    w = std::clamp(static_cast<int>(std::ceil(static_cast<float>(inW) * k - 0.01f)), 1, inW);
    h = std::clamp(static_cast<int>(std::ceil(static_cast<float>(inH) * k - 0.01f)), 1, inH);
}

// ---- PNG files, read a row at a time -------------------------------------------------------------

struct PngFile {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<uint8_t> row;
    std::unique_ptr<Shrinker> shrinker;
    SurfacePtr whole;  // when it is not shrunk
    char message[200] = "";
    ~PngFile() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file) std::fclose(file);
    }
};

void pngError(png_structp png, png_const_charp text) {
    auto* f = static_cast<PngFile*>(png_get_error_ptr(png));
    std::snprintf(f->message, sizeof f->message, "%s", text);
    png_longjmp(png, 1);
}
void pngWarning(png_structp, png_const_charp) {}

// libpng reports errors by a long jump back here: nothing with a destructor
// lives in this frame, and what it builds is kept in `f`.
bool readPng(PngFile& f, float nominalW, float scale, int& fullW) {
    if (setjmp(png_jmpbuf(f.png))) return false;
    png_init_io(f.png, f.file);
    png_read_info(f.png, f.info);
    png_uint_32 w = png_get_image_width(f.png, f.info), h = png_get_image_height(f.png, f.info);
    if (w == 0 || h == 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
        std::snprintf(f.message, sizeof f.message, "not a PNG of at most %d pixels a side", kMaxPictureSide);
        return false;
    }
    if (png_get_interlace_type(f.png, f.info) != PNG_INTERLACE_NONE) {
        std::snprintf(f.message, sizeof f.message, "an interlaced PNG; render it without interlacing");
        return false;
    }
    // Whatever the file holds, as 8-bit RGBA.
    png_set_expand(f.png);
    png_set_strip_16(f.png);
    png_set_gray_to_rgb(f.png);
    png_set_add_alpha(f.png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(f.png, f.info);
    if (png_get_rowbytes(f.png, f.info) != size_t{w} * 4) {
        std::snprintf(f.message, sizeof f.message, "a PNG whose pixels do not come out as RGBA");
        return false;
    }
    fullW = static_cast<int>(w);
    int tw, th;
    targetSize(static_cast<int>(w), static_cast<int>(h), nominalW, scale, tw, th);
    if (tw < static_cast<int>(w) || th < static_cast<int>(h)) {
        f.shrinker = std::make_unique<Shrinker>(static_cast<int>(w), static_cast<int>(h), tw, th);
        f.row.resize(size_t{w} * 4);
        if (!f.shrinker->ok()) return false;
        for (png_uint_32 y = 0; y < h; ++y) {
            png_read_row(f.png, f.row.data(), nullptr);
            f.shrinker->row(f.row.data());
        }
    } else {
        f.whole = newSurface(static_cast<int>(w), static_cast<int>(h));
        if (!f.whole) return false;
        for (png_uint_32 y = 0; y < h; ++y) png_read_row(f.png, rowOf(f.whole.get(), static_cast<int>(y)), nullptr);
    }
    png_read_end(f.png, nullptr);
    return true;
}

PictureData loadPng(const std::string& file, float nominalW, float scale) {
    PictureData out;
    PngFile f;
    unsigned char sig[8];
    f.file = std::fopen(file.c_str(), "rb");
    if (!f.file || std::fread(sig, 1, 8, f.file) != 8 || png_sig_cmp(sig, 0, 8) != 0) {
        out.error = file + " is not a PNG";
        return out;
    }
    f.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &f, pngError, pngWarning);
    if (f.png) f.info = png_create_info_struct(f.png);
    if (!f.info) {
        out.error = "cannot read " + file + ": out of memory";
        return out;
    }
    png_set_sig_bytes(f.png, 8);
    if (!readPng(f, nominalW, scale, out.fullWidth)) {
        out.error = "cannot read " + file + (f.message[0] ? std::string(": ") + f.message : std::string());
        return out;
    }
    out.surface = f.shrinker ? f.shrinker->finish() : std::move(f.whole);
    return out;
}

// A surface of its own with a copy of RGBA8 pixels.
SurfacePtr fromRgba(const uint8_t* pixels, int w, int h) {
    SurfacePtr s = newSurface(w, h);
    if (s)
        for (int y = 0; y < h; ++y) std::memcpy(rowOf(s.get(), y), pixels + static_cast<size_t>(y) * w * 4, size_t(w) * 4);
    return s;
}

}  // namespace

SurfacePtr shrink(SDL_Surface* from, int w, int h) {
    SurfacePtr rgba;
    if (from->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba.reset(SDL_ConvertSurfaceFormat(from, SDL_PIXELFORMAT_RGBA32, 0));
        if (!rgba) return nullptr;
        from = rgba.get();
    }
    Shrinker s(from->w, from->h, std::min(w, from->w), std::min(h, from->h));
    if (!s.ok()) return nullptr;
    for (int y = 0; y < from->h; ++y) s.row(rowOf(from, y));
    return s.finish();
}

PictureData loadPicture(const SpriteAsset& s, const std::string& file, float scale) {
    float nominalW = static_cast<float>(s.imageWidth);
    if (!s.encoded && !s.rgba) return loadPng(file, nominalW, scale);
    PictureData out;
    if (s.encoded) {
        Picture p;
        if (!decodePicture(*s.encoded, kMaxPictureSide, p, out.error)) return out;
        out.surface = fromRgba(p.rgba->data(), p.width, p.height);
    } else {
        int w = s.imageWidth, h = s.imageHeight;
        if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide || s.rgba->size() < size_t(w) * size_t(h) * 4) {
            out.error = "it has " + std::to_string(s.rgba->size()) + " bytes for " + std::to_string(w) + "x" +
                        std::to_string(h) + " pixels";
            return out;
        }
        out.surface = fromRgba(s.rgba->data(), w, h);
    }
    if (!out.surface) {
        out.error = SDL_GetError();
        return out;
    }
    out.fullWidth = out.surface->w;
    int w, h;
    targetSize(out.surface->w, out.surface->h, nominalW, scale, w, h);
    if (w < out.surface->w || h < out.surface->h) {
        out.surface = shrink(out.surface.get(), w, h);
        if (!out.surface) out.error = std::string("cannot shrink it: ") + SDL_GetError();
    }
    return out;
}

}  // namespace yt
