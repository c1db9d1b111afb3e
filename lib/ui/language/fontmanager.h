#pragma once
// The application's default font: a Thai-capable sans family at 8 points,
// given to every window and message box created afterwards.
#include <QtCore/QObject>
#include <QtGui/QFont>

// The standard font: the first installed Thai-capable family, 8 points.
QFont StandardFont();
// Whether the font has a glyph for every character of the text.
bool FontCoversText(const QFont &font, const QString &text);

class TdmFontManager : public QObject {
    Q_OBJECT
public:
    static TdmFontManager &Instance();

    void SetDefaultFont(const QFont &font);
    QFont DefaultFont() const { return m_font; }

private:
    TdmFontManager() = default;
    QFont m_font;
};
