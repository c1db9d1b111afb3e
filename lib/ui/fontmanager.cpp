/*
 * Builds the program's default font and checks whether a font can draw a text. StandardFont takes
 * the first installed family from kThaiFontFamilies, and TdmFontManager applies a chosen font to
 * the whole application.
 */
#include "ui/fontmanager.h"
#include "ui/uiparameters.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QRawFont>
#include <QtWidgets/QApplication>

QFont StandardFont()
{
    const QStringList installed = QFontDatabase::families();
    QFont font;
    // The list order is the preference; if no family is installed, the font keeps Qt's default
    // family.
    for (const char *family : kronivo::ui::kThaiFontFamilies) {
        if (installed.contains(QString::fromLatin1(family), Qt::CaseInsensitive)) {
            font.setFamily(QString::fromLatin1(family));
            break;
        }
    }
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
    // Whitespace and control characters are skipped because they need no glyph, so an empty or
    // blank text counts as covered.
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
