#pragma once

namespace engine {

// The factors of a blend equation result = src * srcFactor + dst * dstFactor,
// with every colour premultiplied by alpha.
enum class BlendFactor {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstAlpha,
    OneMinusDstAlpha,
    DstColor,
    OneMinusDstColor,
};

struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

    constexpr bool operator==(const BlendFunc&) const = default;

    // Normal drawing of premultiplied pictures.
    static constexpr BlendFunc alphaPremultiplied() {
        return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
    }
    // Light that adds up (particles).
    static constexpr BlendFunc additive() { return {BlendFactor::One, BlendFactor::One}; }
    // Straight-alpha pairs; our pictures are premultiplied, so these draw as
    // their premultiplied counterparts.
    static constexpr BlendFunc alphaNonPremultiplied() {
        return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
    }
    static constexpr BlendFunc disable() { return {BlendFactor::One, BlendFactor::Zero}; }
};

} // namespace engine
