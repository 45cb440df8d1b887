#pragma once

#include "salon/PrepaidPackage.h"

#include <QDate>
#include <QList>
#include <QObject>

class QComboBox;
class QFormLayout;
class QLabel;
class QWidget;

// The part of the treatment dialog shown for the payment kind "정액권": the
// customer's package (a list when there are several), the payment kind of
// whatever its balance does not cover, and what each pays.
class PackagePayment : public QObject
{
    Q_OBJECT

public:
    // Creates the controls; made right after the payment kind list, so that
    // Enter reaches them next.
    explicit PackagePayment(QWidget* dialog);

    void addRows(QFormLayout* form);
    void load(const QList<PrepaidPackage>& packages);
    void setShown(bool shown);
    // Shows what the chosen package pays of `amount` and what is left.
    void showCover(double amount, const QDate& day, int category, const QString& style);

    // The chosen package; nullptr when the customer has none.
    const PrepaidPackage* package() const;
    QString restKind() const;

    QComboBox* packageList() const { return m_packageList; }
    QComboBox* restKindList() const { return m_restKindList; }
    QLabel* coverLabel() const { return m_coverLabel; }

private:
    QList<PrepaidPackage> m_packages;
    QLabel* m_packageCaption = nullptr;
    QComboBox* m_packageList = nullptr;
    QLabel* m_restCaption = nullptr;
    QComboBox* m_restKindList = nullptr;
    QLabel* m_coverLabel = nullptr;
};
