#pragma once
// Our file of laid-out pages: the stored layout previews of the report hub,
// and the pages of a run on their way to the preview window, which reads
// one page at a time however long the report is (and from the first page
// on, while the run goes on).
//
// Layout (QDataStream, big-endian, Qt 6.4 format):
//   "KRNVPAGE" version(quint32 = 1) title(QString)
//   page*      each: quint32 byte length, then the page
//   index      quint64 offset of every page
//   trailer    quint32 page count, quint64 index offset, "KRNVEND!"
// Readers check the magic words, the version and every count and offset
// against the file's size before trusting them.

#include "reportengine/layout/page.h"

#include "zu/files/zuatomicfile.h"
#include <QtCore/QFile>

#include <memory>

namespace kronivo::report {

class PageFileWriter : public PageSink {
public:
    explicit PageFileWriter(const QString &fileName);
    bool begin(const QString &title) override;
    bool addPage(const Page &page) override;
    bool finish() override;
    QString errorString() const override { return m_file.errorString(); }

private:
    bool written(const QDataStream &out);
    AtomicFileReplacement m_file;
    std::vector<quint64> m_offsets;
};

// The page file of a report run, written as the layout finishes each page
// and readable at the same time: the preview shows the first pages while
// the rest are still being laid out. After finish() it is a complete page
// file (PageFileReader reads it). No atomic save: it lives in the run's
// temporary folder.
class LivePageFile : public PageSink, public PageSource {
public:
    explicit LivePageFile(const QString &fileName);
    bool begin(const QString &title) override;
    bool addPage(const Page &page) override;
    bool finish() override;
    QString errorString() const override { return m_error; }

    // The pages written so far.
    int pageCount() const override { return int(m_offsets.size()); }
    Page page(int index) const override;

private:
    bool written(const QDataStream &out);
    bool fail(const QString &reason);
    QFile m_out;
    mutable QFile m_in;
    std::vector<quint64> m_offsets;
    quint64 m_pagesEnd = 0; // where the next page (or the index) starts
    QString m_error;
};

class PageFileReader : public PageSource {
public:
    // Null with *error when the file is missing or is not a page file.
    static std::unique_ptr<PageFileReader> open(const QString &fileName, QString *error = nullptr);

    int pageCount() const override { return int(m_offsets.size()); }
    Page page(int index) const override;
    QString title() const { return m_title; }

private:
    PageFileReader() = default;
    mutable QFile m_file;
    std::vector<quint64> m_offsets;
    quint64 m_indexOffset = 0;
    QString m_title;
};

// The page's bytes as the file holds them, and back (false for bytes that
// are not a valid page).
QByteArray encodePage(const Page &page);
bool decodePage(const QByteArray &bytes, Page *page);

} // namespace kronivo::report
