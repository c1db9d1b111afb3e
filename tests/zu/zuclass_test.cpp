/*
 * Tests the class descriptors that ClassBuilder builds: property kinds and type names, checked
 * writes through PropertyInfo, enumeration and set texts, a registry that ignores case, and
 * CopyPublishedProperties. TSample declares one property of each kind. TOther reuses some of those
 * names with other kinds and letter cases. TTwoPhase shows that creating an object by name runs
 * AfterConstruction. Each descriptor is a function-local static, built once on first use and
 * shared by every test.
 */
#include "zu/objects/zuclassbuilder.h"
#include "zu/objects/zuexception.h"
#include "zu/objects/zusysutils.h"

#include <gtest/gtest.h>

namespace {

enum class TColour { Red, Green, Blue };
// Value names in ordinal order: clRed is 0, clGreen 1 and clBlue 2. Set bits use the same
// ordinals, so bit 0 is clRed.
const EnumType kColourType(QStringLiteral("TColour"), {"clRed", "clGreen", "clBlue"});

class TSample : public TZuPersistent {
public:
    static const ClassInfo &staticClass()
    {
        // Properties keep the order they are added here. typeName right after At renames that
        // property's type to TDateTime, where the other double shows as Double. Link goes through
        // a getter and a setter, and Total has only a getter.
        static const ClassInfo cls = ClassBuilder<TSample>("TSample", TZuPersistent::staticClass())
                                         .property("Count", &TSample::Count)
                                         .property("Enabled", &TSample::Enabled)
                                         .property("Ratio", &TSample::Ratio)
                                         .property("At", &TSample::At)
                                         .typeName("TDateTime")
                                         .property("Name", &TSample::Name)
                                         .property("Caption", &TSample::Caption)
                                         .property("Lines", &TSample::Lines)
                                         .property("Colour", &TSample::Colour, kColourType)
                                         .setProperty("Colours", &TSample::Colours, kColourType)
                                         .property("Link", &TSample::link, &TSample::setLink)
                                         .readOnly("Total", &TSample::total)
                                         .build();
        return cls;
    }
    const ClassInfo &classType() const override { return staticClass(); }

    int Count = 0;
    bool Enabled = false;
    double Ratio = 0;
    double At = 0;
    QString Name;
    QString Caption;
    QStringList Lines;
    TColour Colour = TColour::Red;
    // A set stored as a bit mask over kColourType ordinals.
    quint32 Colours = 0;
    TSample *Link = nullptr;
    TSample *link() const { return Link; }
    void setLink(TSample *s) { Link = s; }
    // A read-only value derived from Count. Copying out of a TSample still reads it, which is why
    // TOther's Total ends up as 14.
    int total() const { return Count * 2; }
};

// Same names, other kinds and letter cases: only names and kinds decide.
class TOther : public TZuPersistent {
public:
    static const ClassInfo &staticClass()
    {
        static const ClassInfo cls = ClassBuilder<TOther>("TOther", TZuPersistent::staticClass())
                                         .property("COUNT", &TOther::Count)
                                         .property("NAME", &TOther::Name)
                                         .property("caption", &TOther::Caption)
                                         .property("Ratio", &TOther::Ratio)
                                         .property("Total", &TOther::Total)
                                         .property("Colour", &TOther::Colour)
                                         .build();
        return cls;
    }
    const ClassInfo &classType() const override { return staticClass(); }

    // These start values differ from TSample's, so the test can tell which properties were copied.
    // Name and Ratio must keep theirs.
    qint64 Count = -1;
    QString Name = "keep";
    QString Caption;
    QString Ratio = "text";
    int Total = 0;
    int Colour = -1;
};

class TAbstractThing : public TZuObject {
public:
    static const ClassInfo &staticClass()
    {
        static const ClassInfo cls = ClassBuilder<TAbstractThing>("TAbstractThing", TZuObject::staticClass()).build();
        return cls;
    }
    const ClassInfo &classType() const override { return staticClass(); }
    // The pure virtual makes the C++ class abstract. The test expects create() on its descriptor
    // to throw EZuException.
    virtual void run() = 0;
};

class TTwoPhase : public TSample {
public:
    static const ClassInfo &staticClass()
    {
        static const ClassInfo cls = ClassBuilder<TTwoPhase>("TTwoPhase", TSample::staticClass()).build();
        return cls;
    }
    const ClassInfo &classType() const override { return staticClass(); }
    // Runs when the object is created through its descriptor, so an object the registry makes has
    // Count 42.
    void AfterConstruction() override { Count = 42; }
};

// Lookup ignores case: the row "count" finds Count. Enabled is an enumeration named Boolean. Each
// property names TSample as its declaring class.
TEST(ZuClass, DescribesPropertiesWithKindsAndTypeNames)
{
    const ClassInfo &cls = TSample::staticClass();
    struct Row {
        const char *name;
        TypeKind kind;
        const char *typeName;
    };
    const Row rows[] = {
        {"count", TypeKind::Integer, "Integer"},      {"Enabled", TypeKind::Enumeration, "Boolean"},
        {"Ratio", TypeKind::Float, "Double"},         {"At", TypeKind::Float, "TDateTime"},
        {"Name", TypeKind::String, "string"},         {"Lines", TypeKind::StringList, "TStrings"},
        {"Colour", TypeKind::Enumeration, "TColour"}, {"Colours", TypeKind::Set, "set of TColour"},
        {"Link", TypeKind::Class, "TSample"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const PropertyInfo *p = cls.findProperty(QString::fromLatin1(r.name));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->kind, r.kind);
        EXPECT_EQ(p->typeName(), QLatin1String(r.typeName));
        EXPECT_EQ(p->declaringClass, &cls);
    }
    EXPECT_EQ(cls.findProperty(u"Link")->propClass(), &TSample::staticClass());
    EXPECT_TRUE(cls.findProperty(u"Total")->isReadOnly());
    EXPECT_EQ(cls.properties().front().name, QStringLiteral("Count")); // declaration order
    // A subclass lists the inherited properties, declared by the base.
    EXPECT_EQ(TTwoPhase::staticClass().findProperty(u"Count")->declaringClass, &cls);
}

// Each write returns false rather than store a value of the wrong shape. Ordinal 3 has no name
// among three values, and 8 is bit 3, which also has no name. A string is not an integer, 2^40
// overflows Count's 32 bits, and Total has no setter. 5 sets bits 0 and 2, both named, so it is
// stored.
TEST(ZuClass, SettersRefuseValuesOfTheWrongShape)
{
    TSample s;
    const ClassInfo &cls = TSample::staticClass();
    EXPECT_FALSE(cls.findProperty(u"Colour")->write(s, qint64(3))) << "ordinal beyond the last value name";
    EXPECT_FALSE(cls.findProperty(u"Colours")->write(s, qint64(8))) << "bit beyond the last value name";
    EXPECT_FALSE(cls.findProperty(u"Count")->write(s, QStringLiteral("7")));
    EXPECT_FALSE(cls.findProperty(u"Count")->write(s, qint64(1) << 40)) << "does not fit 32 bits";
    EXPECT_FALSE(cls.findProperty(u"Total")->write(s, qint64(1)));
    EXPECT_TRUE(cls.findProperty(u"Colours")->write(s, qint64(5)));
    EXPECT_EQ(s.Colours, 5u);
}

// Set text is bracketed and comma-separated. Parsing ignores case and spaces after commas, and one
// unknown name makes the whole parse return nullopt. An ordinal past the last name gives an empty
// string.
TEST(ZuClass, EnumerationAndSetTexts)
{
    EXPECT_EQ(kColourType.setToText(0b101), QStringLiteral("[clRed,clBlue]"));
    EXPECT_EQ(kColourType.setToText(0), QStringLiteral("[]"));
    EXPECT_EQ(kColourType.setFromText(u"[clblue, CLRED]"), 0b101);
    EXPECT_EQ(kColourType.setFromText(u"[]"), 0);
    EXPECT_EQ(kColourType.setFromText(u"[clRed,clPink]"), std::nullopt);
    EXPECT_EQ(kColourType.ordinalOf(u"CLGREEN"), 1);
    EXPECT_EQ(kColourType.nameOf(7), QString());
}

TEST(ZuClass, RegistryCreatesObjectsByNameWithoutRegardToCase)
{
    // Registers three descriptors so they can be found by name. GetClass returns null for an
    // unknown name, while FindClass throws EZuClassNotFound.
    RegisterClasses({&TSample::staticClass(), &TTwoPhase::staticClass(), &TAbstractThing::staticClass()});
    EXPECT_EQ(GetClass(u"tsample"), &TSample::staticClass());
    EXPECT_EQ(GetClass(u"TNowhere"), nullptr);
    EXPECT_THROW(FindClass(u"TNowhere"), EZuClassNotFound);

    const auto made = FindClass(u"TTWOPHASE").create();
    ASSERT_EQ(made->classType().name(), QStringLiteral("TTwoPhase"));
    EXPECT_EQ(static_cast<TTwoPhase *>(made.get())->Count, 42) << "AfterConstruction runs";
    EXPECT_TRUE(made->inheritsFrom(TSample::staticClass()));
    EXPECT_THROW(TAbstractThing::staticClass().create(), EZuException);

    // Only TTwoPhase is unregistered, so TSample and TAbstractThing stay in the registry after
    // this test.
    UnRegisterClass(TTwoPhase::staticClass());
    EXPECT_EQ(GetClass(u"TTwoPhase"), nullptr);
}

// Properties are matched by name, ignoring case, and by kind. Name is skipped, Lines keeps its
// empty entry, and object properties copy the pointer.
TEST(ZuCopyPublishedProperties, CopiesByNameAndKindNeverTheName)
{
    TSample link;
    TSample source;
    source.Count = 7;
    source.Enabled = true;
    source.Ratio = 0.25;
    source.At = 45000.5;
    source.Name = "src";
    source.Caption = " a caption ";
    source.Lines = {"a", "", "c"};
    source.Colour = TColour::Blue;
    source.Colours = 0b110;
    source.Link = &link;

    TSample same;
    same.Name = "mine";
    // same.Name stays "mine" while every other property takes source's value.
    CopyPublishedProperties(&source, &same);
    EXPECT_EQ(same.Count, 7);
    EXPECT_TRUE(same.Enabled);
    EXPECT_EQ(same.Ratio, 0.25);
    EXPECT_EQ(same.At, 45000.5);
    EXPECT_EQ(same.Caption, " a caption ");
    EXPECT_EQ(same.Lines, source.Lines);
    EXPECT_EQ(same.Colour, TColour::Blue);
    EXPECT_EQ(same.Colours, 0b110u);
    EXPECT_EQ(same.Link, &link) << "object properties copy the reference";
    EXPECT_EQ(same.Name, "mine");

    TOther other;
    CopyPublishedProperties(&source, &other);
    EXPECT_EQ(other.Count, 7) << "integer into Int64, name in another case";
    EXPECT_EQ(other.Name, "keep") << "\"NAME\" is never copied";
    EXPECT_EQ(other.Caption, " a caption ");
    EXPECT_EQ(other.Ratio, "text") << "float into string: kinds differ";
    EXPECT_EQ(other.Total, 14) << "a read-only source is still read";
    EXPECT_EQ(other.Colour, 2) << "enumeration copied as ordinal";

    // TZuPersistent::Assign routes to the same copy.
    TSample assigned;
    assigned.Assign(&source);
    EXPECT_EQ(assigned.Count, 7);
}

} // namespace
