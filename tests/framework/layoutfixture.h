/*
 * Declares a small set of persistent test classes. Each class builds its ClassInfo once, inside
 * staticClass(), from its parent's ClassInfo plus the properties it publishes, and classType()
 * returns that same object for any instance. TView owns a TColumnList and an ItemCollection of
 * TNamedItem, and each TColumn owns a TFormat; all of these are created in the constructors, with
 * the owner passed as this. Owned objects are published through getters with readOnly, and plain
 * fields through member pointers. registerLayoutClasses hands the two concrete column classes and
 * TView to RegisterClasses.
 */
#pragma once
// A small layout model in the shape of the text-export layouts: a view
// with a list of columns of two classes, each owning a format object, plus
// values of every stored kind. Shared by the INI and settings tests.

#include "framework/model/vlmbasiclist.h"

#include "zu/lists/zucollection.h"
#include "zu/objects/zuclassbuilder.h"

namespace layoutfixture {

// The enumerators are listed in the same order as the three names of kAlignType, with which
// Alignment is published.
enum class TAlign { Left, Right, Center };
inline const EnumType kAlignType("TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"});
// Published with setProperty for TView::Flags, which holds the set as a quint32.
inline const EnumType kFlagType("TFlag", {"fA", "fB", "fC"});

class TFormat : public TVLMDataPersistent {
public:
    using TVLMDataPersistent::TVLMDataPersistent;
    static const ClassInfo &staticClass()
    {
        // A function-local static is built once, on the first call, and C++ makes that first build
        // thread-safe; every later call returns the same ClassInfo.
        static const ClassInfo cls = ClassBuilder<TFormat>("TFormat", TVLMDataPersistent::staticClass())
                                         .property("DateFormat", &TFormat::DateFormat)
                                         .property("FixedWidth", &TFormat::FixedWidth)
                                         .property("Alignment", &TFormat::Alignment, kAlignType)
                                         .build();
        return cls;
    }
    const ClassInfo &classType() const override { return staticClass(); }
    QString DateFormat = "yyyymmddhhnnss";
    int FixedWidth = 14;
    TAlign Alignment = TAlign::Left;
};

class TColumn : public TVLMDataPersistent {
public:
    // Every column creates its TFormat here with itself as owner, so Format() is never null. The
    // subclasses inherit this constructor and get the format with it.
    explicit TColumn(TZuPersistent *owner = nullptr)
        : TVLMDataPersistent(owner)
        , m_format(std::make_unique<TFormat>(this))
    {}
    static const ClassInfo &staticClass()
    {
        static const ClassInfo cls = ClassBuilder<TColumn>("TColumn", TVLMDataPersistent::staticClass())
                                         .readOnly("Format", &TColumn::Format)
                                         .property("Caption", &TColumn::Caption)
                                         .build();
        return cls;
    }
    const ClassInfo &classType() const override { return staticClass(); }
    // Non-owning: the pointer is valid only as long as the column lives.
    TFormat *Format() const { return m_format.get(); }
    QString Caption;

private:
    std::unique_ptr<TFormat> m_format;
};

// The two column subclasses differ only in their extra property, so a list holding both has items
// of two classes with different stored fields.
class TFieldColumn : public TColumn {
public:
    using TColumn::TColumn;
    static const ClassInfo &staticClass()
    {
        static const ClassInfo cls = ClassBuilder<TFieldColumn>("TFieldColumn", TColumn::staticClass())
                                         .property("DataFieldName", &TFieldColumn::DataFieldName)
                                         .build();
        return cls;
    }
    const ClassInfo &classType() const override { return staticClass(); }
    QString DataFieldName;
};

class TFixedColumn : public TColumn {
public:
    using TColumn::TColumn;
    static const ClassInfo &staticClass()
    {
        static const ClassInfo cls = ClassBuilder<TFixedColumn>("TFixedColumn", TColumn::staticClass())
                                         .property("StringValue", &TFixedColumn::StringValue)
                                         .build();
        return cls;
    }
    const ClassInfo &classType() const override { return staticClass(); }
    QString StringValue;
};

class TColumnList : public TypedList<TColumn> {
public:
    using TypedList::TypedList;
    static const ClassInfo &staticClass()
    {
        // Names TVLMBasicList, not TypedList, as the parent, and publishes no property of its own.
        static const ClassInfo cls = ClassBuilder<TColumnList>("TColumnList", TVLMBasicList::staticClass()).build();
        return cls;
    }
    const ClassInfo &classType() const override { return staticClass(); }
};

class TNamedItem : public CollectionItem {
public:
    using CollectionItem::CollectionItem;
    static const ClassInfo &staticClass()
    {
        static const ClassInfo cls = ClassBuilder<TNamedItem>("TNamedItem", CollectionItem::staticClass())
                                         .property("ItemName", &TNamedItem::ItemName)
                                         .build();
        return cls;
    }
    const ClassInfo &classType() const override { return staticClass(); }
    QString ItemName;
};

class TView : public TVLMDataPersistent {
public:
    // Creates the column list with the view as owner. The item collection is given TNamedItem's
    // ClassInfo instead of an owner.
    explicit TView(TZuPersistent *owner = nullptr)
        : TVLMDataPersistent(owner)
        , m_columns(std::make_unique<TColumnList>(this))
        , m_items(std::make_unique<ItemCollection>(TNamedItem::staticClass()))
    {}
    static const ClassInfo &staticClass()
    {
        // The published values cover strings, doubles, a set, a string list, a nested list and a
        // collection. At is a double, and the typeName call follows it.
        static const ClassInfo cls = ClassBuilder<TView>("TView", TVLMDataPersistent::staticClass())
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
    const ClassInfo &classType() const override { return staticClass(); }
    TColumnList *Columns() const { return m_columns.get(); }
    ItemCollection *Items() const { return m_items.get(); }
    QString ColumnSeparator;
    QString ViewName;
    double Ratio = 0;
    double At = 0;
    quint32 Flags = 0;
    QStringList Notes;

private:
    // Both are owned by the view and destroyed with it.
    std::unique_ptr<TColumnList> m_columns;
    std::unique_ptr<ItemCollection> m_items;
};

inline void registerLayoutClasses()
{
    // TFormat, TColumn, TColumnList and TNamedItem are not in this list.
    RegisterClasses({&TFieldColumn::staticClass(), &TFixedColumn::staticClass(), &TView::staticClass()});
}

} // namespace layoutfixture
