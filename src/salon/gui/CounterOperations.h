#pragma once

#include <QObject>
#include <functional>

class TDm;
class QWidget;

// The counter operations the register starts for its current customer:
// a treatment of one category, a product sale, a gift, and the menu editor.
// After each operation the card hand-over runs; recorded() tells the
// register that rows were stored and its models were read again.
class CounterOperations : public QObject
{
    Q_OBJECT

public:
    // `currentCustomer` gives the counter (`No`) of the register's current
    // GoMast row, or -1 when there is none.
    CounterOperations(TDm& dm, QWidget* window, std::function<qint64()> currentCustomer,
                      QObject* parent = nullptr);

public slots:
    void startTreatment(int category);
    void startSale();
    void startGift();

signals:
    // A treatment of customer `gono` is about to be entered; handled at
    // once, before the treatment window opens (the greeting check).
    void treatmentStarting(const QString& gono);

private:
    QVariantMap currentCustomerRow(qint64 no) const;
    void handOverCard();

    TDm& m_dm;
    QWidget* m_window;
    std::function<qint64()> m_currentCustomer;
};
