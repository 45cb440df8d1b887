#pragma once

#include <QList>
#include <QString>

// The ten treatment categories. The number is stored as text in the visit
// field CntFlag and selects the customer counter of the same number
// (cnt1 ... cnt10); the name is stored in HairGubun.
struct TreatmentCategory
{
    int number;
    QString hairGubun;
    QString buttonName; // object name of the register button
    QString caption; // register button caption
    int functionKey; // 1 for F1 ... 10 for F10
    QString pickerTable; // menu table of the item picker; empty: no picker
    QString cardLabel; // label printed on the membership card, blanks kept
};

namespace TreatmentCategories {

const QList<TreatmentCategory>& all(); // by number, 1 first
const TreatmentCategory* byNumber(int number);
const TreatmentCategory* byFunctionKey(int functionKey);
// The numbers in the order of the register's buttons, left to right.
const QList<int>& registerOrder();

} // namespace TreatmentCategories
