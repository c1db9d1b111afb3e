#pragma once
// The column captions a window cuts: a visible grid column narrower than
// its caption needs, as the operator meets it after switching the language
// (an English caption longer than the Thai one the width was made for).
// Header only, like thaitexts.h: the support library itself links no widgets.
#include <QtCore/QStringList>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QWidget>

namespace kronivo::test {

// "<caption>: <width> of <needed> px" for each cut caption of the window's
// visible horizontal headers; a stretched last column is as wide as the
// grid leaves it and is not counted.
inline QStringList clippedCaptionsOf(QWidget &window)
{
    QStringList clipped;
    for (QHeaderView *header : window.findChildren<QHeaderView *>()) {
        if (header->orientation() != Qt::Horizontal || !header->isVisibleTo(&window) || !header->model())
            continue;
        const int last = header->logicalIndex(header->count() - 1);
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section) || (header->stretchLastSection() && section == last))
                continue;
            const int needed = header->sectionSizeHint(section);
            if (header->sectionSize(section) < needed)
                clipped << QStringLiteral("%1: %2 of %3 px")
                               .arg(header->model()->headerData(section, Qt::Horizontal).toString())
                               .arg(header->sectionSize(section))
                               .arg(needed);
        }
    }
    return clipped;
}

} // namespace kronivo::test
