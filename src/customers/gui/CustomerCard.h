#pragma once

#include <QVariantMap>
#include <QWidget>

class CustomerPhotoBox;
class LastFormulaBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The read-only card of the selected customer beside the customer list.
class CustomerCard : public QWidget
{
    Q_OBJECT

public:
    explicit CustomerCard(QWidget* parent = nullptr);

    // Shows the fields of a GoMast row; an empty row empties the card.
    void showCustomer(const QVariantMap& row);
    QString shownText(const QString& fieldName) const;
    // The customer's open prepaid packages with their balances, one a line.
    void showPackages(const QStringList& lines);
    QString shownPackages() const;
    CustomerPhotoBox* photoBox() const { return m_photo; }
    LastFormulaBox* formulaBox() const { return m_formula; }

signals:
    // The number label shows the card devices' trace, the name label hides it.
    void numberLabelClicked();
    void nameLabelClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addField(const QString& label, const QString& field, int row, int column, int span = 1);

    QMap<QString, QLineEdit*> m_fields;
    QPlainTextEdit* m_memo = nullptr;
    QPlainTextEdit* m_packages = nullptr;
    QLabel* m_numberLabel = nullptr;
    QLabel* m_nameLabel = nullptr;
    CustomerPhotoBox* m_photo = nullptr;
    LastFormulaBox* m_formula = nullptr;
};
