#pragma once
// The translation component of the older windows (the administration tools
// and the compact enrolment program): owned by one window, it translates the
// window's user texts by looking each one up in a named dictionary, instead
// of the window setting its texts through tr() by language.
//
// Texts are written in Thai where the window is built; the translator keeps
// that source text of every property it translates, so switching back and
// forth never translates a translation. "Caption" stands for the shown
// texts (window title, text, title), "Description" for tool tips and status
// tips. Before each property it asks the restrict hook.
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <functional>

class TVLMLangTranslator : public QObject {
    Q_OBJECT
public:
    enum Option { ivtoAutoTranslate = 0x1, ivtoCheckFont = 0x2, ivtoAutoOpen = 0x4 };

    // Watches `form` for language and locale changes; a child of it.
    explicit TVLMLangTranslator(QWidget *form);

    QString DictionaryName = QStringLiteral("Kronivo");
    QStringList TargetProperties = {QStringLiteral("Caption"), QStringLiteral("Description")};
    int Options = ivtoAutoTranslate;

    std::function<void(QObject *component, const QString &propertyName, bool &allowed)> OnRestrictProperty;
    std::function<void()> OnTranslate;
    std::function<void()> OnLanguageChange;
    std::function<void()> OnLocaleChange;

    // Whether the dictionary holds anything to translate into: a language
    // other than the native one is installed.
    bool HasDictionary() const;
    // Translates every target property of the form and its children.
    void Translate();
    // The dictionary's text for a source text (the source when it has none).
    QString Lookup(const QString &source) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void TranslateObject(QObject *object);
    void TranslateProperty(QObject *object, const char *qtProperty, const QString &designName);

    QPointer<QWidget> m_form;
};
