#pragma once
// The process-wide language manager. User texts are written in Thai (the
// native language, shown without a dictionary); other languages come from
// Qt Linguist dictionaries "<name>_<code>.qm" (the suite's is
// "Langfile_<code>.qm"; a program may add its own) in "Lang/<program file
// name>/" beside the program (KRONIVO_HOME overrides the program folder), else
// the dictionaries embedded in the program under ":/kronivo/lang". Switching
// installs them, and every open form re-translates itself
// (TVLMBasicForm::Translate).
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <memory>
#include <vector>

class QTranslator;
class TVLMLangConfig;

class TVLMLangMan : public QObject {
    Q_OBJECT
public:
    struct Language {
        int primaryId = 0;
        int subId = 0;
        QString code;             // "th", "en"
        QString name;             // as shown in the language dialog
        QStringList dictionaries; // .qm paths (files or resources); none for the native language
    };

    // A manager over the dictionaries of `folder`; the embedded ones fill in
    // the languages the folder lacks when `useEmbedded` is set.
    TVLMLangMan(const QString &folder, bool useEmbedded, QObject *parent = nullptr);
    ~TVLMLangMan() override;

    int LanguageCount() const { return int(m_languages.size()); }
    Language GetLanguage(int index) const { return m_languages.value(index); }
    int IndexOfLanguage(int primaryId, int subId = -1) const;
    int GetLanguageID() const;
    bool IsLanguageAvailable(int index) const;
    bool SetLanguageID(int primaryId);
    bool SetLanguageIndex(int index);
    // True when there is anything to switch to besides the native language.
    bool HasLanguages() const { return m_languages.size() > 1; }
    // The language dialog (through the prompt service); the index chosen, -1 on Cancel.
    int ShowLanguageDialog();
    // A text in a language of the manager's, whichever the program speaks
    // now (a report printed in a language of its own): the native text for
    // Thai, and wherever a dictionary has no translation.
    QString TranslateInto(int primaryId, const char *context, const char *source);

signals:
    void languageChanged(int primaryId);
    // The user chose a language in the language dialog and it is now the
    // program's (after languageChanged, when it changed).
    void languageChosen(int primaryId);

private:
    struct Dictionary;
    static std::unique_ptr<Dictionary> LoadDictionary(const QString &path);

    QList<Language> m_languages;
    int m_current = 0;
    std::vector<std::unique_ptr<Dictionary>> m_translators;
    // Dictionaries of languages other than the current one, read when a text is first asked in them.
    std::vector<std::pair<int, std::vector<std::unique_ptr<Dictionary>>>> m_otherLanguages;
};

// The folder of the program's dictionaries: "<home>/Lang/<program file name>".
QString GetLangFolder();
// The dictionary file of one language code in that folder.
QString GetLangFileName(const QString &code);
// The process-wide manager, created on first use with the default lookup.
TVLMLangMan &GetLangMan();
// The text in a language through the process-wide manager.
QString TranslateInto(int primaryId, const char *context, const char *source);

// Applies the configured language, else English; answers whether one was set.
bool ApplyLangConfig(TVLMLangMan &langMan, const TVLMLangConfig &config);
void StoreLangConfig(const TVLMLangMan &langMan, TVLMLangConfig &config);

namespace kronivo {
// The folder the design puts beside the program: KRONIVO_HOME when set.
QString programHome();
} // namespace kronivo
