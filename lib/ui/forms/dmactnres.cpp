/*
 * Loads two icon lists, one per style, and keeps the module as a direct child of the application
 * object named kModuleName. Find looks it up by that name, and Create returns the one found rather
 * than making a second. ImageIndexOf maps an action's dynamic type to a position that is valid in
 * both lists.
 */
#include "ui/forms/dmactnres.h"

#include "dataset/binding/dataactions.h"
#include "dataset/binding/datamanager.h"

#include <QtCore/QCoreApplication>

namespace {
const QString kModuleName = QStringLiteral("DMActnRes");

// Entry i is read from the file numbered i, so the list always has iiCount entries, and each
// ImageIndex value is a position in it.
QList<QIcon> loadImages(const QString &style)
{
    QList<QIcon> images;
    for (int i = 0; i < TDMActnRes::iiCount; ++i)
        images.append(QIcon(QStringLiteral(":/kronivo/actions/%1/%2.png").arg(style).arg(i)));
    return images;
}
} // namespace

TDMActnRes::TDMActnRes(QObject *parent)
    : QObject(parent)
    , m_classic(loadImages(QStringLiteral("classic")))
    , m_current(loadImages(QStringLiteral("current")))
{
    setObjectName(kModuleName);
}

TDMActnRes *TDMActnRes::Create()
{
    if (TDMActnRes *existing = Find())
        return existing;
    // Only parenting to the application instance lets Find see the module; with no instance, each
    // call makes a new, unparented one.
    return new TDMActnRes(QCoreApplication::instance());
}

TDMActnRes *TDMActnRes::Find()
{
    auto *app = QCoreApplication::instance();
    // Only direct children named kModuleName are searched, so a module parented elsewhere is not
    // found.
    return app ? app->findChild<TDMActnRes *>(kModuleName, Qt::FindDirectChildrenOnly) : nullptr;
}

int TDMActnRes::ImageIndexOf(const TVLMDataManagerAction &action)
{
    // The order of the checks does not matter: no kind derives from another.
    if (dynamic_cast<const TVLMDataManInsert *>(&action))
        return iiInsert;
    if (dynamic_cast<const TVLMDataManEdit *>(&action))
        return iiEdit;
    if (dynamic_cast<const TVLMDataManUpdate *>(&action))
        return iiUpdate;
    if (dynamic_cast<const TVLMDataManCancel *>(&action))
        return iiCancel;
    if (dynamic_cast<const TVLMDataManDelete *>(&action))
        return iiDelete;
    if (dynamic_cast<const TVLMDataManFirst *>(&action))
        return iiFirst;
    if (dynamic_cast<const TVLMDataManPrev *>(&action))
        return iiPrior;
    if (dynamic_cast<const TVLMDataManNext *>(&action))
        return iiNext;
    if (dynamic_cast<const TVLMDataManLast *>(&action))
        return iiLast;
    // Any other kind of action gets -1, which is no position in either list.
    return -1;
}
