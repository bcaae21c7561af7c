#include "codepage437.h"

namespace sixbyte {
namespace {

// The characters of the bytes 128 to 255, in UTF-8, as the standard mapping of code page 437
// to Unicode gives them (0xE1 is the sharp s, 0xE6 the micro sign, 0xFF the no-break space).
constexpr std::string_view upperHalf[128] = {
    "\xC3\x87", "\xC3\xBC", "\xC3\xA9", "\xC3\xA2",  // 80 Ç ü é â
    "\xC3\xA4", "\xC3\xA0", "\xC3\xA5", "\xC3\xA7",  // 84 ä à å ç
    "\xC3\xAA", "\xC3\xAB", "\xC3\xA8", "\xC3\xAF",  // 88 ê ë è ï
    "\xC3\xAE", "\xC3\xAC", "\xC3\x84", "\xC3\x85",  // 8C î ì Ä Å
    "\xC3\x89", "\xC3\xA6", "\xC3\x86", "\xC3\xB4",  // 90 É æ Æ ô
    "\xC3\xB6", "\xC3\xB2", "\xC3\xBB", "\xC3\xB9",  // 94 ö ò û ù
    "\xC3\xBF", "\xC3\x96", "\xC3\x9C", "\xC2\xA2",  // 98 ÿ Ö Ü ¢
    "\xC2\xA3", "\xC2\xA5", "\xE2\x82\xA7", "\xC6\x92",  // 9C £ ¥ ₧ ƒ
    "\xC3\xA1", "\xC3\xAD", "\xC3\xB3", "\xC3\xBA",  // A0 á í ó ú
    "\xC3\xB1", "\xC3\x91", "\xC2\xAA", "\xC2\xBA",  // A4 ñ Ñ ª º
    "\xC2\xBF", "\xE2\x8C\x90", "\xC2\xAC", "\xC2\xBD",  // A8 ¿ ⌐ ¬ ½
    "\xC2\xBC", "\xC2\xA1", "\xC2\xAB", "\xC2\xBB",  // AC ¼ ¡ « »
    "\xE2\x96\x91", "\xE2\x96\x92", "\xE2\x96\x93", "\xE2\x94\x82",  // B0 ░ ▒ ▓ │
    "\xE2\x94\xA4", "\xE2\x95\xA1", "\xE2\x95\xA2", "\xE2\x95\x96",  // B4 ┤ ╡ ╢ ╖
    "\xE2\x95\x95", "\xE2\x95\xA3", "\xE2\x95\x91", "\xE2\x95\x97",  // B8 ╕ ╣ ║ ╗
    "\xE2\x95\x9D", "\xE2\x95\x9C", "\xE2\x95\x9B", "\xE2\x94\x90",  // BC ╝ ╜ ╛ ┐
    "\xE2\x94\x94", "\xE2\x94\xB4", "\xE2\x94\xAC", "\xE2\x94\x9C",  // C0 └ ┴ ┬ ├
    "\xE2\x94\x80", "\xE2\x94\xBC", "\xE2\x95\x9E", "\xE2\x95\x9F",  // C4 ─ ┼ ╞ ╟
    "\xE2\x95\x9A", "\xE2\x95\x94", "\xE2\x95\xA9", "\xE2\x95\xA6",  // C8 ╚ ╔ ╩ ╦
    "\xE2\x95\xA0", "\xE2\x95\x90", "\xE2\x95\xAC", "\xE2\x95\xA7",  // CC ╠ ═ ╬ ╧
    "\xE2\x95\xA8", "\xE2\x95\xA4", "\xE2\x95\xA5", "\xE2\x95\x99",  // D0 ╨ ╤ ╥ ╙
    "\xE2\x95\x98", "\xE2\x95\x92", "\xE2\x95\x93", "\xE2\x95\xAB",  // D4 ╘ ╒ ╓ ╫
    "\xE2\x95\xAA", "\xE2\x94\x98", "\xE2\x94\x8C", "\xE2\x96\x88",  // D8 ╪ ┘ ┌ █
    "\xE2\x96\x84", "\xE2\x96\x8C", "\xE2\x96\x90", "\xE2\x96\x80",  // DC ▄ ▌ ▐ ▀
    "\xCE\xB1", "\xC3\x9F", "\xCE\x93", "\xCF\x80",  // E0 α ß Γ π
    "\xCE\xA3", "\xCF\x83", "\xC2\xB5", "\xCF\x84",  // E4 Σ σ µ τ
    "\xCE\xA6", "\xCE\x98", "\xCE\xA9", "\xCE\xB4",  // E8 Φ Θ Ω δ
    "\xE2\x88\x9E", "\xCF\x86", "\xCE\xB5", "\xE2\x88\xA9",  // EC ∞ φ ε ∩
    "\xE2\x89\xA1", "\xC2\xB1", "\xE2\x89\xA5", "\xE2\x89\xA4",  // F0 ≡ ± ≥ ≤
    "\xE2\x8C\xA0", "\xE2\x8C\xA1", "\xC3\xB7", "\xE2\x89\x88",  // F4 ⌠ ⌡ ÷ ≈
    "\xC2\xB0", "\xE2\x88\x99", "\xC2\xB7", "\xE2\x88\x9A",  // F8 ° ∙ · √
    "\xE2\x81\xBF", "\xC2\xB2", "\xE2\x96\xA0", "\xC2\xA0",  // FC ⁿ ² ■, no-break space
};

}  // namespace

std::string_view codePage437CharacterAsUtf8(unsigned char byte) {
    return byte < 128 ? std::string_view() : upperHalf[byte - 128];
}

void appendCodePage437AsUtf8(std::string& out, std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 128) {
            out.push_back(c);
        } else {
            out.append(upperHalf[byte - 128]);
        }
    }
}

}  // namespace sixbyte
