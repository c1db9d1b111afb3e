/*
 * Builds the standard Thai-capable font, tests a text's glyph coverage, and holds the process-wide
 * default font, which SetDefaultFont also makes the application font.
 */
#include "ui/language/fontmanager.h"
#include "ui/uiparameters.h"
#include "zu/values/zuthaifonts.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QRawFont>
#include <QtWidgets/QApplication>

QFont StandardFont()
{
    QFont font;
    const QString family = kronivo::PreferredThaiFontFamily(QFontDatabase::families());
    // With no preferred family installed, the default family stays.
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPointSize(kronivo::ui::kDefaultFontPointSize);
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

bool FontCoversText(const QFont &font, const QString &text)
{
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return false;
    // UCS-4 checks characters outside the Basic Multilingual Plane whole rather than as surrogate
    // halves; empty text counts as covered.
    for (char32_t ch : text.toUcs4()) {
        if (QChar::isSpace(ch) || QChar::category(ch) == QChar::Other_Control)
            continue;
        if (!raw.supportsCharacter(ch))
            return false;
    }
    return true;
}

TdmFontManager &TdmFontManager::Instance()
{
    static TdmFontManager manager;
    return manager;
}

void TdmFontManager::SetDefaultFont(const QFont &font)
{
    m_font = font;
    QApplication::setFont(m_font);
}
