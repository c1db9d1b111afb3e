#pragma once
// A small layout model in the shape of the text-export layouts: a view
// with a list of columns of two classes, each owning a format object, plus
// values of every stored kind. Shared by the INI and settings tests.

#include "framework/vlmbasiclist.h"

#include "zu/zuclassbuilder.h"
#include "zu/zucollection.h"

namespace layoutfixture {

enum class TAlign { Left, Right, Center };
inline const TZuEnumType kAlignType("TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"});
inline const TZuEnumType kFlagType("TFlag", {"fA", "fB", "fC"});

class TFormat : public TVLMDataPersistent {
public:
    using TVLMDataPersistent::TVLMDataPersistent;
    static const TZuClass &staticClass()
    {
        static const TZuClass cls = TZuClassBuilder<TFormat>("TFormat", TVLMDataPersistent::staticClass())
                                        .property("DateFormat", &TFormat::DateFormat)
                                        .property("FixedWidth", &TFormat::FixedWidth)
                                        .property("Alignment", &TFormat::Alignment, kAlignType)
                                        .build();
        return cls;
    }
    const TZuClass &classType() const override { return staticClass(); }
    QString DateFormat = "yyyymmddhhnnss";
    int FixedWidth = 14;
    TAlign Alignment = TAlign::Left;
};

class TColumn : public TVLMDataPersistent {
public:
    explicit TColumn(TZuPersistent *owner = nullptr)
        : TVLMDataPersistent(owner)
        , m_format(std::make_unique<TFormat>(this))
    {}
    static const TZuClass &staticClass()
    {
        static const TZuClass cls = TZuClassBuilder<TColumn>("TColumn", TVLMDataPersistent::staticClass())
                                        .readOnly("Format", &TColumn::Format)
                                        .property("Caption", &TColumn::Caption)
                                        .build();
        return cls;
    }
    const TZuClass &classType() const override { return staticClass(); }
    TFormat *Format() const { return m_format.get(); }
    QString Caption;

private:
    std::unique_ptr<TFormat> m_format;
};

class TFieldColumn : public TColumn {
public:
    using TColumn::TColumn;
    static const TZuClass &staticClass()
    {
        static const TZuClass cls = TZuClassBuilder<TFieldColumn>("TFieldColumn", TColumn::staticClass())
                                        .property("DataFieldName", &TFieldColumn::DataFieldName)
                                        .build();
        return cls;
    }
    const TZuClass &classType() const override { return staticClass(); }
    QString DataFieldName;
};

class TFixedColumn : public TColumn {
public:
    using TColumn::TColumn;
    static const TZuClass &staticClass()
    {
        static const TZuClass cls = TZuClassBuilder<TFixedColumn>("TFixedColumn", TColumn::staticClass())
                                        .property("StringValue", &TFixedColumn::StringValue)
                                        .build();
        return cls;
    }
    const TZuClass &classType() const override { return staticClass(); }
    QString StringValue;
};

class TColumnList : public TVLMTypedList<TColumn> {
public:
    using TVLMTypedList::TVLMTypedList;
    static const TZuClass &staticClass()
    {
        static const TZuClass cls = TZuClassBuilder<TColumnList>("TColumnList", TVLMBasicList::staticClass()).build();
        return cls;
    }
    const TZuClass &classType() const override { return staticClass(); }
};

class TNamedItem : public TZuCollectionItem {
public:
    using TZuCollectionItem::TZuCollectionItem;
    static const TZuClass &staticClass()
    {
        static const TZuClass cls = TZuClassBuilder<TNamedItem>("TNamedItem", TZuCollectionItem::staticClass())
                                        .property("ItemName", &TNamedItem::ItemName)
                                        .build();
        return cls;
    }
    const TZuClass &classType() const override { return staticClass(); }
    QString ItemName;
};

class TView : public TVLMDataPersistent {
public:
    explicit TView(TZuPersistent *owner = nullptr)
        : TVLMDataPersistent(owner)
        , m_columns(std::make_unique<TColumnList>(this))
        , m_items(std::make_unique<TZuCollection>(TNamedItem::staticClass()))
    {}
    static const TZuClass &staticClass()
    {
        static const TZuClass cls = TZuClassBuilder<TView>("TView", TVLMDataPersistent::staticClass())
                                        .property("ColumnSeparator", &TView::ColumnSeparator)
                                        .readOnly("Columns", &TView::Columns)
                                        .property("ViewName", &TView::ViewName)
                                        .property("Ratio", &TView::Ratio)
                                        .property("At", &TView::At)
                                        .typeName("TDateTime")
                                        .setProperty("Flags", &TView::Flags, kFlagType)
                                        .property("Notes", &TView::Notes)
                                        .readOnly("Items", &TView::Items)
                                        .build();
        return cls;
    }
    const TZuClass &classType() const override { return staticClass(); }
    TColumnList *Columns() const { return m_columns.get(); }
    TZuCollection *Items() const { return m_items.get(); }
    QString ColumnSeparator;
    QString ViewName;
    double Ratio = 0;
    double At = 0;
    quint32 Flags = 0;
    QStringList Notes;

private:
    std::unique_ptr<TColumnList> m_columns;
    std::unique_ptr<TZuCollection> m_items;
};

inline void registerLayoutClasses()
{
    RegisterClasses({&TFieldColumn::staticClass(), &TFixedColumn::staticClass(), &TView::staticClass()});
}

} // namespace layoutfixture
