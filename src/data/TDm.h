#pragma once

#include "CatalogueQueryModel.h"

#include <QObject>
#include <QSqlDatabase>
#include <map>
#include <memory>

// The data module: one grid model for each table the screens show, opened
// once after start-up, and the master-detail links through which a
// customer's family, visits and sales (and a supplier's purchases, a
// designer's attendance) follow the selected master row.
class TDm : public QObject
{
    Q_OBJECT

public:
    explicit TDm(QSqlDatabase db, QObject* parent = nullptr);
    ~TDm() override;

    QSqlDatabase database() const { return m_db; }

    // Opens every table model in the order they were declared; false with
    // the engine's text when one cannot be read.
    bool open(QString* errorText = nullptr);
    void close();

    // The model of a table ("GoMast", "Inout", ...); nullptr for a table the
    // data module does not hold (Zipcode, Emoticon).
    CatalogueQueryModel* model(const QString& tableName) const;

    CatalogueQueryModel* DbGomast() const { return model(QStringLiteral("GoMast")); }
    CatalogueQueryModel* DbGomast2() const { return model(QStringLiteral("Gomast2")); }
    CatalogueQueryModel* DbInout() const { return model(QStringLiteral("Inout")); }
    CatalogueQueryModel* DbSales() const { return model(QStringLiteral("Sales")); }

    // The details of a master table show the rows of this master value.
    void followMaster(const QString& masterTable, const QVariant& linkValue);

    // These tables changed: the models held here read them again, then
    // tablesChanged tells every other list showing them (a grid keeps its
    // current row by itself). No names: every table. Whatever the core
    // writes on this store arrives here by itself (StoreChanges); another
    // source of changes (a second counter's notices) calls this too.
    void announceChange(const QStringList& tableNames);

signals:
    void tablesChanged(const QStringList& tableNames);

private:
    struct Link
    {
        QString detail;
        QString master;
        QString linkField;
        QString index;
    };

    void addModel(const QString& tableName, const QString& orderIndex = {});

    QSqlDatabase m_db;
    std::map<QString, std::unique_ptr<CatalogueQueryModel>> m_models; // by lower-case name
    QStringList m_order;
    QList<Link> m_links;
};

// The folder of customer photos beside the data folder: every "/Data" part of
// the data folder's path (in any letter case) becomes "/Images/".
QString DerivePhotoFolder(const QString& dataFolder);
