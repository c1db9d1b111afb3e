#pragma once
// A layout that places widgets the way docked forms expect: in the order they
// were added, top ones take a strip from the top, bottom ones from the bottom,
// then left and right strips, and client ones fill what remains. Strips keep
// the widget's own height (top, bottom) or width (left, right).
#include <QtCore/QList>
#include <QtWidgets/QLayout>

namespace kronivo {

enum class Align { None, Top, Bottom, Left, Right, Client };

class AlignLayout : public QLayout {
public:
    explicit AlignLayout(QWidget *parent = nullptr);
    ~AlignLayout() override;

    void addWidget(QWidget *widget, Align align);
    void setAlign(QWidget *widget, Align align);
    Align alignOf(const QWidget *widget) const;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Entry {
        QLayoutItem *item;
        Align align;
    };
    QList<Entry> m_entries;
};

// The host's align layout, created when the host has no layout yet;
// nullptr when the host already uses another kind of layout.
AlignLayout *alignLayoutOf(QWidget *host);

} // namespace kronivo
