#pragma once
// Data that ships with the suite (the report folder and what else lies
// beside the programs) is found in the program's own folder, as a build
// tree lays it out, or in the data folder `cmake --install` fills
// (<prefix>/share/kronivo beside <prefix>/bin).

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace kronivo {

// The places where the shipped folder `name` is looked for, in order; the
// program folder defaults to the running program's.
QStringList shippedDataCandidates(const QString &name, const QString &programFolder = {});
// The first of those that is a folder; empty when there is none.
QString findShippedData(const QString &name, const QString &programFolder = {});

} // namespace kronivo
