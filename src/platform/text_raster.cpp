#include "platform/text_raster.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

#include "platform/log.h"

namespace platform {
namespace {

// Used when a style names no font, and tried after the style's own font for characters it lacks: Latin
// and Cyrillic, then Hangul, then Han and Kana.
constexpr const char* kDefaultFamily = "DejaVu Sans";
constexpr std::array kFallbackFamilies{"DejaVu Sans", "NanumGothic", "Droid Sans Fallback", "sans-serif"};
constexpr std::array<std::string_view, 3> kFontFileExtensions{".ttf", ".otf", ".ttc"};

constexpr double kMinimumFontSize = 1.0;      // pixels: shrinking stops here
constexpr int kShrinkStep = PANGO_SCALE / 8;  // the shrunk size is found to an eighth of a pixel

struct GObjectDeleter {
    void operator()(void* object) const { g_object_unref(object); }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter>;

struct FontDescriptionDeleter {
    void operator()(PangoFontDescription* description) const { pango_font_description_free(description); }
};
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, FontDescriptionDeleter>;

struct CairoDeleter {
    void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
};

// What a style's font resolves to.
struct FontFace {
    std::string family;
    PangoWeight weight = PANGO_WEIGHT_NORMAL;
    PangoStyle slant = PANGO_STYLE_NORMAL;
};

struct RasterState {
    std::mutex mutex;
    GObjectPtr<PangoFontMap> fontMap;
    GObjectPtr<PangoContext> context;
    std::map<std::string, std::optional<FontFace>, std::less<>> fontFiles;
};

RasterState& State() {
    static RasterState* const state = new RasterState;  // never destroyed: fonts stay loaded until exit
    return *state;
}

// One font map and context for the program's life, made on first use.
PangoContext* ContextLocked(RasterState& state) {
    if (state.context) return state.context.get();
    // Loaded here, before the font map would start loading it on a thread of its own while this thread
    // goes on to register fonts in it.
    FcInit();
    state.fontMap.reset(pango_cairo_font_map_new());
    state.context.reset(pango_font_map_create_context(state.fontMap.get()));
    std::unique_ptr<cairo_font_options_t, CairoDeleter> options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    // Unhinted metrics keep a text's width proportional to its size, which the shrinking relies on.
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(state.context.get(), options.get());
    return state.context.get();
}

bool IsFontFile(std::string_view font) {
    return std::any_of(kFontFileExtensions.begin(), kFontFileExtensions.end(), [font](std::string_view ext) {
        return font.size() > ext.size() &&
               std::equal(ext.begin(), ext.end(), font.end() - static_cast<std::ptrdiff_t>(ext.size()),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    });
}

PangoStyle SlantFromFontconfig(int slant) {
    if (slant == FC_SLANT_ITALIC) return PANGO_STYLE_ITALIC;
    if (slant == FC_SLANT_OBLIQUE) return PANGO_STYLE_OBLIQUE;
    return PANGO_STYLE_NORMAL;
}

// Reads the family, weight and slant that fontconfig found in the file it has just added.
std::optional<FontFace> FaceOfApplicationFont(const std::string& path) {
    FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetApplication);
    for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch ||
            path != reinterpret_cast<const char*>(file) ||
            FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) {
            continue;
        }
        FontFace face{.family = reinterpret_cast<const char*>(family)};
        int weight = FC_WEIGHT_REGULAR;
        int slant = FC_SLANT_ROMAN;
        if (FcPatternGetInteger(fonts->fonts[i], FC_WEIGHT, 0, &weight) == FcResultMatch) {
            face.weight = static_cast<PangoWeight>(FcWeightToOpenType(weight));
        }
        if (FcPatternGetInteger(fonts->fonts[i], FC_SLANT, 0, &slant) == FcResultMatch) {
            face.slant = SlantFromFontconfig(slant);
        }
        return face;
    }
    return std::nullopt;
}

const std::optional<FontFace>& RegisterLocked(RasterState& state, const std::string& path) {
    if (const auto known = state.fontFiles.find(path); known != state.fontFiles.end()) return known->second;
    std::optional<FontFace> face;
    // Into fontconfig's current configuration, the one the font map reads.
    if (FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(path.c_str()))) {
        face = FaceOfApplicationFont(path);
    }
    if (face) {
        // The font map lists fonts once; it must list them again to see the new one.
        if (state.fontMap) pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(state.fontMap.get()));
    } else {
        LogMissing(MissingKind::kFile, path);
    }
    return state.fontFiles.emplace(path, std::move(face)).first->second;
}

FontFace ResolveFontLocked(RasterState& state, const std::string& font) {
    if (font.empty()) return {.family = kDefaultFamily};
    if (!IsFontFile(font)) return {.family = font};
    const std::optional<FontFace>& face = RegisterLocked(state, font);
    return face ? *face : FontFace{.family = kDefaultFamily};
}

std::string FamilyList(const FontFace& face) {
    std::string families = face.family;
    for (const char* fallback : kFallbackFamilies) families.append(",").append(fallback);
    return families;
}

// Broken UTF-8 (a server text cut in the middle of a character, say) is drawn with replacement marks.
std::string ValidUtf8(std::string_view text) {
    if (g_utf8_validate_len(text.data(), text.size(), nullptr)) return std::string(text);
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string result(valid);
    g_free(valid);
    return result;
}

PangoAlignment PangoAlignmentOf(TextAlignH align) {
    switch (align) {
        case TextAlignH::kLeft:
            return PANGO_ALIGN_LEFT;
        case TextAlignH::kCenter:
            return PANGO_ALIGN_CENTER;
        case TextAlignH::kRight:
            return PANGO_ALIGN_RIGHT;
    }
    return PANGO_ALIGN_LEFT;
}

// One text laid out at one size, with where it goes in its bitmap.
struct Placed {
    GObjectPtr<PangoLayout> layout;
    TextMetrics metrics;
    double x = 0.0;  // where the layout's origin goes in the bitmap
    double y = 0.0;
};

GObjectPtr<PangoLayout> MakeLayout(PangoContext* context, const std::string& text, const FontFace& face,
                                   int pangoSize, const TextStyle& style) {
    GObjectPtr<PangoLayout> layout(pango_layout_new(context));
    FontDescriptionPtr description(pango_font_description_new());
    const std::string families = FamilyList(face);
    pango_font_description_set_family(description.get(), families.c_str());
    pango_font_description_set_weight(description.get(), face.weight);
    pango_font_description_set_style(description.get(), face.slant);
    pango_font_description_set_absolute_size(description.get(), pangoSize);
    pango_layout_set_font_description(layout.get(), description.get());
    pango_layout_set_alignment(layout.get(), PangoAlignmentOf(style.alignH));
    if (style.boxWidth != 0.0f) {
        pango_layout_set_width(layout.get(), pango_units_from_double(std::fabs(style.boxWidth)));
        // Breaking inside a word when it alone is wider than the box keeps every line inside the box.
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
    return layout;
}

double TextHeight(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return pango_units_to_double(logical.height);
}

// The largest size, at most the one asked for, at which the wrapped text is no taller than the box.
int ShrunkSize(PangoContext* context, const std::string& text, const FontFace& face, int pangoSize,
               const TextStyle& style) {
    const auto fits = [&](int size) {
        return TextHeight(MakeLayout(context, text, face, size, style).get()) <= style.boxHeight;
    };
    if (fits(pangoSize)) return pangoSize;
    int low = std::min(pangoSize, pango_units_from_double(kMinimumFontSize));
    if (!fits(low)) return low;
    int high = pangoSize;  // too large; `low` fits
    while (high - low > kShrinkStep) {
        const int middle = low + (high - low) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return low;
}

int CeilPixels(double pixels) { return static_cast<int>(std::ceil(std::max(0.0, pixels))); }

Placed PlaceLocked(RasterState& state, std::string_view rawText, const TextStyle& style) {
    PangoContext* context = ContextLocked(state);
    const FontFace face = ResolveFontLocked(state, style.font);
    const std::string text = ValidUtf8(rawText);
    int pangoSize = pango_units_from_double(std::max(static_cast<double>(style.size), kMinimumFontSize));
    const bool shrinks = style.boxWidth < 0.0f && style.boxHeight > 0.0f;
    if (shrinks) pangoSize = ShrunkSize(context, text, face, pangoSize, style);

    Placed placed;
    placed.layout = MakeLayout(context, text, face, pangoSize, style);
    PangoRectangle logical;
    pango_layout_get_extents(placed.layout.get(), nullptr, &logical);
    const double textWidth = pango_units_to_double(logical.width);
    const double textHeight = pango_units_to_double(logical.height);

    TextMetrics& metrics = placed.metrics;
    metrics.fontSize = static_cast<float>(pango_units_to_double(pangoSize));
    metrics.lines = text.empty() ? 0 : pango_layout_get_line_count(placed.layout.get());
    metrics.missingGlyphs = pango_layout_get_unknown_glyphs_count(placed.layout.get());
    const bool boxed = style.boxWidth != 0.0f;
    metrics.width = boxed ? CeilPixels(std::fabs(style.boxWidth)) : text.empty() ? 0 : CeilPixels(textWidth);
    metrics.height = style.boxHeight > 0.0f ? CeilPixels(style.boxHeight)
                     : text.empty()         ? 0
                                            : CeilPixels(textHeight);

    // Without a box the bitmap is the text's own rectangle; in a box the layout already places each line.
    placed.x = boxed ? 0.0 : -pango_units_to_double(logical.x);
    const double spare = metrics.height - textHeight;
    switch (style.alignV) {
        case TextAlignV::kTop:
            placed.y = 0.0;
            break;
        case TextAlignV::kMiddle:
            placed.y = spare / 2.0;
            break;
        case TextAlignV::kBottom:
            placed.y = spare;
            break;
    }
    placed.y -= pango_units_to_double(logical.y);
    return placed;
}

// Cairo keeps premultiplied ARGB in native 32-bit words; the bitmap wants bytes red, green, blue, alpha.
void CopyArgbToRgba(cairo_surface_t* surface, TextBitmap& bitmap) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int width = bitmap.metrics.width;
    bitmap.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(bitmap.metrics.height) *
                         4);
    std::uint8_t* out = bitmap.pixels.data();
    for (int y = 0; y < bitmap.metrics.height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(stride) * y);
        for (int x = 0; x < width; ++x, out += 4) {
            const std::uint32_t argb = row[x];
            out[0] = static_cast<std::uint8_t>(argb >> 16);
            out[1] = static_cast<std::uint8_t>(argb >> 8);
            out[2] = static_cast<std::uint8_t>(argb);
            out[3] = static_cast<std::uint8_t>(argb >> 24);
        }
    }
}

}  // namespace

TextMetrics MeasureText(std::string_view text, const TextStyle& style) {
    RasterState& state = State();
    std::lock_guard lock(state.mutex);
    return PlaceLocked(state, text, style).metrics;
}

TextBitmap RasterizeText(std::string_view text, const TextStyle& style) {
    RasterState& state = State();
    std::lock_guard lock(state.mutex);
    Placed placed = PlaceLocked(state, text, style);
    TextBitmap bitmap;
    bitmap.metrics = placed.metrics;
    if (bitmap.metrics.width == 0 || bitmap.metrics.height == 0) return bitmap;

    std::unique_ptr<cairo_surface_t, CairoDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bitmap.metrics.width, bitmap.metrics.height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        LogOnce(LogLevel::kWarning, "text raster: a label is too large to draw");
        bitmap.metrics.width = bitmap.metrics.height = 0;
        return bitmap;
    }
    {
        std::unique_ptr<cairo_t, CairoDeleter> cairo(cairo_create(surface.get()));
        cairo_set_source_rgba(cairo.get(), 1.0, 1.0, 1.0, 1.0);
        cairo_move_to(cairo.get(), placed.x, placed.y);
        pango_cairo_show_layout(cairo.get(), placed.layout.get());
    }
    CopyArgbToRgba(surface.get(), bitmap);
    return bitmap;
}

std::optional<std::string> RegisterFontFile(const std::string& path) {
    RasterState& state = State();
    std::lock_guard lock(state.mutex);
    const std::optional<FontFace>& face = RegisterLocked(state, path);
    if (!face) return std::nullopt;
    return face->family;
}

}  // namespace platform

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig links its patterns by offsets from one block to the next, which a leak checker cannot
// follow, so everything it holds until exit (the configuration, the fonts added here) looks lost.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

#if defined(__SANITIZE_THREAD__)
// The font map sorts fonts on threads of its own and hands the results over under the libraries' own
// locks, which a race detector cannot follow in libraries built without it (it even takes their lock
// order for a cycle); this module calls into them under one mutex of its own.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libfontconfig.so\n"
           "called_from_lib:libpangoft2-1.0.so\n"
           "called_from_lib:libglib-2.0.so\n"
           "deadlock:libgobject-2.0.so\n";
}
#endif
