#pragma once
// Descriptions of the searchable fields of a dataset, from which the general
// search dialog builds its condition rows; and one named search setup.

#include "dataset/rows/fieldtype.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <vector>

class TDataSet;
class TVLMADODataset;
class TVLMDataManager;

struct TFieldInfo {
    QString FieldName;
    QString DisplayLabel;
    TFieldType Datatype = TFieldType::ftString; // decides the editor and the comparisons offered
    bool IsLookup = false;
    QPointer<TVLMDataManager> Listsource; // cleared when the data source is freed
    QString ListKeyField;
    QString ListDisplayField;
    // A label that is a text of the program, kept as its source and its
    // dictionary context so that it follows a change of language; the
    // source stands in for DisplayLabel.
    const char *LabelContext = nullptr;
    const char *LabelSource = nullptr;

    // The label in the language of the moment: the translated text, else
    // DisplayLabel, else the field's name.
    QString Label() const;
};

class TVLMFieldDefs {
public:
    std::vector<TFieldInfo> FieldItems;
    QString KeyFieldName;
    TDataSet *SourceDataset = nullptr;

    void Assign(const TVLMFieldDefs &source) { *this = source; }
    TFieldInfo &GetFieldInfo(int index) { return FieldItems.at(size_t(index)); }
    TFieldInfo *FindFieldInfo(const QString &name); // without regard to case; nullptr when none
    // Raises EVLMException "TFieldInfo <name> not found in TFieldInfoItems".
    TFieldInfo &FieldInfoByName(const QString &name);
};

// A column of the grid view that shows a search's results: the field and
// its caption (the field's own label when empty).
struct TVLMSearchColumn {
    QString FieldName;
    QString Caption;
    // As for TFieldInfo: a caption that is a text of the program.
    const char *CaptionContext = nullptr;
    const char *CaptionSource = nullptr;

    // The caption in the language of the moment; empty when it has none.
    QString Label() const;
};

struct TVLMSearchDef {
    TVLMFieldDefs *FieldDefs = nullptr;
    TVLMADODataset *SearchDS = nullptr;
    // The grid view of the results: its columns in order; every column of
    // the dataset when empty.
    std::vector<TVLMSearchColumn> GridView;
};
