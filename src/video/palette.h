// The palette a bitmap may carry. The screen update draws colour words straight from palette RAM and
// never reads one; a bitmap only holds its counted reference.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace video {

inline constexpr std::uint32_t kOpaqueBlack = 0xFF000000;

class palette_t {
  public:
    palette_t(std::uint32_t colours, std::uint32_t groups)
        : m_entries(static_cast<std::size_t>(colours) * groups, kOpaqueBlack),
          m_colours(colours),
          m_groups(groups) {}

    std::uint32_t num_colors() const { return m_colours; }
    std::uint32_t num_groups() const { return m_groups; }
    std::uint32_t entry_color(std::uint32_t index) const { return m_entries.at(index); }
    void entry_set_color(std::uint32_t index, std::uint32_t colour) { m_entries.at(index) = colour; }

  private:
    std::vector<std::uint32_t> m_entries;  // groups × colours, every entry opaque black at first
    std::uint32_t m_colours;
    std::uint32_t m_groups;
};

// A counted reference: a bitmap that takes the palette shares it with whoever allocated it.
using palette_ref = std::shared_ptr<palette_t>;

inline palette_ref palette_alloc(std::uint32_t colours, std::uint32_t groups) {
    return std::make_shared<palette_t>(colours, groups);
}

}  // namespace video
