#pragma once
// The registry of day statuses: everything a day status shows by, named
// once per status (the code itself in timeobject/attendance/daystatus.h):
// its caption (Thai, translated, and the English the English time card
// prints), its short letter and the colour of its row in the time card grid.
// The grid, the reports and the daily report ask it; a status added to its
// table shows everywhere. Codes outside it (0, 255, -1) have no entry and no
// caption.

#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <memory>
#include <optional>
#include <vector>

class TVLMSpecWorkFlag {
public:
    virtual ~TVLMSpecWorkFlag() = default;
    // Stores the code and fills caption and letter from the table.
    void SetCode(int code);
    int GetCode() const { return m_code; }
    quint8 GetCodeByte() const { return m_codeByte; }
    bool HasCode(int code) const { return m_code == code; }
    // Translated through the application's translator; Thai as written.
    QString GetCaption() const;
    // The caption as written, whatever language the program speaks (a Thai report's).
    QString GetThaiCaption() const;
    QString GetEnglishCaption() const;
    QString GetLetter() const;
    // The background of its row in the time card grid, 0xRRGGBB; none when
    // the row keeps its colour.
    std::optional<quint32> GetRowColour() const { return m_rowColour; }

private:
    int m_code = 0;
    quint8 m_codeByte = 0;
    const char *m_caption = nullptr;
    const char *m_englishCaption = nullptr;
    const char *m_letter = nullptr;
    std::optional<quint32> m_rowColour;
};

class TVLMSpecWorkFlags {
public:
    virtual ~TVLMSpecWorkFlags() = default;
    virtual std::unique_ptr<TVLMSpecWorkFlag> ItemClass() const { return std::make_unique<TVLMSpecWorkFlag>(); }
    TVLMSpecWorkFlag &Add();
    // One entry per status of the table, in its order.
    void LoadAll();
    int GetCount() const { return int(m_items.size()); }
    const TVLMSpecWorkFlag &GetItem(int index) const { return *m_items.at(size_t(index)); }
    const TVLMSpecWorkFlag *FindByCode(int code) const;

private:
    std::vector<std::unique_ptr<TVLMSpecWorkFlag>> m_items;
};

// The process-wide registry, filled on first use.
const TVLMSpecWorkFlags &GetSpecWorkFlags();
