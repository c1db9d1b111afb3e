#pragma once
// TVLMPersonInfo: an identified employee, with the photo of HR_EMP.Photo.

#include "timeobject/attendance/empdataitem.h"

#include <QtGui/QImage>

class TVLMPersonInfo : public TVLMEmpDataItem {
public:
    explicit TVLMPersonInfo(TZuPersistent *owner = nullptr)
        : TVLMEmpDataItem(owner)
    {}
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    // The employee columns, then the photo: a column that is missing, NULL,
    // empty or not a picture leaves no photo.
    void LoadFromDataset(TDataSet &dataSet) override;
    // From another TVLMPersonInfo the photo too, then the employee fields.
    void Assign(TZuPersistent *source) override;

    const QImage &Photo() const { return m_photo; }
    bool HasPhoto() const { return !m_photo.isNull(); }
    void SetPhoto(const QImage &photo) { m_photo = photo; }

private:
    QImage m_photo;
};
