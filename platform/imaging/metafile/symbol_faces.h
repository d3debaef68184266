// Text set in a classic symbol face this machine lacks: Wingdings,
// Wingdings 2 and 3 and Webdings, which no free system carries, and Symbol
// where neither it nor a metric-compatible face with its encoding is
// installed. Such a face's codes stand for pictures and signs, not for the
// Latin letters a substitute text face would draw for them, so they are
// recoded to the Unicode characters they stand for and drawn in an
// installed face that has those (SymbolDrawingFamily). Where the face is
// installed, its codes go to it unchanged. Leaves out other symbol faces
// (Marlett, MT Extra and the like): they draw as their codes.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/imaging/metafile/device_context.h"
#include "platform/imaging/metafile/symbol_face_tables.h"

namespace pixblock::metafile {

// The face recoded characters are drawn in (Debian's fonts-symbola), the
// one free face with the symbols Unicode took from these faces.
inline constexpr const char* SymbolDrawingFamily = "Symbola";

// The symbol face the font names (in any case) with SYMBOL_CHARSET or
// DEFAULT_CHARSET, when none of the installed families stands for it; none
// for every other font.
std::optional<SymbolFace> MissingSymbolFace(const GdiFont& font, const QStringList& installedFamilies);
// The same against the families the font database has here.
std::optional<SymbolFace> MissingSymbolFace(const GdiFont& font);

// A run's codes as the face's codes: wide strings may carry them moved up
// into U+F020–U+F0FF, as Office writes them, and they come down to
// 0x20–0xFF; every other character stays as it is.
QString SymbolFaceCodes(const QString& text);

// What one of those codes draws: the character a code up to 0xFF stands for
// (empty where the face draws none), any other character itself.
QString SymbolFaceText(SymbolFace face, char16_t code);

}  // namespace pixblock::metafile
