/*
 * Keeps a list of languages: Thai first with no dictionary, then each other known language that
 * has a Langfile_<code>.qm in the given folder or an embedded kronivo_<code>.qm. At most one
 * QTranslator is installed, for the current language. SetLanguageIndex loads the new translator
 * before removing the old one, delivers the LanguageChange events and emits languageChanged. The
 * free functions derive the dictionary folder from the program path and move the language to and
 * from a TVLMLangConfig.
 */
#include "ui/langman.h"
#include "ui/langconfig.h"
#include "ui/promptservice.h"
#include "ui/uiparameters.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTranslator>

using namespace kronivo::ui;

namespace {
// One row of the built-in language table; the Thai row is always kept, the others only when a
// dictionary is found.
struct KnownLanguage
{
    int primaryId;
    const char *code;
    const char *name;
};
// Thai first: it is the native language of every text.
constexpr KnownLanguage kKnownLanguages[] = {
    {kLangThai, "th", "ไทย (Thai)"},
    {kLangEnglish, "en", "English"},
};
constexpr const char *kEmbeddedDictionaryPrefix = ":/kronivo/lang/kronivo_";
} // namespace

namespace kronivo {
QString programHome()
{
    const QString home = qEnvironmentVariable("KRONIVO_HOME");
    if (!home.isEmpty())
        return home;
    return QCoreApplication::applicationDirPath();
}
} // namespace kronivo

QString GetLangFolder()
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // E.g. program /opt/x/report with no KRONIVO_HOME gives /opt/x/Lang/report.
    return QDir(kronivo::programHome()).filePath(QStringLiteral("Lang/") + program);
}

QString GetLangFileName(const QString &code)
{
    return QDir(GetLangFolder()).filePath(QStringLiteral("Langfile_%1.qm").arg(code));
}

TVLMLangMan::TVLMLangMan(const QString &folder, bool useEmbedded, QObject *parent)
    : QObject(parent)
{
    for (const KnownLanguage &known : kKnownLanguages) {
        Language language{known.primaryId, 1, QString::fromLatin1(known.code), QString::fromUtf8(known.name), {}};
        // Thai is first and never skipped, so index 0 is always Thai with an empty dictionary
        // path.
        if (known.primaryId != kLangThai) {
            const QString file = QDir(folder).filePath(QStringLiteral("Langfile_%1.qm").arg(language.code));
            const QString embedded = QString::fromLatin1(kEmbeddedDictionaryPrefix) + language.code + QStringLiteral(".qm");
            // The folder's file wins over the embedded one; an empty folder is skipped rather than
            // resolved against the current directory.
            if (!folder.isEmpty() && QFileInfo::exists(file))
                language.dictionary = file;
            else if (useEmbedded && QFileInfo::exists(embedded))
                language.dictionary = embedded;
            else
                continue;
        }
        m_languages.append(language);
    }
}

TVLMLangMan::~TVLMLangMan()
{
    // The manager may outlive the application object when held by the function-local static in
    // GetLangMan.
    if (m_translator && QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_translator.get());
}

int TVLMLangMan::IndexOfLanguage(int primaryId, int subId) const
{
    for (int i = 0; i < m_languages.size(); ++i) {
        if (m_languages[i].primaryId == primaryId && (subId == -1 || m_languages[i].subId == subId))
            return i;
    }
    return -1;
}

int TVLMLangMan::GetLanguageID() const
{
    return m_languages.value(m_current).primaryId;
}

bool TVLMLangMan::IsLanguageAvailable(int index) const
{
    if (index < 0 || index >= m_languages.size())
        return false;
    if (m_languages[index].dictionary.isEmpty())
        return true;
    QTranslator probe;
    return probe.load(m_languages[index].dictionary);
}

bool TVLMLangMan::SetLanguageID(int primaryId)
{
    return SetLanguageIndex(IndexOfLanguage(primaryId));
}

bool TVLMLangMan::SetLanguageIndex(int index)
{
    if (!IsLanguageAvailable(index))
        return false;
    // Availability is checked first, so re-selecting the current language still fails if its
    // dictionary no longer loads.
    if (index == m_current)
        return true;
    std::unique_ptr<QTranslator> next;
    if (!m_languages[index].dictionary.isEmpty()) {
        next = std::make_unique<QTranslator>();
        // Loading before removing the old translator keeps the current language intact when the
        // new file fails.
        if (!next->load(m_languages[index].dictionary))
            return false;
    }
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    m_translator = std::move(next);
    m_current = index;
    if (m_translator)
        QCoreApplication::installTranslator(m_translator.get());
    // Deliver the posted change now, so every open form speaks the new
    // language when this returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    emit languageChanged(GetLanguageID());
    return true;
}

int TVLMLangMan::ShowLanguageDialog()
{
    if (!HasLanguages()) {
        kronivo::showInformation(tr("Multi-language feature is not available"));
        return -1;
    }
    kronivo::ChoiceRequest request;
    request.title = tr("Select Language");
    for (const Language &language : m_languages)
        request.options.append(language.name);
    request.current = m_current;
    const int chosen = kronivo::prompts().choose(request);
    if (chosen < 0)
        return -1;
    // The chosen index is returned even when the switch itself fails.
    SetLanguageIndex(chosen);
    return chosen;
}

TVLMLangMan &GetLangMan()
{
    // Built on first call; the folder comes from the program path, which Qt reports only once the
    // application object exists.
    static const std::unique_ptr<TVLMLangMan> manager = std::make_unique<TVLMLangMan>(GetLangFolder(), true);
    return *manager;
}

bool ApplyLangConfig(TVLMLangMan &langMan, const TVLMLangConfig &config)
{
    // English is tried only when the configured language cannot be set; with both failing, the
    // current language stays and false is returned.
    return langMan.SetLanguageID(config.PrimaryLangID()) || langMan.SetLanguageID(kLangEnglish);
}

void StoreLangConfig(const TVLMLangMan &langMan, TVLMLangConfig &config)
{
    config.SetPrimaryLangID(langMan.GetLanguageID());
}
