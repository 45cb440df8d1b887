#pragma once

#include "DataRandom.h"

#include <QString>
#include <QStringList>

// What a salon sells: the ten treatment categories with their items and
// prices, products, payment kinds, card companies, designers and the free
// texts staff type into memos and remarks.
class SalonPools
{
public:
    static constexpr int categoryCount = 10;

    struct Treatment
    {
        int category; // 1 .. 10
        const QString* style; // the item, e.g. "남자컷"
        int price; // won, a multiple of 1,000
    };

    struct Product
    {
        QString name;
        int price;
    };

    enum class PayKind
    {
        Cash,
        Card,
        Other
    };

    // The category's name, "커트" for 1 ... "기타" for 10.
    static QString categoryName(int category);
    // A treatment of a category drawn by how often salons sell it.
    static Treatment treatment(DataRandom& random);
    // A small treatment a regular may get for points.
    static Treatment serviceTreatment(DataRandom& random);
    static const Product& product(DataRandom& random);

    static PayKind payKind(DataRandom& random);
    static QString payKindText(PayKind kind); // the program's own texts (PayKinds)
    static const QString& cardCompany(DataRandom& random);

    static const QStringList& designers();
    static QString memo(DataRandom& random);
    static const QString& remark(DataRandom& random);
};
