/*
 * Holds the fixed tables the generator draws salon data from, with the draws over them. A
 * treatment comes from a category picked by weight through cumulative sums. An item of that
 * category is then picked evenly, and its price is drawn from the item's range in thousands and
 * multiplied by 1,000. The other draws pick evenly from their lists, except payKind(). All tables
 * are statics, so the style pointers and string references handed out stay valid while the program
 * runs.
 */
#include "SalonPools.h"

#include "salon/PayKinds.h"

#include <vector>

namespace {

struct Item
{
    QString style;
    int minPrice; // thousands of won
    int maxPrice;
};

// The ten weights add up to 100, so each reads as a percentage.
struct Category
{
    const char* name;
    double weight; // share of the visits
    std::vector<Item> items;
};

// A category's position in this list is its number minus one: 커트 is 1 and 기타 is 10, matching
// categoryCount.
const std::vector<Category>& categories()
{
    static const std::vector<Category> all = {
        {"커트", 34, {{"남자컷", 12, 18}, {"여자컷", 18, 28}, {"학생컷", 9, 13}}},
        {"드라이", 8, {{"웨이브", 20, 30}, {"매직", 25, 35}}},
        {"퍼머",
         15,
         {{"일반 퍼머", 50, 80},
          {"셋팅 퍼머", 90, 150},
          {"디지털", 120, 200},
          {"매직 스트레이트", 100, 180},
          {"롤 스트레이트", 80, 120},
          {"아이롱 퍼머", 70, 110},
          {"불륨 매직", 110, 170},
          {"웨이브 트위스트", 90, 140}}},
        {"염색",
         15,
         {{"염색", 50, 90},
          {"뿌리 염색", 30, 50},
          {"탈색", 60, 100},
          {"염색 하이라이트", 70, 120},
          {"브릿지 하이라이트", 60, 100},
          {"헤나 천연 염색", 60, 90}}},
        {"코팅",
         4,
         {{"일반코딩", 30, 50}, {"매니큐어", 40, 60}, {"헤나왁스", 40, 60}, {"왁스 매니큐어", 45, 65}}},
        {"붙임머리", 2, {{"붙임머리", 200, 400}, {"부분 붙임머리", 100, 180}}},
        {"크리닉",
         8,
         {{"일반크리닉", 30, 50},
          {"세라마이드", 40, 60},
          {"아쿠아", 40, 70},
          {"두피", 50, 80},
          {"엠풀", 30, 50}}},
        {"업스타일", 3, {{"업스타일", 50, 90}, {"신부 업스타일", 150, 250}}},
        {"메이크업", 3, {{"메이크업", 50, 100}, {"신부 메이크업", 200, 350}}},
        {"기타", 8, {{"샴푸", 5, 10}, {"눈썹 정리", 5, 10}, {"앞머리 커트", 5, 8}}},
    };
    return all;
}

const std::vector<double>& categoryCumulative()
{
    // Built once, in category order, so treatment() can add one to the index weighted() returns to
    // get the category number.
    static const std::vector<double> sums = [] {
        std::vector<double> weights;
        for (const Category& c : categories())
            weights.push_back(c.weight);
        return DataRandom::cumulative(weights);
    }();
    return sums;
}

SalonPools::Treatment treatmentOf(DataRandom& random, int category)
{
    // at() throws on a category outside 1 to 10.
    const Category& c = categories().at(category - 1);
    const Item& item = c.items.at(random.range(0, int(c.items.size()) - 1));
    // Example: 남자컷 with range 12 to 18 gives a price from 12,000 to 18,000 won, always a whole
    // thousand.
    return {category, &item.style, random.range(item.minPrice, item.maxPrice) * 1000};
}

const SalonPools::Product products[] = {
    {"샴푸", 25000},          {"트리트먼트", 30000}, {"헤어 에센스", 28000}, {"헤어 왁스", 18000},
    {"헤어 스프레이", 15000}, {"두피 토닉", 35000},  {"컬링 에센스", 22000}, {"헤어 오일", 32000},
    {"린스", 20000},          {"염색 샴푸", 27000},  {"롤 브러시", 12000},   {"헤어 드라이기", 89000},
};

template <typename T, std::size_t N> const T& pickFrom(DataRandom& random, const T (&items)[N])
{
    // The template deduces N as the array's length, so the draw spans indexes 0 to N - 1.
    return items[random.range(0, int(N) - 1)];
}

} // namespace

QString SalonPools::categoryName(int category)
{
    return QString::fromUtf8(categories().at(category - 1).name);
}

SalonPools::Treatment SalonPools::treatment(DataRandom& random)
{
    return treatmentOf(random, random.weighted(categoryCumulative()) + 1);
}

SalonPools::Treatment SalonPools::serviceTreatment(DataRandom& random)
{
    static const int small[] = {1, 2, 7, 10}; // cut, blow-dry, clinic, other
    // Picks evenly among the four, ignoring the category weights.
    return treatmentOf(random, pickFrom(random, small));
}

const SalonPools::Product& SalonPools::product(DataRandom& random)
{
    return pickFrom(random, products);
}

SalonPools::PayKind SalonPools::payKind(DataRandom& random)
{
    const double u = random.unit();
    // Splits the unit draw at 0.45 and 0.95: below 0.45 is cash, below 0.95 is card, and the rest
    // is other.
    return u < 0.45 ? PayKind::Cash : u < 0.95 ? PayKind::Card : PayKind::Other;
}

QString SalonPools::payKindText(PayKind kind)
{
    switch (kind) {
    case PayKind::Cash:
        return PayKinds::cash;
    case PayKind::Card:
        return PayKinds::card;
    case PayKind::Other:
        // Other leaves the switch so that every path ends in a return, including an enum value not
        // listed.
        break;
    }
    return PayKinds::other;
}

const QString& SalonPools::cardCompany(DataRandom& random)
{
    static const QStringList companies{"신한카드", "KB국민카드", "삼성카드", "현대카드",  "롯데카드",
                                       "우리카드", "하나카드",   "BC카드",   "NH농협카드"};
    return random.pick(companies);
}

const QStringList& SalonPools::designers()
{
    static const QStringList names{QStringLiteral("김수진"), QStringLiteral("이민호"),
                                   QStringLiteral("박지영"), QStringLiteral("최유리"),
                                   QStringLiteral("정하늘")};
    return names;
}

QString SalonPools::memo(DataRandom& random)
{
    static const char* const memos[] = {
        "두피가 예민함, 저자극 제품 사용",
        "염색약 알레르기 있음 - 패치 테스트 필수",
        "매직 스트레이트 선호, 볼륨 살려 달라고 함",
        "주차 필요 (차량 번호 메모)",
        "앞머리 짧게 자르는 것 싫어함",
        "평일 오전 방문 선호",
        "상담 시간 길게 잡을 것",
        "아이와 함께 방문하는 경우 많음",
    };
    // The memos are plain char strings, so each call converts the picked one from UTF-8.
    return QString::fromUtf8(pickFrom(random, memos));
}

const QString& SalonPools::remark(DataRandom& random)
{
    static const QStringList remarks{"예약 방문",   "소개 고객", "재시술",      "다음 방문 시 할인",
                                     "이벤트 할인", "기장 추가", "상담 후 시술"};
    return random.pick(remarks);
}
