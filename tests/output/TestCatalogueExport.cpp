/*
 * Checks that an ExportSource built over a CatalogueQueryModel of the Inout table yields the same
 * cells as the model itself, in the model's row order. init rebuilds a scratch database with four
 * visits and a fresh model before every test. Each test then picks an order index, and sometimes a
 * link field and value, calls refresh, and wraps the model in an ExportSource, optionally limited
 * to chosen columns. cellsOf flattens any source into "text|number|R" strings so a whole grid
 * compares in one QCOMPARE. The CSV test goes on through GridExport::write and reads the file
 * back.
 */
#include "data/CatalogueQueryModel.h"
#include "data/RowStore.h"
#include "data/TableCatalogue.h"
#include "output/ExportSource.h"
#include "output/GridExport.h"
#include "support/ScratchDatabase.h"

#include <QFile>
#include <QtTest>

// A catalogue table's grid exported through one query read row after row:
// the same cells as the grid shows, in the grid's order, stored numbers in
// the file.
class TestCatalogueExport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cellsAreTheGridsInItsOrder_data();
    void cellsAreTheGridsInItsOrder();
    void aStepBackReadsFromTheFirstRow();
    void rowsGoneSinceTheGridOpenedAreEmpty();
    void csvCarriesStoredNumbers();

private:
    void visit(const QString& gono, const QString& day, const QVariant& pay, const QString& style);
    static QStringList cellsOf(const ExportSource& source, const QList<int>& rows);

    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<CatalogueQueryModel> m_model;
};

// Adds one visit row to Inout through RowStore with a fixed Gjong value; an empty QVariant for pay
// leaves the row with no stored number, which the grid shows as empty text.
void TestCatalogueExport::visit(const QString& gono, const QString& day, const QVariant& pay,
                                const QString& style)
{
    // A failing QVERIFY here returns only from this helper, so init still goes on to build the
    // model.
    QVERIFY(
        RowStore(m_data->db())
            .insert(TableCatalogue::get("Inout"),
                    {{"Gono", gono}, {"GDate", day}, {"Gjong", "시술"}, {"Pay", pay}, {"HairStyle", style}})
            .ok());
}

void TestCatalogueExport::init()
{
    // The model is released before the database whose db() it was given, so it is never left
    // pointing at a destroyed database; keep this order.
    m_model.reset();
    m_data.reset();
    m_data = std::make_unique<ScratchDatabase>();
    // The rows are deliberately out of order by counter, customer and day, so each order index
    // gives a different sequence. The second style holds a comma and quotes for CSV quoting, and
    // the third row has no pay and an empty style.
    visit("00002", "2026-12-01", 5000.5, "커트");
    visit("00001", "2026-12-03", 1234567.0, "퍼머, \"볼륨\"");
    visit("00002", "2026-12-02", QVariant(), "");
    visit("00001", "2026-11-30", -300.25, "염색");
    m_model = std::make_unique<CatalogueQueryModel>(TableCatalogue::get("Inout"), m_data->db());
}

// Every cell of every column as the model gives it (shown text and stored
// value), row after row, and the same through the export.
QStringList TestCatalogueExport::cellsOf(const ExportSource& source, const QList<int>& rows)
{
    // Each cell becomes "shown text|stored number|R". The number uses 17 significant digits so any
    // double round-trips exactly, "-" marks a cell with no number, and "|R" marks a right-aligned
    // column; Pay 5000.5 shown as "5,001" gives "5,001|5000.5|R".
    QStringList cells;
    for (int row : rows) {
        for (int c = 0; c < source.columnCount(); ++c) {
            const std::optional<double> number = source.number(row, c);
            cells << source.text(row, c) + QLatin1Char('|')
                    + (number ? QString::number(*number, 'g', 17) : QStringLiteral("-"))
                    + (source.alignedRight(c) ? QStringLiteral("|R") : QString());
        }
    }
    return cells;
}

void TestCatalogueExport::cellsAreTheGridsInItsOrder_data()
{
    QTest::addColumn<QString>("orderIndex");
    QTest::addColumn<QString>("link"); // empty: every row
    QTest::newRow("by counter") << "PRIMARY"
                                << "";
    QTest::newRow("by customer, newest first") << "IGONO_GDATE"
                                               << "";
    QTest::newRow("by day") << "IGDATE"
                            << "";
    // Linking Gono to 00002 leaves only that customer's two visits.
    QTest::newRow("one customer's") << "IGONO_GDATE"
                                    << "00002";
}

void TestCatalogueExport::cellsAreTheGridsInItsOrder()
{
    QFETCH(QString, orderIndex);
    QFETCH(QString, link);
    m_model->setOrderIndex(orderIndex);
    if (!link.isEmpty()) {
        m_model->setLinkField(QStringLiteral("Gono"));
        m_model->setLinkValue(link);
    }
    QVERIFY(m_model->refresh());
    QVERIFY(m_model->rowCount() > 0);

    // The grid's own cells, read through the model.
    QStringList expected;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        for (int c = 0; c < m_model->columnCount(); ++c) {
            const QModelIndex index = m_model->index(row, c);
            // A cell counts as numeric only when its EditRole value is a non-null Double, Int or
            // LongLong. Any valid TextAlignmentRole counts as right-aligned, mirroring what
            // alignedRight must report.
            const QVariant stored = m_model->data(index, Qt::EditRole);
            const bool numeric = stored.typeId() == QMetaType::Double || stored.typeId() == QMetaType::Int
                || stored.typeId() == QMetaType::LongLong;
            expected << m_model->data(index).toString() + QLatin1Char('|')
                    + (numeric && !stored.isNull() ? QString::number(stored.toDouble(), 'g', 17)
                                                   : QStringLiteral("-"))
                    + (m_model->data(index, Qt::TextAlignmentRole).isValid() ? QStringLiteral("|R")
                                                                             : QString());
        }
    }
    QList<int> rows;
    for (int row = 0; row < m_model->rowCount(); ++row)
        rows << row;
    QCOMPARE(cellsOf(ExportSource(*m_model), rows), expected);
}

void TestCatalogueExport::aStepBackReadsFromTheFirstRow()
{
    // By day the rows are 11-30, 12-01, 12-02 and 12-03. Asking for rows 0, 3, 1, 1, 0 jumps
    // backwards and repeats, yet each request must still return that row's date; GDate is text, so
    // every cell ends in "|-" with no "|R".
    m_model->setOrderIndex(QStringLiteral("IGDATE"));
    QVERIFY(m_model->refresh());
    const ExportSource source(*m_model, {m_model->columnOf("GDate")});
    QCOMPARE(cellsOf(source, {0, 3, 1, 1, 0}).join(QLatin1Char(',')),
             QStringLiteral("2026-11-30|-,2026-12-03|-,2026-12-01|-,2026-12-01|-,2026-11-30|-"));
}

// The grid counted four rows; one was deleted before the export read them.
void TestCatalogueExport::rowsGoneSinceTheGridOpenedAreEmpty()
{
    m_model->setOrderIndex(QStringLiteral("PRIMARY"));
    QVERIFY(m_model->refresh());
    // The model already counted four rows in counter order: 12-01, 12-03, 12-02 and 11-30.
    // Deleting 12-03 moves 12-02 and 11-30 up to rows 1 and 2, and row 3 comes back with empty
    // text and no number while rowCount still reports 4.
    QVERIFY(m_data->exec("DELETE FROM \"Inout\" WHERE \"GDate\" = '2026-12-03'"));
    const ExportSource source(*m_model, {m_model->columnOf("GDate"), m_model->columnOf("Pay")});
    QCOMPARE(source.rowCount(), 4);
    QCOMPARE(
        cellsOf(source, {0, 1, 2, 3}).join(QLatin1Char(',')),
        QStringLiteral("2026-12-01|-,5,001|5000.5|R,2026-12-02|-,|-|R,2026-11-30|-,-300|-300.25|R,|-,|-|R"));
}

void TestCatalogueExport::csvCarriesStoredNumbers()
{
    m_model->setOrderIndex(QStringLiteral("PRIMARY"));
    QVERIFY(m_model->refresh());
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("visits.csv"));
    const QList<int> columns{m_model->columnOf("HairStyle"), m_model->columnOf("Pay")};
    QVERIFY(GridExport::write(ExportSource(*m_model, columns), file, ExportKind::Csv));
    QFile csv(file);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // The caption line is dropped by mid(1). The rows show the style with a comma quoted and its
    // inner quotes doubled, Pay written as the stored 1234567 rather than the shown text, and the
    // row with neither value as a lone comma.
    const QStringList lines
        = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.mid(1),
             QStringList({"커트,5000.5", "\"퍼머, \"\"볼륨\"\"\",1234567", ",", "염색,-300.25"}));
}

QTEST_GUILESS_MAIN(TestCatalogueExport)
#include "TestCatalogueExport.moc"
