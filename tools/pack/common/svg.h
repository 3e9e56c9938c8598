// Drawings: SVG files rendered into RGBA pictures (straight alpha), whole or one element at a time. An
// element keeps its place on the drawing's canvas, so a frame can be cut out with its position.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/picture.h"

namespace pack {

struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

class Drawing {
  public:
    // Throws SourceError (line 0) when the file cannot be read or is not SVG.
    explicit Drawing(const std::filesystem::path& file);
    ~Drawing();
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // The canvas size in SVG user units (the viewBox, else width and height).
    double width() const { return width_; }
    double height() const { return height_; }

    bool has(std::string_view id) const;
    // Where the element `id` is drawn on the canvas, in user units; empty when it has no such element or
    // draws nothing.
    std::optional<Box> bounds(std::string_view id) const;

    // The whole canvas, or only the element `id` (empty id: everything), at `scale` pixels per user unit,
    // into a picture of ceil(width × scale) × ceil(height × scale) pixels.
    platform::Picture render(double scale, std::string_view id = {}) const;
    // The rectangle `area` of the canvas (user units) at `scale`, only the element `id` when not empty.
    platform::Picture render(const Box& area, double scale, std::string_view id = {}) const;

  private:
    struct Handle;
    std::filesystem::path file_;
    std::unique_ptr<Handle> handle_;
    double width_ = 0;
    double height_ = 0;
};

}  // namespace pack
