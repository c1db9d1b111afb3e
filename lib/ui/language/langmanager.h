#pragma once
// The language module the start-up creates: applies the configured language,
// opens the language dialog on F8 anywhere in the program, writes the
// language the user chooses in that dialog (F8 or a program's own language
// action) at once, and stores the current language back into the
// configuration when it is destroyed.
#include <QtCore/QObject>

#include <functional>

class TVLMLangConfig;
class TVLMLangMan;

class TdmLangManager : public QObject {
    Q_OBJECT
public:
    explicit TdmLangManager(QObject *parent = nullptr, TVLMLangMan *langMan = nullptr);
    ~TdmLangManager() override;

    // Writes the settings that hold the attached config; false with *error
    // (why) when they could not be written.
    using SettingsWrite = std::function<bool(QString *error)>;

    // Attaches the config (applying it) and what writes it when the user
    // chooses a language. A choice that cannot be written is said; the
    // language stays for this run, and the config keeps the stored language,
    // so that it is not written at the end either.
    void SetLangConfig(TVLMLangConfig *config, SettingsWrite write = {});
    TVLMLangConfig *LangConfig() const { return m_config; }
    void StoreConfig();
    int ShowLanguageDialog();
    TVLMLangMan &LangMan() const { return *m_langMan; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void WriteChosenLanguage();

    TVLMLangMan *m_langMan;
    TVLMLangConfig *m_config = nullptr;
    SettingsWrite m_write;
    bool m_choiceNotStored = false;
    bool m_inDialog = false;
};
