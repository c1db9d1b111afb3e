#pragma once
// A save refused because another user changed or deleted one of its rows
// since this desk read it: nothing of the save was written. The record is
// named as the user knows it (its code and name, else its key). The
// message is the user's text in the program's language once a library with
// a dictionary has set how it reads (setText); without one it is English.

#include "dataset/rows/databaseerror.h"

#include <functional>

class EChangedMeanwhile : public EDatabaseError {
public:
    EChangedMeanwhile(const QString &table, const QString &record);
    const QString &table() const { return m_table; }
    const QString &record() const { return m_record; }

    // How the message reads, from the record's name.
    using Text = std::function<QString(const QString &record)>;
    static void setText(Text text);

private:
    QString m_table;
    QString m_record;
};
