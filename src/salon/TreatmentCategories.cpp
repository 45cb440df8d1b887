/*
 * A fixed table of the ten treatment categories, built once on first use and searched by number or
 * by function key. The pointers returned point into that static list and stay valid for the rest
 * of the program.
 */
#include "TreatmentCategories.h"

namespace TreatmentCategories {

const QList<TreatmentCategory>& all()
{
    // The entries are in number order, and numbers 6, 8, 9 and 10 have no picker table. Each
    // function key from 1 to 10 occurs once, so byFunctionKey finds at most one match.
    static const QList<TreatmentCategory> categories{
        {1, QStringLiteral("컷트"), QStringLiteral("btnCnt1"), QStringLiteral("컷트   F1"), 1,
         QStringLiteral("Cut"), QStringLiteral("  컷 트")},
        {2, QStringLiteral("염색"), QStringLiteral("btnCnt2"), QStringLiteral("염색   F4"), 4,
         QStringLiteral("Dye"), QStringLiteral("  염 색")},
        {3, QStringLiteral("크리닉"), QStringLiteral("btnCnt3"), QStringLiteral("크리닉F7"), 7,
         QStringLiteral("Clinic"), QStringLiteral("  크리닉")},
        {4, QStringLiteral("코팅"), QStringLiteral("btnCnt4"), QStringLiteral("코팅   F5"), 5,
         QStringLiteral("Coating"), QStringLiteral("  코 팅")},
        {5, QStringLiteral("드라이"), QStringLiteral("btnCnt5"), QStringLiteral("드라이F2"), 2,
         QStringLiteral("dry"), QStringLiteral("  드라이")},
        {6, QStringLiteral("붙임머리"), QStringLiteral("btnCnt6"), QStringLiteral("붙임머리  F6"), 6,
         QString(), QStringLiteral(" 붙임머리")},
        {7, QStringLiteral("퍼머"), QStringLiteral("btnCnt7"), QStringLiteral("퍼머   F3"), 3,
         QStringLiteral("Perm"), QStringLiteral("  퍼 머")},
        {8, QStringLiteral("기타"), QStringLiteral("btnCntetc"), QStringLiteral("기타   F10"), 10, QString(),
         QStringLiteral("  기 타")},
        {9, QStringLiteral("올림머리"), QStringLiteral("btnCnt8"), QStringLiteral("올림머리  F8"), 8,
         QString(), QStringLiteral(" 올림머리")},
        {10, QStringLiteral("메이컵"), QStringLiteral("btnCnt9"), QStringLiteral("메이컵F9"), 9, QString(),
         QStringLiteral("  메이컵")},
    };
    return categories;
}

// A linear search over ten entries; a number outside 1 to 10 gives nullptr, and byFunctionKey
// behaves the same way for an unused key.
const TreatmentCategory* byNumber(int number)
{
    for (const TreatmentCategory& c : all()) {
        if (c.number == number)
            return &c;
    }
    return nullptr;
}

const TreatmentCategory* byFunctionKey(int functionKey)
{
    for (const TreatmentCategory& c : all()) {
        if (c.functionKey == functionKey)
            return &c;
    }
    return nullptr;
}

const QList<int>& registerOrder()
{
    // The numbers sorted by function key: F1 is 1, F2 is 5, F3 is 7, and so on up to F10 for 8, so
    // the buttons read F1 to F10 from left to right.
    static const QList<int> order{1, 5, 7, 2, 4, 6, 3, 9, 10, 8};
    return order;
}

} // namespace TreatmentCategories
