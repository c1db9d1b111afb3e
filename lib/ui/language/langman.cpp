/*
 * Lists the languages the program can speak: Thai first with no dictionary, then each other known
 * language with every *_<code>.qm found beside the program, or else embedded. The current
 * language's dictionaries are installed as QTranslators. A Dictionary pairs a translator with the
 * bytes it reads, and LoadDictionary makes each one. SetLanguageIndex swaps the installed set and
 * pushes the LanguageChange through. TranslateInto serves other languages from dictionaries cached
 * per language on first use, without installing them.
 */
#include "ui/language/langman.h"
#include "framework/settings/appsettings.h"
#include "ui/prompts/promptservice.h"
#include "ui/uiparameters.h"
#include "zu/files/zureadfile.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTranslator>

#include <algorithm>
#include <iterator>

using namespace kronivo::ui;

namespace {
struct KnownLanguage {
    int primaryId;
    const char *code;
    const char *name;
};
// Thai first: it is the native language of every text.
constexpr KnownLanguage kKnownLanguages[] = {
    {kLangThai, "th", "ไทย (Thai)"},
    {kLangEnglish, "en", "English"},
};
constexpr const char *kEmbeddedDictionaryFolder = ":/kronivo/lang";

// A dictionary is some hundred kilobytes; one far longer is no dictionary.
constexpr qint64 kMaxDictionaryBytes = 16 * 1024 * 1024;

// Every file matching *_<code>.qm, sorted by name: for code en, Langfile_en.qm comes before
// Report_en.qm. An empty folder yields nothing instead of listing the current directory.
QStringList dictionariesIn(const QString &folder, const QString &code)
{
    if (folder.isEmpty())
        return {};
    QStringList paths;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*_%1.qm").arg(code)}, QDir::Files, QDir::Name))
        paths.append(dir.filePath(name));
    return paths;
}
} // namespace

// A dictionary and the bytes it was read from, which it keeps reading.
struct TVLMLangMan::Dictionary {
    // Members are destroyed in reverse order, so the translator goes before the bytes it points
    // into.
    QByteArray bytes;
    QTranslator translator;
};

// The embedded ones are the program's own; a file beside the program is
// read only when it is a regular file (a pipe in Lang/ would hold the
// program at the language switch).
std::unique_ptr<TVLMLangMan::Dictionary> TVLMLangMan::LoadDictionary(const QString &path)
{
    auto dictionary = std::make_unique<Dictionary>();
    if (path.startsWith(QLatin1String(":/")))
        return dictionary->translator.load(path) ? std::move(dictionary) : nullptr;
    kronivo::FileReadResult file = kronivo::readRegularFile(path, kMaxDictionaryBytes);
    if (!file.ok()) {
        qWarning("%s", qPrintable(file.error));
        // The read error is logged and the dictionary counts as not loadable.
        return nullptr;
    }
    dictionary->bytes = std::move(file.bytes);
    const auto *data = reinterpret_cast<const uchar *>(dictionary->bytes.constData());
    // The third argument is the directory QTranslator resolves the dictionary's dependencies
    // against.
    return dictionary->translator.load(data, int(dictionary->bytes.size()), QFileInfo(path).absolutePath())
               ? std::move(dictionary)
               : nullptr;
}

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
        // Thai is first and never skipped, so index 0, m_current's starting value, is always Thai.
        if (known.primaryId != kLangThai) {
            // The folder beside the program wins; the embedded ones are the fall-back.
            language.dictionaries = dictionariesIn(folder, language.code);
            // A folder holding any dictionary for a code replaces the embedded set for that code
            // entirely; the two are not merged.
            if (language.dictionaries.isEmpty() && useEmbedded)
                language.dictionaries = dictionariesIn(QString::fromLatin1(kEmbeddedDictionaryFolder), language.code);
            if (language.dictionaries.isEmpty())
                continue;
        }
        m_languages.append(language);
    }
}

TVLMLangMan::~TVLMLangMan()
{
    // The manager may outlive the application object when held by GetLangMan's function-local
    // static.
    if (QCoreApplication::instance()) {
        for (const auto &dictionary : m_translators)
            QCoreApplication::removeTranslator(&dictionary->translator);
    }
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
    // Each dictionary is loaded as a probe and discarded; one failure makes the whole language
    // unavailable.
    for (const QString &path : m_languages[index].dictionaries) {
        if (!LoadDictionary(path))
            return false;
    }
    return true;
}

bool TVLMLangMan::SetLanguageID(int primaryId)
{
    return SetLanguageIndex(IndexOfLanguage(primaryId));
}

bool TVLMLangMan::SetLanguageIndex(int index)
{
    if (!IsLanguageAvailable(index))
        return false;
    // Availability is checked first, so re-choosing the current language still fails when its
    // files no longer load.
    if (index == m_current)
        return true;
    std::vector<std::unique_ptr<Dictionary>> next;
    for (const QString &path : m_languages[index].dictionaries) {
        std::unique_ptr<Dictionary> dictionary = LoadDictionary(path);
        if (!dictionary)
            return false;
        next.push_back(std::move(dictionary));
    }
    for (const auto &dictionary : m_translators)
        QCoreApplication::removeTranslator(&dictionary->translator);
    m_translators = std::move(next);
    m_current = index;
    // Qt searches translators newest first, so the dictionary last by name wins where several
    // translate the same text.
    for (const auto &dictionary : m_translators)
        QCoreApplication::installTranslator(&dictionary->translator);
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
    // languageChosen only follows a successful switch, but the chosen index is returned either
    // way.
    if (SetLanguageIndex(chosen))
        emit languageChosen(GetLanguageID());
    return chosen;
}

QString TVLMLangMan::TranslateInto(int primaryId, const char *context, const char *source)
{
    const QString native = QString::fromUtf8(source);
    // Thai and a null source give the source itself, converted from UTF-8.
    if (primaryId == kLangThai || !source)
        return native;
    if (primaryId == GetLanguageID())
        return QCoreApplication::translate(context, source);
    auto spoken = std::find_if(m_otherLanguages.begin(), m_otherLanguages.end(),
                               [primaryId](const auto &entry) { return entry.first == primaryId; });
    if (spoken == m_otherLanguages.end()) {
        std::vector<std::unique_ptr<Dictionary>> dictionaries;
        // An unknown id gives index -1 and an empty dictionary list, so it is cached with none and
        // always yields the native text.
        const int index = IndexOfLanguage(primaryId);
        for (const QString &path : m_languages.value(index).dictionaries)
            if (std::unique_ptr<Dictionary> dictionary = LoadDictionary(path))
                dictionaries.push_back(std::move(dictionary));
        m_otherLanguages.emplace_back(primaryId, std::move(dictionaries));
        spoken = std::prev(m_otherLanguages.end());
    }
    // Here the first dictionary by name with a non-empty translation wins.
    for (const auto &dictionary : spoken->second) {
        const QString text = dictionary->translator.translate(context, source);
        if (!text.isEmpty())
            return text;
    }
    return native;
}

QString TranslateInto(int primaryId, const char *context, const char *source)
{
    return GetLangMan().TranslateInto(primaryId, context, source);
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
    // language stays and false is returned.
    return langMan.SetLanguageID(config.PrimaryLangID) || langMan.SetLanguageID(kLangEnglish);
}

void StoreLangConfig(const TVLMLangMan &langMan, TVLMLangConfig &config)
{
    config.PrimaryLangID = langMan.GetLanguageID();
}
