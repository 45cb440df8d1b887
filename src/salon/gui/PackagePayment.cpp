/*
 * Owns the controls for paying by prepaid package. They are created as children of the dialog,
 * added to its form with addRows and shown or hidden together. load keeps the packages in the same
 * order as the list items, so the list's current index picks the package. showCover asks
 * PackageSpending what the chosen package pays and writes either that or the error into the cover
 * label.
 */
#include "PackagePayment.h"

#include "CounterWidgets.h"
#include "salon/PackageSpending.h"
#include "salon/PackageText.h"
#include "salon/SaleRecording.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

PackagePayment::PackagePayment(QWidget* dialog)
    : QObject(dialog)
{
    // The dialog is the parent of both this object and its controls, so all go away with the
    // dialog.
    m_packageCaption = new QLabel(QStringLiteral("정 액 권"), dialog);
    m_packageList = CounterWidgets::list(dialog, QStringLiteral("cmbPackage"));
    m_restCaption = new QLabel(QStringLiteral("나머지입금"), dialog);
    m_restKindList = CounterWidgets::list(dialog, QStringLiteral("cmbRestKind"));
    m_restKindList->addItems(SaleRecording::payKinds());
    m_coverLabel = new QLabel(dialog);
    m_coverLabel->setObjectName(QStringLiteral("lblPackageCover"));
}

void PackagePayment::addRows(QFormLayout* form)
{
    form->addRow(m_packageCaption, m_packageList);
    form->addRow(m_restCaption, m_restKindList);
    form->addRow(QString(), m_coverLabel);
}

void PackagePayment::load(const QList<PrepaidPackage>& packages)
{
    m_packages = packages;
    m_packageList->clear();
    for (const PrepaidPackage& package : packages)
        m_packageList->addItem(PackageText::line(package));
    // With no packages the list stays empty, package() gives null and showCover does nothing, so
    // this message stays.
    if (packages.isEmpty())
        m_coverLabel->setText(QStringLiteral("사용할 수 있는 정액권이 없습니다."));
}

void PackagePayment::setShown(bool shown)
{
    for (QWidget* widget : {static_cast<QWidget*>(m_packageCaption), static_cast<QWidget*>(m_packageList),
                            static_cast<QWidget*>(m_restCaption), static_cast<QWidget*>(m_restKindList),
                            static_cast<QWidget*>(m_coverLabel)})
        widget->setVisible(shown);
}

const PrepaidPackage* PackagePayment::package() const
{
    const int index = m_packageList->currentIndex();
    // currentIndex is -1 when the list is empty.
    return index >= 0 && index < m_packages.size() ? &m_packages.at(index) : nullptr;
}

QString PackagePayment::restKind() const
{
    return m_restKindList->currentText();
}

void PackagePayment::showCover(double amount, const QDate& day, int category, const QString& style)
{
    const PrepaidPackage* chosen = package();
    if (!chosen)
        return;
    const Result<PackageCover> cover = PackageSpending::cover(*chosen, amount, day, category, style);
    if (!cover) {
        m_coverLabel->setText(cover.error());
        return;
    }
    QString text = QStringLiteral("정액권 %1원").arg(PackageText::money(cover->fromPackage));
    // A count package takes off one use, and the text says so.
    if (chosen->isCount())
        text += QStringLiteral(" (1회 차감)");
    // The rest appears only when the package leaves some of the amount uncovered, with the payment
    // kind chosen for it.
    if (cover->rest > 0)
        text += QStringLiteral(", 나머지 %1원 %2").arg(PackageText::money(cover->rest), restKind());
    m_coverLabel->setText(text);
}
