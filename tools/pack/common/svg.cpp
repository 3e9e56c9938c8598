#include "pack/common/svg.h"

#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdint>

#include "pack/common/diagnostic.h"

namespace pack {

struct Drawing::Handle {
    RsvgHandle* rsvg = nullptr;
    // The pointer is still null when loading failed: the constructor then throws, and the already
    // built handle_ is destroyed.
    ~Handle() {
        if (rsvg) g_object_unref(rsvg);
    }
};

namespace {

// librsvg names an element by a fragment, so the id "body" must be passed as "#body".
std::string ElementRef(std::string_view id) {
    std::string ref(1, '#');
    ref.append(id);
    return ref;
}

// Cairo's pixels are premultiplied native-endian ARGB words; pictures are straight RGBA bytes.
platform::Picture FromSurface(cairo_surface_t* surface) {
    // Cairo may hold back drawing, so it must be flushed before the pixels are read directly.
    cairo_surface_flush(surface);
    platform::Picture picture;
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // The stride is the row length in bytes and can be more than width * 4, so rows are found by
    // it.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t argb = row[x];
            const unsigned a = argb >> 24;
            std::uint8_t* out = &picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) * 4];
            // Adding a / 2 rounds to the nearest value: with a = 128 and c = 64, (64*255 + 64) /
            // 128 gives 128. A fully transparent pixel becomes 0, which also avoids dividing by
            // zero.
            auto unpremultiply = [a](unsigned c) {
                return static_cast<std::uint8_t>(a == 0 ? 0 : std::min(255u, (c * 255 + a / 2) / a));
            };
            out[0] = unpremultiply((argb >> 16) & 0xFF);
            out[1] = unpremultiply((argb >> 8) & 0xFF);
            out[2] = unpremultiply(argb & 0xFF);
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    return picture;
}

}  // namespace

Drawing::Drawing(const std::filesystem::path& file) : file_(file), handle_(std::make_unique<Handle>()) {
    GError* error = nullptr;
    handle_->rsvg = rsvg_handle_new_from_file(file.c_str(), &error);
    if (!handle_->rsvg) {
        std::string why = error ? error->message : "not a drawing";
        if (error) g_error_free(error);
        throw SourceError(file.string(), 0, "cannot read the drawing: " + why);
    }
    // Set before the size is asked for, because lengths in physical units depend on it: 1in
    // becomes 96 pixels.
    rsvg_handle_set_dpi(handle_->rsvg, 96);
    gdouble w = 0, h = 0;
    // This fails when width and height do not convert to pixels, for example percentages; the
    // viewBox then gives the size.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle_->rsvg, &w, &h)) {
        gboolean hasWidth, hasHeight, hasViewBox;
        RsvgLength width, height;
        RsvgRectangle viewBox;
        rsvg_handle_get_intrinsic_dimensions(handle_->rsvg, &hasWidth, &width, &hasHeight, &height,
                                             &hasViewBox, &viewBox);
        if (!hasViewBox) throw SourceError(file.string(), 0, "the drawing has no size");
        w = viewBox.width;
        h = viewBox.height;
    }
    width_ = w;
    height_ = h;
}

// Defined here, where Handle is complete, because unique_ptr needs the full type to delete it.
Drawing::~Drawing() = default;

bool Drawing::has(std::string_view id) const {
    return rsvg_handle_has_sub(handle_->rsvg, ElementRef(id).c_str());
}

std::optional<Box> Drawing::bounds(std::string_view id) const {
    if (!has(id)) return std::nullopt;
    const RsvgRectangle viewport{0, 0, width_, height_};
    RsvgRectangle ink, logical;
    GError* error = nullptr;
    if (!rsvg_handle_get_geometry_for_layer(handle_->rsvg, ElementRef(id).c_str(), &viewport, &ink, &logical,
                                            &error)) {
        if (error) g_error_free(error);
        return std::nullopt;
    }
    // An element that exists but leaves no ink, such as an empty group, counts as having no
    // bounds.
    if (ink.width <= 0 || ink.height <= 0) return std::nullopt;
    return Box{ink.x, ink.y, ink.width, ink.height};
}

platform::Picture Drawing::render(double scale, std::string_view id) const {
    return render(Box{0, 0, width_, height_}, scale, id);
}

platform::Picture Drawing::render(const Box& area, double scale, std::string_view id) const {
    // The small subtraction absorbs floating-point noise: 100 * 1.1 comes out just above 110 and
    // would otherwise round up to 111. At least one pixel is kept for an empty area.
    const int w = std::max(1, static_cast<int>(std::ceil(area.width * scale - 1e-9)));
    const int h = std::max(1, static_cast<int>(std::ceil(area.height * scale - 1e-9)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    // Scale comes before translate, so the offset is in user units: with area.x = 10 and scale 2,
    // the point x = 15 lands on pixel 10.
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -area.x, -area.y);
    const RsvgRectangle viewport{0, 0, width_, height_};
    GError* error = nullptr;
    const std::string ref = id.empty() ? std::string() : ElementRef(id);
    const bool ok =
        rsvg_handle_render_layer(handle_->rsvg, cr, id.empty() ? nullptr : ref.c_str(), &viewport, &error);
    cairo_destroy(cr);
    platform::Picture picture = FromSurface(surface);
    cairo_surface_destroy(surface);
    // Looked at only after the Cairo objects are released, so the throw does not leak them.
    if (!ok) {
        std::string why = error ? error->message : "cannot draw";
        if (error) g_error_free(error);
        throw SourceError(file_.string(), 0,
                          (id.empty() ? std::string() : "'" + std::string(id) + "': ") + why);
    }
    return picture;
}

}  // namespace pack
