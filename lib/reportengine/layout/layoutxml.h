#pragma once
// Layout files: our own XML, one project per file (data views and reports).
//
// <reportProject version="1">
//   <dataView name="dvEmp" connection="rdsEmp"/>
//   <report name="rptEmp">
//     <page paper="A4" orientation="portrait" left="10" top="10" right="10" bottom="10"/>
//     <font name="" family="" size="9" bold="false"/>            (name "" is the default)
//     <title|pageHeader|pageFooter|summary name="..." height="12"> elements </...>
//     <data name="dbEmp" view="dvEmp" startNewPage="false" masterFields="" detailFields=""
//           repeatRow="false" keepTogether="false" onlyWith="(a detail's name)">
//       <header name="..." height="6" repeat="true"> elements </header>
//       <group name="ghDept" fields="DomainID" startNewPage="false">
//         <header height="6">...</header> <footer height="6">...</footer>
//       </group>
//       <row height="5"> elements </row>
//       <data ...> (details) </data>
//       <footer height="6"> elements </footer>
//     </data>
//   </report>
// </reportProject>
//
// Elements (x, y, width, height in mm within the band):
//   <text x y width height align="left|center|right" wrap font size bold
//         frame="LTRB" lineWidth fill="#rrggbb">Thai text ${AParam} ${dvEmp.EmpCode}</text>
//   <field ... field="EmpCode" view="dvEmp" format="0.00"/>
//   <calc ... function="sum|count|min|max|avg" field="TotalOT" reset="ghDept" format="0.00"/>
//   <line x y width height lineWidth/>   <box x y width height lineWidth fill/>
// Unknown elements and attributes are errors, so a misspelt name never
// silently drops part of a report.

#include "reportengine/layout/layoutmodel.h"

#include <optional>

namespace kronivo::report {

// Null with *error ("<file>: line N: ...") when the file cannot be read or is not a valid layout.
std::unique_ptr<ReportProject> loadReportProject(const QString &fileName, QString *error);
std::unique_ptr<ReportProject> parseReportProject(const QByteArray &xml, QString *error,
                                                  const QString &sourceName = QStringLiteral("layout"));

} // namespace kronivo::report
