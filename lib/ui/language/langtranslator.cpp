/*
 * Translates a form's texts through QCoreApplication::translate, using DictionaryName as the
 * context. The translator is a child of the form and filters its events: a LanguageChange runs
 * Translate (when ivtoAutoTranslate is set) and then the hooks. Translate visits the form and
 * every descendant widget or action. For each Qt property whose group is in TargetProperties, it
 * asks OnRestrictProperty, saves the first string it sees as a dynamic property, and sets the
 * property to that source's lookup.
 */
#include "ui/language/langtranslator.h"
#include "ui/language/langman.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QMetaProperty>
#include <QtGui/QAction>
#include <QtWidgets/QWidget>

namespace {

// The source text of a translated property is kept on the object under
// this prefix, so a new language starts from the source again.
constexpr const char *kSourcePrefix = "_kronivoSource_";

struct PropertyOfTarget {
    const char *qtProperty;
    const char *target;
};

// Maps Qt properties to the group names used in TargetProperties; with TargetProperties set to
// just "Caption", toolTip and statusTip are left alone.
constexpr PropertyOfTarget kProperties[] = {
    {"windowTitle", "Caption"},     {"text", "Caption"},        {"title", "Caption"},
    {"placeholderText", "Caption"}, {"toolTip", "Description"}, {"statusTip", "Description"},
};

} // namespace

TVLMLangTranslator::TVLMLangTranslator(QWidget *form)
    : QObject(form)
    , m_form(form)
{
    form->installEventFilter(this);
}

bool TVLMLangTranslator::HasDictionary() const
{
    // Language 0 is taken as the one the texts are written in, so while it is active there is
    // nothing to look up.
    return GetLangMan().GetLanguageID() != GetLangMan().GetLanguage(0).primaryId;
}

QString TVLMLangTranslator::Lookup(const QString &source) const
{
    if (source.isEmpty())
        return source;
    const QByteArray context = DictionaryName.toUtf8();
    const QByteArray text = source.toUtf8();
    return QCoreApplication::translate(context.constData(), text.constData());
}

void TVLMLangTranslator::Translate()
{
    if (!m_form)
        return;
    TranslateObject(m_form);
    const QList<QObject *> children = m_form->findChildren<QObject *>();
    for (QObject *child : children)
        TranslateObject(child);
    if (OnTranslate)
        OnTranslate();
}

void TVLMLangTranslator::TranslateObject(QObject *object)
{
    // Only widgets and actions are translated; the translator is itself one of the form's children
    // and is skipped.
    if (object == this || (!object->isWidgetType() && !qobject_cast<QAction *>(object)))
        return;
    for (const PropertyOfTarget &p : kProperties)
        if (TargetProperties.contains(QString::fromLatin1(p.target), Qt::CaseInsensitive))
            TranslateProperty(object, p.qtProperty, QString::fromLatin1(p.target));
}

void TVLMLangTranslator::TranslateProperty(QObject *object, const char *qtProperty, const QString &designName)
{
    const int index = object->metaObject()->indexOfProperty(qtProperty);
    if (index < 0 || !object->metaObject()->property(index).isWritable())
        return;
    bool allowed = true;
    if (OnRestrictProperty)
        OnRestrictProperty(object, designName, allowed);
    if (!allowed)
        return;
    const QByteArray sourceName = QByteArray(kSourcePrefix) + qtProperty;
    QVariant source = object->property(sourceName.constData());
    // With no saved source yet, only a non-empty string property is taken; it is saved once and
    // every later lookup starts from it. Example: text "A" is saved and becomes Lookup("A"), and a
    // later language switch looks up "A" again rather than the translation.
    if (!source.isValid()) {
        source = object->property(qtProperty);
        if (source.typeId() != QMetaType::QString || source.toString().isEmpty())
            return;
        object->setProperty(sourceName.constData(), source);
    }
    const QString translated = Lookup(source.toString());
    // Setting the property only when it differs avoids writing the same value again.
    if (object->property(qtProperty).toString() != translated)
        object->setProperty(qtProperty, translated);
}

bool TVLMLangTranslator::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form) {
        if (event->type() == QEvent::LanguageChange) {
            if (Options & ivtoAutoTranslate)
                Translate();
            if (OnLanguageChange)
                OnLanguageChange();
        } else if (event->type() == QEvent::LocaleChange && OnLocaleChange) {
            OnLocaleChange();
        }
    }
    // The base filter does not consume the event, so the form still receives its language and
    // locale changes.
    return QObject::eventFilter(watched, event);
}
