// The characters of the classic symbol faces: for each face, the Unicode
// character each of its codes 0x20–0xFF stands for. Data only; which text
// is recoded with them is symbol_faces.h's.
#pragma once

#include <cstdint>

namespace pixblock::metafile {

enum class SymbolFace { Symbol, Wingdings, Wingdings2, Wingdings3, Webdings };

// The character the face draws for code, or 0 where it draws none (codes
// below 0x20, and those the face leaves empty or that have no character).
char32_t SymbolFaceCharacter(SymbolFace face, std::uint8_t code);

}  // namespace pixblock::metafile
