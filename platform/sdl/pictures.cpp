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

void learnTheCpu() { SDL_HasSSE2(); }

void SurfaceFree::operator()(SDL_Surface* s) const {
    if (s) SDL_FreeSurface(s);
}

namespace {

SurfacePtr newSurface(int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
}

uint8_t* rowOf(SDL_Surface* s, int y) {
    return static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
}

// A picture made smaller by averaging the area each new pixel covers, fed one
// row of RGBA8 pixels at a time, so that a big picture is never held whole.
// Colours are weighted by their alpha: transparent pixels leave no dark rim.
// Weights are in 1/256ths of a pixel each way, sums in whole numbers.
// Input row y covers [y * outH, (y + 1) * outH) and output row i covers
// [i * inH, (i + 1) * inH) in whole numbers; so do columns. As the output is
// no larger, an input pixel falls into one or two output pixels each way.
class Shrinker {
public:
    Shrinker(int inW, int inH, int outW, int outH)
        : inW_(inW),
          inH_(inH),
          outW_(outW),
          outH_(outH),
          out_(newSurface(outW, outH)),
          line_(static_cast<size_t>(outW + 1) * 4),
          acc_(2 * static_cast<size_t>(outW) * 4) {
        for (int x = 0; x < inW; ++x) {
            int64_t from = int64_t{x} * outW, to = from + outW;
            int j = static_cast<int>(from / inW);
            int64_t inFirst = std::min(to, int64_t{j + 1} * inW) - from;
            column_.push_back(j);
            share_.push_back(static_cast<uint32_t>((inFirst * kOne + outW / 2) / outW));
        }
        area_ = static_cast<double>(inW) / outW * static_cast<double>(inH) / outH * kOne * kOne;
    }
    bool ok() const { return out_ != nullptr; }

    // One input row: `channels` 4 is RGBA, 3 is RGB (opaque).
    void row(const uint8_t* px, int channels = 4) {
        // Across, in whole numbers: this row's share of each output column,
        // colours times their alpha, in 1/256ths of a pixel. (line_ has one
        // column to spare for the share of the last pixel that falls past it.)
        std::fill(line_.begin(), line_.end(), 0);
        uint64_t* line = line_.data();
        const int* column = column_.data();
        const uint32_t* share = share_.data();
        for (int x = 0; x < inW_; ++x, px += channels) {
            uint32_t a = channels == 4 ? px[3] : 255;
            opaque_ = opaque_ && a == 255;
            if (a == 0) continue;
            uint64_t r = px[0] * a, g = px[1] * a, b = px[2] * a, w = share[x], rest = kOne - w;
            uint64_t* l = line + 4 * column[x];
            l[0] += r * w, l[1] += g * w, l[2] += b * w, l[3] += a * w;
            l[4] += r * rest, l[5] += g * rest, l[6] += b * rest, l[7] += a * rest;
        }
        // Down: into the output row it starts in, the rest into the next.
        int64_t from = int64_t{y_} * outH_, to = from + outH_;
        int i = static_cast<int>(from / inH_);
        uint64_t w = static_cast<uint64_t>(((std::min(to, int64_t{i + 1} * inH_) - from) * kOne + outH_ / 2) / outH_);
        size_t n = static_cast<size_t>(outW_) * 4;
        uint64_t* acc = acc_.data();
        if (w == kOne) {
            for (size_t k = 0; k < n; ++k) acc[k] += line[k] * kOne;
        } else {
            for (size_t k = 0; k < n; ++k) {
                acc[k] += line[k] * w;
                acc[n + k] += line[k] * (kOne - w);
            }
        }
        ++y_;
        if (int64_t{y_} * outH_ >= int64_t{i + 1} * inH_) {  // output row i is whole
            if (i < outH_) emit(i);
            std::copy(acc_.begin() + static_cast<long>(n), acc_.end(), acc_.begin());
            std::fill(acc_.begin() + static_cast<long>(n), acc_.end(), 0);
        }
    }

    SurfacePtr finish() {
        // The weights' rounding can leave an opaque picture a shade see-through.
        if (opaque_ && y_ == inH_)
            for (int i = 0; i < outH_; ++i)
                for (int j = 0; j < outW_; ++j) rowOf(out_.get(), i)[4 * j + 3] = 255;
        return std::move(out_);
    }

private:
    static constexpr uint32_t kOne = 256;

    void emit(int i) {
        uint8_t* o = rowOf(out_.get(), i);
        for (int j = 0; j < outW_; ++j) {
            const uint64_t* a = &acc_[static_cast<size_t>(j) * 4];
            uint8_t* p = o + 4 * j;
            if (a[3] == 0) {
                std::memset(p, 0, 4);
                continue;
            }
            for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::min<uint64_t>(255, (a[k] + a[3] / 2) / a[3]));
            p[3] = static_cast<uint8_t>(std::clamp(static_cast<double>(a[3]) / area_ + 0.5, 0.0, 255.0));
        }
    }

    int inW_, inH_, outW_, outH_;
    SurfacePtr out_;
    std::vector<int> column_;      // the output column each input column starts in
    std::vector<uint32_t> share_;  // and its share of it; the rest is the next column's
    std::vector<uint64_t> line_;   // one input row, across
    std::vector<uint64_t> acc_;    // the output row being filled, then the next
    double area_ = 1;              // what an output pixel's weights add up to
    int y_ = 0;
    bool opaque_ = true;  // every input pixel so far
};

// The size a picture of inW x inH is made at for `scale` times the width
// `nominalW` the sprite was made for: never larger than the picture.
void targetSize(int inW, int inH, float nominalW, float scale, int& w, int& h) {
    float k = std::min(1.0f, scale * (nominalW > 0 ? nominalW : static_cast<float>(inW)) / static_cast<float>(inW));
    w = std::clamp(static_cast<int>(std::ceil(static_cast<float>(inW) * k - 0.01f)), 1, inW);
    h = std::clamp(static_cast<int>(std::ceil(static_cast<float>(inH) * k - 0.01f)), 1, inH);
}

// ---- PNG files, read a row at a time -------------------------------------------------------------

// Width and height from a PNG's header; false when the file is not a PNG.
bool pngSize(const std::string& path, int& w, int& h) {
    unsigned char b[24];
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    size_t n = std::fread(b, 1, sizeof b, f);
    std::fclose(f);
    if (n != sizeof b || png_sig_cmp(b, 0, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
    auto be = [&](int at) { return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
    w = be(16);
    h = be(20);
    return true;
}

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
    // Whatever the file holds as 8-bit RGB or RGBA: RGBA for a picture kept
    // whole, as the shrinker takes either.
    fullW = static_cast<int>(w);
    int tw, th;
    targetSize(static_cast<int>(w), static_cast<int>(h), nominalW, scale, tw, th);
    // Within a few percent of the size is close enough: shrinking costs
    // more than the pixels it saves.
    bool shrunk = tw * 32 < static_cast<int>(w) * 31 || th * 32 < static_cast<int>(h) * 31;
    png_set_expand(f.png);
    png_set_strip_16(f.png);
    png_set_gray_to_rgb(f.png);
    if (!shrunk) png_set_add_alpha(f.png, 0xFF, PNG_FILLER_AFTER);
    // Our own art, rendered at build time: its checksums need no checking.
    png_set_crc_action(f.png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
    png_set_option(f.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_update_info(f.png, f.info);
    int channels = png_get_channels(f.png, f.info);
    if ((channels != 3 && channels != 4) || (!shrunk && channels != 4) ||
        png_get_rowbytes(f.png, f.info) != size_t{w} * static_cast<size_t>(channels)) {
        std::snprintf(f.message, sizeof f.message, "a PNG whose pixels do not come out as RGB or RGBA");
        return false;
    }
    if (shrunk) {
        f.shrinker = std::make_unique<Shrinker>(static_cast<int>(w), static_cast<int>(h), tw, th);
        f.row.resize(size_t{w} * static_cast<size_t>(channels));
        if (!f.shrinker->ok()) return false;
        for (png_uint_32 y = 0; y < h; ++y) {
            png_read_row(f.png, f.row.data(), nullptr);
            f.shrinker->row(f.row.data(), channels);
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
        for (int y = 0; y < h; ++y)
            std::memcpy(rowOf(s.get(), y), pixels + static_cast<size_t>(y) * w * 4, size_t(w) * 4);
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
    if (!s.encoded && !s.rgba) {
        // The half-size rendering when it is drawn at most kHalfStretch times
        // its size: a quarter of the reading and of the texture. Either way
        // the picture's own width is the whole's.
        int w = 0, h = 0, hw = 0, hh = 0, tw, th;
        std::string half = file.size() > 4 ? file.substr(0, file.size() - 4) + ".half.png" : "";
        if (pngSize(file, w, h) && w > 0 && h > 0 && pngSize(half, hw, hh)) {
            targetSize(w, h, nominalW, scale, tw, th);
            if (static_cast<float>(hw) * kHalfStretch >= static_cast<float>(tw) &&
                static_cast<float>(hh) * kHalfStretch >= static_cast<float>(th)) {
                PictureData out = loadPng(half, nominalW, scale);
                if (out.surface) out.fullWidth = w;
                return out;
            }
        }
        return loadPng(file, nominalW, scale);
    }
    PictureData out;
    if (s.encoded) {
        Picture p;
        if (!decodePicture(*s.encoded, kMaxPictureSide, p, out.error)) return out;
        out.surface = fromRgba(p.rgba->data(), p.width, p.height);
    } else {
        int w = s.imageWidth, h = s.imageHeight;
        if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide ||
            s.rgba->size() < size_t(w) * size_t(h) * 4) {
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
