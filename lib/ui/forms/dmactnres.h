#pragma once
// The images of the data actions, in two styles: the classic full-colour set
// and the current flat one (both embedded from the Adwaita icon theme). The
// start-up shell makes the application's one module; data-entry windows look
// it up when they are first shown.

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtGui/QIcon>

class TVLMDataManagerAction;

class TDMActnRes : public QObject {
    Q_OBJECT
public:
    // Positions in both image lists.
    enum ImageIndex : int { iiInsert, iiEdit, iiUpdate, iiCancel, iiDelete, iiFirst, iiPrior, iiNext, iiLast, iiCount };

    explicit TDMActnRes(QObject *parent = nullptr);

    const QList<QIcon> &ImgListClassic() const { return m_classic; }
    const QList<QIcon> &ImgList() const { return m_current; }

    // The application's module, named "DMActnRes"; made when missing.
    static TDMActnRes *Create();
    // The application's module; nullptr before the start-up made it.
    static TDMActnRes *Find();

    // The image of a data action of the standard kinds; -1 for other kinds.
    static int ImageIndexOf(const TVLMDataManagerAction &action);

private:
    QList<QIcon> m_classic;
    QList<QIcon> m_current;
};
