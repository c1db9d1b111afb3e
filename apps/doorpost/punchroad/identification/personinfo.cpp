/*
 * An employee item that also holds a decoded photo, read from the row's Photo column and carried
 * over by Assign.
 */
#include "doorpost/punchroad/identification/personinfo.h"

#include "dataset/rows/dataset.h"
#include "zu/objects/zuclassbuilder.h"

const ClassInfo &TVLMPersonInfo::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMPersonInfo>(QStringLiteral("TVLMPersonInfo"), TVLMEmpDataItem::staticClass()).build();
    return cls;
}

void TVLMPersonInfo::LoadFromDataset(TDataSet &dataSet)
{
    TVLMEmpDataItem::LoadFromDataset(dataSet);
    // The photo is cleared first, so a row without a usable picture never keeps the previous row's
    // photo.
    m_photo = QImage();
    const TField *photo = FindField(dataSet, QStringLiteral("Photo"));
    if (!photo || photo->isNull())
        return;
    const QByteArray bytes = photo->value().toByteArray();
    if (!bytes.isEmpty() && !m_photo.loadFromData(bytes))
        m_photo = QImage();
}

void TVLMPersonInfo::Assign(TZuPersistent *source)
{
    // A source of another kind leaves the photo as it was.
    if (auto *other = dynamic_cast<TVLMPersonInfo *>(source))
        m_photo = other->m_photo;
    TVLMEmpDataItem::Assign(source);
}
